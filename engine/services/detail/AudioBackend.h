#pragma once

#include <memory>
#include <string>

namespace mk::detail {

// The platform's sound output; handles are small positive ints, 0 is none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool open(bool dummyDevice) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The music slot holds one piece at a time.
    virtual bool loadMusic(const std::string& path) = 0;
    virtual void freeMusic() = 0;
    virtual bool playMusic(bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void haltMusic() = 0;
    virtual bool musicPlaying() const = 0;

    virtual int loadEffect(const std::string& path) = 0;
    virtual void freeEffect(int handle) = 0;
    // Returns a positive play id, 0 when it could not start.
    virtual unsigned playEffect(int handle, bool loop) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void haltEffects() = 0;
    virtual unsigned effectsPlaying() const = 0;
};

std::unique_ptr<AudioBackend> createAudioBackend();

} // namespace mk::detail
