// Every play has an output of its own, opened for it and let go once the sound server has played
// it: an output stopped and started again for the next play, or let go as soon as it has handed
// its samples over, loses them on the server (whose sinks may play them a second or two later),
// and the sound is never heard. Two sounds can sound together, as the scene has them.
#include "qt_sound.h"

#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

namespace dentoria {
namespace {

// A server that has not played a sound this long after it was asked for never will.
constexpr qint64 longestWaitMs = 10000;
// Between two looks at a play the server is late with.
constexpr qint64 recheckMs = 50;

} // namespace

SoundPlayer::SoundPlayer(const WavSound& blow, const WavSound& footstep)
    : device_(QMediaDevices::defaultAudioOutput())
{
    if (device_.isNull())
        return;
    const WavSound* sounds[2] = {&blow, &footstep}; // in Sound order
    for (std::size_t i = 0; i < 2; ++i) {
        const WavSound& s = *sounds[i];
        Voice& v = voices_[i];
        v.format.setSampleRate(s.sampleRate);
        v.format.setChannelCount(s.channels);
        v.format.setSampleFormat(s.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!device_.isFormatSupported(v.format))
            return;
        // The samples live in the program's data for the whole run.
        v.samples = QByteArray::fromRawData(reinterpret_cast<const char*>(s.samples.data()), qsizetype(s.samples.size()));
        v.lengthUs = v.format.durationForBytes(qint32(v.samples.size()));
    }
    available_ = true;
}

SoundPlayer::~SoundPlayer()
{
    while (!plays_.empty())
        release(plays_.back().sink);
}

void SoundPlayer::play(Sound sound)
{
    if (!available_)
        return;
    const Voice& v = voices_[std::size_t(sound)];
    // A play of the same sound still sounding, as far as the scene can tell, is cut short; an
    // earlier one the server has not finished yet is its own sound and plays out.
    std::vector<QAudioSink*> cut;
    for (const Play& p : plays_)
        if (p.sound == sound && p.started.elapsed() * 1000 < v.lengthUs)
            cut.push_back(p.sink);
    for (QAudioSink* sink : cut)
        release(sink);

    auto* sink = new QAudioSink(device_, v.format, this);
    auto* buffer = new QBuffer(sink);
    buffer->setData(v.samples);
    buffer->open(QIODevice::ReadOnly);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            release(sink); // the server refused it or went away
    });
    plays_.push_back({sink, sound, {}});
    plays_.back().started.start();
    sink->start(buffer);
    QTimer::singleShot(v.lengthUs / 1000 + 1, sink, [this, sink] { checkHeard(sink); });
}

void SoundPlayer::checkHeard(QAudioSink* sink)
{
    const auto found = std::find_if(plays_.begin(), plays_.end(), [sink](const Play& p) { return p.sink == sink; });
    if (found == plays_.end())
        return;
    const qint64 left = voices_[std::size_t(found->sound)].lengthUs - sink->processedUSecs();
    // Idle: every sample handed over; played out once the server's clock has passed the last one
    // (to the millisecond: the server and Qt may round a sample's time apart).
    const bool heard = sink->state() == QAudio::IdleState && left < 1000;
    if (heard || found->started.elapsed() > longestWaitMs) {
        release(sink);
        return;
    }
    QTimer::singleShot(std::max(left / 1000, recheckMs), sink, [this, sink] { checkHeard(sink); });
}

void SoundPlayer::release(QAudioSink* sink)
{
    const auto found = std::find_if(plays_.begin(), plays_.end(), [sink](const Play& p) { return p.sink == sink; });
    if (found == plays_.end())
        return;
    plays_.erase(found);
    sink->disconnect(this);
    sink->stop();
    // Maybe inside the sink's own signal: it goes once control is back in the event loop.
    sink->deleteLater();
}

} // namespace dentoria
