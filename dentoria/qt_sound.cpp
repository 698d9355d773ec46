// Each sound has its own output at its own rate, so two can sound together as the scene has them.
#include "qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace dentoria {

SoundPlayer::SoundPlayer(const WavSound& blow, const WavSound& footstep)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    const WavSound* sounds[2] = {&blow, &footstep}; // in Sound order
    for (int i = 0; i < 2; ++i) {
        const WavSound& s = *sounds[i];
        QAudioFormat format;
        format.setSampleRate(s.sampleRate);
        format.setChannelCount(s.channels);
        format.setSampleFormat(s.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return;
        Voice& v = voices_[std::size_t(i)];
        v.buffer = new QBuffer(this);
        // The samples live in the program's data for the whole run: no copy.
        v.buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char*>(s.samples.data()), qsizetype(s.samples.size())));
        v.buffer->open(QIODevice::ReadOnly);
        v.sink = new QAudioSink(device, format, this);
    }
    available_ = true;
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(Sound sound)
{
    if (!available_)
        return;
    Voice& v = voices_[std::size_t(sound)];
    v.sink->stop();
    v.buffer->seek(0);
    v.sink->start(v.buffer);
}

} // namespace dentoria
