#pragma once

#include "host/headless/Script.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace mk {
class GLContext;
class GLES2Renderer;
} // namespace mk

namespace host {

// Advances the engine one frame at a time and plays script commands against
// it; shared by the headless host and the tests.
class FrameDriver {
public:
    FrameDriver(mk::GLContext& context, mk::GLES2Renderer& renderer, float frameTime)
        : m_context(context), m_renderer(renderer), m_frameTime(frameTime) {}

    // One frame; false once the director has ended or the frame limit is hit.
    bool frame();
    void setFrameLimit(long frames) { m_frameLimit = frames; }
    long framesRun() const { return m_frames; }
    bool finished() const { return m_finished; }

    // Plays one command; false when the run should stop (quit, end, limit,
    // or an error, which is put in `error`).
    bool play(const ScriptCommand& command, std::string& error);

    // Writes one line a frame to `path`: the frame's number and a hash of
    // what the window shows after it. False (logged) when it cannot be opened.
    bool writeFrameHashes(const std::string& path);

    // Saves what the window shows as an RGB PNG.
    bool saveShot(const std::string& path);

    // Where `host TEXT` goes; set by the runner once the host side exists.
    void setHostTextSink(std::function<void(const std::string&)> sink) {
        m_hostText = std::move(sink);
    }

private:
    bool frames(long n);
    // Script positions are the surface's view pixels; touches take window points.
    static std::pair<float, float> toPoints(float x, float y);
    // Where each scripted finger last touched, for `cancel`.
    void touched(int finger, float x, float y) { m_fingerAt[finger] = {x, y}; }
    void writeFrameHash();

    mk::GLContext& m_context;
    mk::GLES2Renderer& m_renderer;
    float m_frameTime;
    long m_frames = 0;
    long m_frameLimit = -1;
    bool m_finished = false;
    std::function<void(const std::string&)> m_hostText;
    std::map<int, std::pair<float, float>> m_fingerAt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_hashes{nullptr, &std::fclose};
};

} // namespace host
