// SDL2_mixer output. Effects are mixer chunks on a fixed set of channels; the
// music slot is one Mix_Music.
#include "engine/base/Log.h"
#include "engine/services/detail/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

namespace mk::detail {

namespace {

constexpr int kChannels = 16;

// Owns the loaded music and chunks; close() releases them, and the destructor runs it. While
// closed there are none, so playMusic and playEffect need no m_open test: the null music or the
// empty map turns them away.
class SDLMixerBackend final : public AudioBackend {
public:
    ~SDLMixerBackend() override { close(); }

    bool open(bool dummyDevice) override {
        if (m_open) return true;
        // SDL picks the audio driver while the subsystem starts, so the hint has to come first.
        if (dummyDevice) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("audio: no audio device (%s); the game stays silent", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        // 44100 Hz stereo with 1024 sample frames per buffer, so one buffer lasts about 23 ms
        // (1024 / 44100).
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("audio: cannot open the mixer (%s); the game stays silent", Mix_GetError());
            // Undone in reverse order, so a failed open leaves nothing started and can be tried
            // again.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        // The mixer marks a paused channel with the current tick count, so a
        // pause in SDL's first millisecond would not take: wait that out once.
        for (int i = 0; i < 20 && SDL_GetTicks() == 0; ++i) SDL_Delay(1);
        m_open = true;
        return true;
    }

    void close() override {
        if (!m_open) return;
        // Playback stops before the chunks are freed, because channels read their memory while
        // they play, and everything is freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [h, chunk] : m_chunks)
            Mix_FreeChunk(chunk);
        m_chunks.clear();
        freeMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_open = false;
    }

    bool isOpen() const override { return m_open; }

    bool loadMusic(const std::string& path) override {
        // The old piece goes first, so after a failed load the slot is empty and playMusic returns
        // false.
        freeMusic();
        if (!m_open) return false;
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) log("audio: cannot load the music %s: %s", path.c_str(), Mix_GetError());
        return m_music != nullptr;
    }

    void freeMusic() override {
        if (!m_music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }

    bool playMusic(bool loop) override {
        if (!m_music) return false;
        // Mix_PlayMusic counts plays (1 is once), while Mix_PlayChannel in playEffect counts
        // repeats (0 is once); -1 loops without end in both.
        if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
            log("audio: cannot play the music: %s", Mix_GetError());
            return false;
        }
        return true;
    }

    void pauseMusic() override {
        if (m_open) Mix_PauseMusic();
    }
    void resumeMusic() override {
        if (m_open) Mix_ResumeMusic();
    }
    void haltMusic() override {
        if (m_open) Mix_HaltMusic();
    }
    bool musicPlaying() const override {
        // Mix_PlayingMusic stays true for paused music, hence the extra test.
        return m_open && m_music && Mix_PlayingMusic() && !Mix_PausedMusic();
    }

    int loadEffect(const std::string& path) override {
        if (!m_open) return 0;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            log("audio: cannot load the effect %s: %s", path.c_str(), Mix_GetError());
            return 0;
        }
        int handle = m_nextHandle++;
        m_chunks.emplace(handle, chunk);
        return handle;
    }

    void freeEffect(int handle) override {
        auto it = m_chunks.find(handle);
        if (it == m_chunks.end()) return;
        // A chunk must not be freed while a channel still plays it.
        for (int c = 0; c < kChannels; ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
        m_chunks.erase(it);
    }

    unsigned playEffect(int handle, bool loop) override {
        auto it = m_chunks.find(handle);
        if (it == m_chunks.end()) return 0;
        // -1 takes the first free channel; with all 16 busy the call fails and the effect is
        // dropped, not queued.
        int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0) {
            log("audio: no free channel for an effect: %s", Mix_GetError());
            return 0;
        }
        // Channel 0 is a real channel but play id 0 means failure, so channels 0 to 15 become ids
        // 1 to 16. An id comes back when its channel is reused.
        return static_cast<unsigned>(channel) + 1;
    }

    void pauseEffects() override {
        if (m_open) Mix_Pause(-1);
    }
    void resumeEffects() override {
        if (m_open) Mix_Resume(-1);
    }
    void haltEffects() override {
        if (m_open) Mix_HaltChannel(-1);
    }
    unsigned effectsPlaying() const override {
        if (!m_open) return 0;
        return static_cast<unsigned>(Mix_Playing(-1) - Mix_Paused(-1));
    }

private:
    bool m_open = false;
    Mix_Music* m_music = nullptr;
    std::map<int, Mix_Chunk*> m_chunks;
    // Keeps counting across close() and open(), so a handle from before a close does not match a
    // newer chunk.
    int m_nextHandle = 1;
};

} // namespace

std::unique_ptr<AudioBackend> createAudioBackend() {
    return std::make_unique<SDLMixerBackend>();
}

} // namespace mk::detail
