// Web Audio output for the browser build. Sounds are decoded by the browser;
// a file that is not in the page's file system yet is fetched from the page's
// asset folder, as the site's lighter copy when it has one (the page names it:
// Module.mkLighterSound), once the page has drawn its first frame. Browsers keep the audio context
// suspended until the player first touches the page, so the page resumes it then (see
// host/web/page).
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/detail/AudioBackend.h"

#include <emscripten.h>

#include <set>

namespace mk::detail {

namespace {

// clang-format off
EM_JS(int, mk_audio_open, (), {
    var A = Module.mkAudio;
    if (A) return 1;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    A = Module.mkAudio = {
        ctx: new Ctx(), sounds: {}, next: 1, plays: {}, nextPlay: 1,
        music: null, musicPaused: false, musicLoop: false, musicWanted: false,
        effectsPaused: false
    };
    A.load = function(handle, path) {
        // A sound is registered before its bytes arrive, so it can be played at once: `buffer`
        // stays null until decoding ends, and `waiting` holds the starts to run then.
        var s = {buffer: null, failed: false, waiting: []};
        A.sounds[handle] = s;
        // `orElse` is set only for the lighter copy. If that cannot be decoded, fallBack fetches
        // the game's own file and decodes it without `orElse`, so a second failure marks the sound
        // failed instead of looping.
        var decode = function(bytes, from, orElse) {
            A.ctx.decodeAudioData(bytes, function(b) {
                s.buffer = b;
                s.from = from;
                var w = s.waiting; s.waiting = [];
                w.forEach(function(f) { f(); });
            }, function() {
                if (orElse) {
                    console.log("audio: this browser cannot decode " + from + "; fetching " + path);
                    s.fallBack();
                    return;
                }
                s.failed = true;
                console.warn("audio: cannot decode " + from);
            });
        };
        var data = null;
        // FS.readFile throws when the file is not there, which leads on to the fetch below.
        try { data = FS.readFile(path); } catch (e) { data = null; }
        // decodeAudioData detaches the buffer it is given, so it gets a copy that holds just the
        // file's bytes.
        if (data) { decode(data.slice().buffer, path); return; }
        var url = Module.mkAssetUrl(path);
        var lighter = Module.mkLighterSound ? Module.mkLighterSound(path) : null;
        var fetchFrom = function(from) {
            return fetch(from).then(function(r) {
                // fetch() also resolves for a 404 or 500; throwing sends those down the error
                // path.
                if (!r.ok) throw new Error("HTTP " + r.status);
                return r.arrayBuffer();
            });
        };
        var failed = function(e) {
            s.failed = true;
            console.warn("audio: cannot load " + path + " (" + e.message + ")");
        };
        s.fallBack = function() { fetchFrom(url).then(function(b) { decode(b, path); }, failed); };
        var go = function() {
            if (!lighter) { s.fallBack(); return; }
            // The site's lighter copy first; a browser that cannot decode it gets the game's own file.
            fetchFrom(lighter).then(function(b) { decode(b, lighter, true); }, function(e) {
                console.log("audio: " + lighter + " did not arrive (" + e.message + "); fetching " + url);
                s.fallBack();
            });
        };
        // The page draws the menu before any sound downloads.
        if (Module.mkWhenDrawn) Module.mkWhenDrawn(go);
        else go();
    };
    A.start = function(play) {
        var s = A.sounds[play.handle];
        if (!s || !s.buffer) return;
        // A buffer source can be started only once, so each start or resume makes a new one.
        var src = A.ctx.createBufferSource();
        src.buffer = s.buffer;
        src.loop = play.loop;
        src.connect(A.ctx.destination);
        // The offset of a looping play can run past the end: 10 s into a 4 s sound resumes at 10 %
        // 4 = 2 s. `started` is set back by that much, so a pause 1 s later stores 3 s.
        var offset = play.offset % s.buffer.duration;
        play.started = A.ctx.currentTime - offset;
        src.onended = function() {
            // `onended` fires after stop() as well. By then A.stop has cleared play.source, so
            // only a sound that ran to its end is marked done.
            if (play.source !== src) return;
            play.source = null;
            if (!play.paused) play.done = true;
        };
        play.source = src;
        src.start(0, offset);
    };
    A.stop = function(play, keepPlace) {
        if (!play.source) return;
        var s = A.sounds[play.handle];
        if (keepPlace && s && s.buffer) play.offset = A.ctx.currentTime - play.started;
        var src = play.source;
        play.source = null;
        try { src.stop(); } catch (e) {}
    };
    A.play = function(play) {
        var s = A.sounds[play.handle];
        // A failed sound ends the play at once, which is how mk_audio_effect_play comes to return
        // 0.
        if (!s || s.failed) { play.done = true; return; }
        if (s.buffer) A.start(play);
        else s.waiting.push(function() { if (!play.paused && !play.done) A.start(play); });
    };
    return 1;
});

// Clearing Module.mkAudio lets a later mk_audio_open build a new context with no sounds in it.
EM_JS(void, mk_audio_close, (), {
    var A = Module.mkAudio;
    if (!A) return;
    Object.keys(A.plays).forEach(function(k) { A.stop(A.plays[k], false); });
    if (A.music) A.stop(A.music, false);
    A.ctx.close();
    Module.mkAudio = null;
});

EM_JS(void, mk_audio_load, (int handle, const char* path), {
    Module.mkAudio.load(handle, UTF8ToString(path));
});

// Stops the plays of this sound, then forgets it. A decode that finishes later finds no entry in
// A.sounds, so a waiting start does nothing.
EM_JS(void, mk_audio_free, (int handle), {
    var A = Module.mkAudio;
    Object.keys(A.plays).forEach(function(k) {
        var p = A.plays[k];
        if (p.handle === handle) { A.stop(p, false); delete A.plays[k]; }
    });
    if (A.music && A.music.handle === handle) { A.stop(A.music, false); A.music = null; }
    delete A.sounds[handle];
});

// Replaces the one music play: the new one starts from the beginning, at once or when its sound is
// decoded.
EM_JS(void, mk_audio_music_play, (int handle, int loop), {
    var A = Module.mkAudio;
    if (A.music) A.stop(A.music, false);
    A.music = {handle: handle, loop: !!loop, offset: 0, paused: false, done: false, source: null};
    A.play(A.music);
});

// Pausing stops the source and keeps the place; resuming goes through A.play, which starts a new
// source there. Music that has ended stays ended.
EM_JS(void, mk_audio_music_pause, (int pause), {
    var A = Module.mkAudio;
    var m = A.music;
    if (!m || m.done) return;
    if (pause && !m.paused) { m.paused = true; A.stop(m, true); }
    else if (!pause && m.paused) { m.paused = false; A.play(m); }
});

EM_JS(void, mk_audio_music_halt, (), {
    var A = Module.mkAudio;
    if (A.music) { A.stop(A.music, false); A.music.done = true; }
});

// Music still being loaded counts as playing, since it is neither done nor paused.
EM_JS(int, mk_audio_music_playing, (), {
    var m = Module.mkAudio.music;
    return m && !m.done && !m.paused ? 1 : 0;
});

// An effect asked for while effects are paused is recorded as paused and first sounds on resume.
// It gets an id all the same; 0 comes back only for a sound already known to have failed.
EM_JS(int, mk_audio_effect_play, (int handle, int loop), {
    var A = Module.mkAudio;
    var id = A.nextPlay++;
    var p = {handle: handle, loop: !!loop, offset: 0, paused: A.effectsPaused, done: false, source: null};
    A.plays[id] = p;
    if (!p.paused) A.play(p);
    return p.done ? 0 : id;
});

// Sets the state in which new effects begin, then pauses or resumes the existing plays, dropping
// finished ones on the way.
EM_JS(void, mk_audio_effects_pause, (int pause), {
    var A = Module.mkAudio;
    A.effectsPaused = !!pause;
    Object.keys(A.plays).forEach(function(k) {
        var p = A.plays[k];
        if (p.done) { delete A.plays[k]; return; }
        if (pause && !p.paused) { p.paused = true; A.stop(p, true); }
        else if (!pause && p.paused) { p.paused = false; A.play(p); }
    });
});

EM_JS(void, mk_audio_effects_halt, (), {
    var A = Module.mkAudio;
    Object.keys(A.plays).forEach(function(k) { A.stop(A.plays[k], false); });
    A.plays = {};
});

// Finished plays are removed while counting, so asking for the count also keeps A.plays from
// growing.
EM_JS(int, mk_audio_effects_playing, (), {
    var A = Module.mkAudio;
    var n = 0;
    Object.keys(A.plays).forEach(function(k) {
        var p = A.plays[k];
        if (p.done) delete A.plays[k];
        else if (!p.paused) ++n;
    });
    return n;
});
// clang-format on

class WebAudioBackend final : public AudioBackend {
public:
    ~WebAudioBackend() override { close(); }

    bool open(bool) override {
        if (m_open) return true;
        if (!mk_audio_open()) {
            log("audio: this browser has no Web Audio; the game stays silent");
            return false;
        }
        m_open = true;
        return true;
    }

    void close() override {
        // This test and the ones below matter because Module.mkAudio is null after a close, and
        // most of the glue reads it unchecked.
        if (!m_open) return;
        mk_audio_close();
        m_effects.clear();
        m_music = 0;
        m_open = false;
    }

    bool isOpen() const override { return m_open; }

    // Returns true once the load has begun, not when it has succeeded: a missing file or
    // undecodable data shows only in the browser console, and playMusic still returns true.
    bool loadMusic(const std::string& path) override {
        freeMusic();
        if (!m_open) return false;
        m_music = m_next++;
        mk_audio_load(m_music, path.c_str());
        return true;
    }

    void freeMusic() override {
        if (!m_open || !m_music) return;
        mk_audio_free(m_music);
        m_music = 0;
    }

    bool playMusic(bool loop) override {
        if (!m_open || !m_music) return false;
        mk_audio_music_play(m_music, loop ? 1 : 0);
        return true;
    }
    void pauseMusic() override {
        if (m_open) mk_audio_music_pause(1);
    }
    void resumeMusic() override {
        if (m_open) mk_audio_music_pause(0);
    }
    void haltMusic() override {
        if (m_open) mk_audio_music_halt();
    }
    bool musicPlaying() const override { return m_open && m_music && mk_audio_music_playing(); }

    int loadEffect(const std::string& path) override {
        if (!m_open) return 0;
        const int handle = m_next++;
        mk_audio_load(handle, path.c_str());
        m_effects.insert(handle);
        return handle;
    }

    void freeEffect(int handle) override {
        // erase() both tests and removes: an unknown or already freed handle gives 0 and is
        // ignored.
        if (!m_open || !m_effects.erase(handle)) return;
        mk_audio_free(handle);
    }

    unsigned playEffect(int handle, bool loop) override {
        if (!m_open || !m_effects.count(handle)) return 0;
        return static_cast<unsigned>(mk_audio_effect_play(handle, loop ? 1 : 0));
    }
    void pauseEffects() override {
        if (m_open) mk_audio_effects_pause(1);
    }
    void resumeEffects() override {
        if (m_open) mk_audio_effects_pause(0);
    }
    void haltEffects() override {
        if (m_open) mk_audio_effects_halt();
    }
    unsigned effectsPlaying() const override {
        return m_open ? static_cast<unsigned>(mk_audio_effects_playing()) : 0;
    }

private:
    bool m_open = false;
    // Music and effects draw from one counter because A.sounds holds both under their handles. It
    // starts at 1, as 0 means none, and close() does not reset it, so old handles stay invalid.
    int m_next = 1;
    int m_music = 0;
    std::set<int> m_effects;
};

} // namespace

std::unique_ptr<AudioBackend> createAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}

} // namespace mk::detail
