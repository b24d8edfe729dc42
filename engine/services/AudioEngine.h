#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mk {

namespace detail {
class AudioBackend;
}

// Background music (one piece at a time, looping or once) and short effects
// (decoded once and cached). File names resolve through files::fullPathForFilename.
// A missing or undecodable file is logged and otherwise ignored. Every call is
// also written to a readable record, one line per call, e.g.
//   "playBackgroundMusic Sounds/background_sound.wav loop", "pauseAllEffects".
//
// Main thread only.
class AudioEngine {
public:
    enum class Device { System, Dummy };

    static AudioEngine& instance();

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the audio device. Dummy: SDL's dummy driver, for headless runs, so
    // sounds are still really decoded. The first play opens the system device
    // when nobody opened one. Returns false (logged) when no device opened; the
    // engine then stays silent but keeps its record.
    bool open(Device device);
    // Stops everything, releases every sound and closes the device.
    void close();
    bool isOpen() const;

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& file);
    // 0 when the effect could not be played.
    unsigned playEffect(const std::string& file, bool loop = false);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& file);
    std::size_t cachedEffectCount() const { return m_effects.size(); }
    unsigned playingEffectCount() const;

    // The record of calls, oldest first.
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    bool ensureOpen();
    int effectHandle(const std::string& file);
    bool loadMusic(const std::string& file);
    void record(std::string line) { m_calls.push_back(std::move(line)); }

    std::unique_ptr<detail::AudioBackend> m_backend;
    bool m_openTried = false;
    std::string m_musicFile; // the music currently loaded, as the game named it
    bool m_musicLoaded = false;
    std::map<std::string, int> m_effects; // name -> backend handle
    std::vector<std::string> m_calls;
};

} // namespace mk
