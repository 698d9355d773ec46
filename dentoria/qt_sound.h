// The two sounds played from memory through Qt Multimedia, on the main thread.
#pragma once

#include "desktop.h"
#include "wav_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <vector>

class QAudioSink;

namespace dentoria {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // Without an audio output the player stays silent and says so.
    SoundPlayer(const WavSound& blow, const WavSound& footstep);
    ~SoundPlayer() override;

    bool available() const { return available_; }
    // From the start, cutting a play of the same sound short.
    void play(Sound sound);

private:
    struct Voice {
        QAudioFormat format;
        QByteArray samples; // a view of the program's data, no copy
        qint64 lengthUs = 0;
    };
    struct Play {
        QAudioSink* sink; // owned by the player until released
        Sound sound;
        QElapsedTimer started;
    };
    void checkHeard(QAudioSink* sink);
    void release(QAudioSink* sink);

    QAudioDevice device_;
    std::array<Voice, 2> voices_{};
    std::vector<Play> plays_;
    bool available_ = false;
};

} // namespace dentoria
