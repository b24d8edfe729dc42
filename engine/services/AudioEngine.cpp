/*
 * Drives one audio backend and keeps the bookkeeping by file name: the single loaded piece of
 * music and a map from effect names to backend handles. The music and effect commands append their
 * line to the record before they act, so the record shows a call even when the device or the file
 * failed. The device opens on demand, since loadMusic and effectHandle go through ensureOpen when
 * they have to load something.
 */
#include "engine/services/AudioEngine.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/detail/AudioBackend.h"

namespace mk {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : m_backend(detail::createAudioBackend()) {}

AudioEngine::~AudioEngine() {
    close();
}

bool AudioEngine::open(Device device) {
    if (m_backend->isOpen()) close();
    // Set before the attempt, so that a failure here also keeps ensureOpen from trying the system
    // device.
    m_openTried = true;
    return m_backend->open(device == Device::Dummy);
}

void AudioEngine::close() {
    // Effects and music are freed while the backend is still open. Emptying the map also keeps
    // handles from this session from being used after a later open().
    for (auto& [name, handle] : m_effects)
        m_backend->freeEffect(handle);
    m_effects.clear();
    m_backend->freeMusic();
    m_musicLoaded = false;
    m_musicFile.clear();
    m_backend->close();
    m_openTried = true; // closed on purpose: only open() brings the device back
}

bool AudioEngine::isOpen() const {
    return m_backend->isOpen();
}

bool AudioEngine::ensureOpen() {
    if (m_backend->isOpen()) return true;
    if (m_openTried) return false; // a failed device is not retried on every sound
    m_openTried = true;
    return m_backend->open(false);
}

bool AudioEngine::loadMusic(const std::string& file) {
    // Compared by the name the caller gave, not by the resolved path. No device check is needed,
    // because close() clears m_musicLoaded.
    if (m_musicLoaded && m_musicFile == file) return true;
    // The old piece goes before the new one is tried, so after a failed load no music is loaded
    // and the next call tries again.
    m_backend->freeMusic();
    m_musicLoaded = false;
    m_musicFile.clear();
    if (!ensureOpen()) return false;
    if (!m_backend->loadMusic(files::fullPathForFilename(file))) return false;
    m_musicLoaded = true;
    m_musicFile = file;
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
    loadMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + (loop ? " loop" : " once"));
    if (!loadMusic(file)) return;
    m_backend->playMusic(loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record(releaseData ? "stopBackgroundMusic release" : "stopBackgroundMusic");
    m_backend->haltMusic();
    // Without releaseData the piece stays loaded, and playing the same name again skips the file.
    if (releaseData) {
        m_backend->freeMusic();
        m_musicLoaded = false;
        m_musicFile.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    m_backend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend->musicPlaying();
}

int AudioEngine::effectHandle(const std::string& file) {
    auto it = m_effects.find(file);
    // A cached handle implies an open device, because close() empties the map.
    if (it != m_effects.end()) return it->second;
    if (!ensureOpen()) return 0;
    int handle = m_backend->loadEffect(files::fullPathForFilename(file));
    if (handle == 0) return 0; // not cached: a file that appears later is tried again
    m_effects.emplace(file, handle);
    return handle;
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
    effectHandle(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    record("playEffect " + file + (loop ? " loop" : ""));
    int handle = effectHandle(file);
    if (handle == 0) return 0;
    return m_backend->playEffect(handle, loop);
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    m_backend->pauseEffects();
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    m_backend->resumeEffects();
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    m_backend->haltEffects();
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
    auto it = m_effects.find(file);
    if (it == m_effects.end()) return;
    // The handle is read before the erase, which invalidates the iterator. Playing this name later
    // loads the file again.
    m_backend->freeEffect(it->second);
    m_effects.erase(it);
}

unsigned AudioEngine::playingEffectCount() const {
    return m_backend->effectsPlaying();
}

} // namespace mk
