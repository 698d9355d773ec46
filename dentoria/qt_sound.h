// The two sounds played from memory through Qt Multimedia, on the main thread.
#pragma once

#include "desktop.h"
#include "wav_sound.h"

#include <QObject>

#include <array>
#include <memory>

class QAudioSink;
class QBuffer;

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
        QAudioSink* sink = nullptr;
        QBuffer* buffer = nullptr;
    };
    std::array<Voice, 2> voices_{};
    bool available_ = false;
};

} // namespace dentoria
