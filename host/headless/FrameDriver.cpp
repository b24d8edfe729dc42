/*
 * Steps the engine on a fixed clock and plays parsed script commands against it as touches, keys,
 * app state changes and screenshots. Time passes only through frame(), so a wait, a tap and a drag
 * all count against the same frame limit. Once m_finished is set, frame() and play() do nothing
 * more and return false. A false from play() has two meanings, told apart by the error text:
 * filled in for a failure, left alone when the run has simply ended.
 */
#include "host/headless/FrameDriver.h"

#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"
#include "engine/services/HttpClient.h"
#include "host/common/Entry.h"
#include "host/common/KeyNames.h"
#include "host/common/StopSignals.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace host {

bool FrameDriver::frame() {
    if (m_finished) return false;
    mk::Director* director = mk::Director::getInstance();
    // The fixed clock runs far ahead of real time. While a request is out, a
    // frame waits up to its own length for an answer, so that the network
    // keeps pace with the game as it would on a device.
    mk::HttpClient& http = mk::HttpClient::instance();
    if (http.pendingCount() > 0)
        http.waitForCompletion(std::chrono::milliseconds(std::lround(m_frameTime * 1000.0f)));
    director->mainLoop(m_frameTime);
    if (director->isAnimating()) m_context.swapBuffers();
    ++m_frames;
    if (m_hashes) writeFrameHash();
    // Tested after the frame is counted: with a limit of 3 the third frame is still played in
    // full, and it is the one that returns false. A negative limit never stops the run.
    if (director->isEnded() || (m_frameLimit >= 0 && m_frames >= m_frameLimit) || stopRequested())
        m_finished = true;
    return !m_finished;
}

bool FrameDriver::frames(long n) {
    for (long i = 0; i < n; ++i)
        if (!frame()) return false;
    return !m_finished;
}

bool FrameDriver::writeFrameHashes(const std::string& path) {
    m_hashes.reset(std::fopen(path.c_str(), "w"));
    if (!m_hashes) mk::log("frame hashes: cannot write %s", path.c_str());
    return m_hashes != nullptr;
}

// Runs once m_frames has been raised, so the first line written is numbered 1.
void FrameDriver::writeFrameHash() {
    std::vector<std::uint8_t> pixels = m_renderer.readWindowPixels();
    // 64-bit FNV-1a over whole words: quick, and any changed byte shows.
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    // 20 bytes make two 8-byte steps and then four single bytes. The word is copied out with
    // memcpy because reading the bytes through a 64-bit pointer would break the aliasing rules.
    for (; i + 8 <= pixels.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, pixels.data() + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
    }
    for (; i < pixels.size(); ++i)
        h = (h ^ pixels[i]) * 0x100000001b3ull;
    std::fprintf(m_hashes.get(), "%ld %016llx\n", m_frames, static_cast<unsigned long long>(h));
}

bool FrameDriver::saveShot(const std::string& path) {
    m_renderer.flush();
    std::vector<std::uint8_t> pixels = m_renderer.readWindowPixels();
    // The encoder is given the context's size, not the buffer's, so an empty read-back has to stop
    // here.
    if (pixels.empty()) {
        mk::log("shot: nothing to capture for %s", path.c_str());
        return false;
    }
    if (!mk::encodePNG(path, m_context.width(), m_context.height(), pixels.data(), false, false)) {
        mk::log("shot: cannot write %s", path.c_str());
        return false;
    }
    mk::log("shot: saved %s", path.c_str());
    return true;
}

std::pair<float, float> FrameDriver::toPoints(float x, float y) {
    float px = x, py = y;
    mk::Director::getInstance()->getViewPlacement().viewToPoints(x, y, px, py);
    return {px, py};
}

namespace {

// The touch dispatcher's calls, taking surface view pixels.
struct ViewTouches {
    mk::TouchDispatcher& to;
    // FrameDriver::toPoints is private; play(), being a member, may take its address and hand it
    // in here.
    std::pair<float, float> (*map)(float, float);
    void began(int id, float x, float y) {
        auto [px, py] = map(x, y);
        to.touchBegan(id, px, py);
    }
    void moved(int id, float x, float y) {
        auto [px, py] = map(x, y);
        to.touchMoved(id, px, py);
    }
    void ended(int id, float x, float y) {
        auto [px, py] = map(x, y);
        to.touchEnded(id, px, py);
    }
    void cancelled(int id, float x, float y) {
        auto [px, py] = map(x, y);
        to.touchCancelled(id, px, py);
    }
};

} // namespace

// Only wait, tap and drag run frames. The rest act at once, so a `down` and an `up` with no wait
// between them reach the dispatcher with no frame in between.
bool FrameDriver::play(const ScriptCommand& c, std::string& error) {
    using K = ScriptCommand::Kind;
    if (m_finished) return false;
    ViewTouches touches{mk::TouchDispatcher::instance(), &FrameDriver::toPoints};
    switch (c.kind) {
    case K::Wait:
        // Script time is counted in 1/60 s frames whatever m_frameTime is: 0.5 s is 30 frames, and
        // 0.005 s rounds to none.
        return frames(std::lround(static_cast<double>(c.seconds) * 60.0));
    case K::Down:
        touched(c.finger, c.x1, c.y1);
        touches.began(c.finger, c.x1, c.y1);
        return true;
    case K::Move:
        touched(c.finger, c.x1, c.y1);
        touches.moved(c.finger, c.x1, c.y1);
        return true;
    case K::Up:
        touched(c.finger, c.x1, c.y1);
        touches.ended(c.finger, c.x1, c.y1);
        return true;
    case K::Cancel: {
        // `cancel` carries no position, so the finger's last one is used, or 0, 0 for a finger not
        // seen before. It was stored in view pixels and is mapped to points only now.
        const auto at = m_fingerAt.find(c.finger);
        const std::pair<float, float> where =
            at != m_fingerAt.end() ? at->second : std::pair<float, float>{0, 0};
        touches.cancelled(c.finger, where.first, where.second);
        return true;
    }
    case K::Tap:
        touched(c.finger, c.x1, c.y1);
        touches.began(c.finger, c.x1, c.y1);
        // The finger stays down for one whole frame, and a second frame follows the lift.
        if (!frame()) return false;
        touches.ended(c.finger, c.x1, c.y1);
        return frame();
    case K::Drag: {
        // At least one step, so a drag of 0 s still moves. 0.05 s gives 3 steps, with moves at
        // 1/3, 2/3 and the full distance, each sent after its frame; the last move and the lift
        // therefore share the closing frame.
        long n = std::max(1L, std::lround(static_cast<double>(c.seconds) * 60.0));
        touches.began(c.finger, c.x1, c.y1);
        for (long i = 1; i <= n; ++i) {
            if (!frame()) return false;
            float t = static_cast<float>(i) / static_cast<float>(n);
            touches.moved(c.finger, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
        }
        // Noting the end point alone is enough, as no other command can run in the middle of a
        // drag.
        touched(c.finger, c.x2, c.y2);
        touches.ended(c.finger, c.x2, c.y2);
        return frame();
    }
    case K::Back:
        mk::KeypadDispatcher::instance().keyBack();
        return true;
    case K::Menu:
        mk::KeypadDispatcher::instance().keyMenu();
        return true;
    case K::Key:
        deliverKey(keyNamed(c.text));
        return true;
    case K::Background:
        enterBackground();
        return true;
    case K::Foreground:
        enterForeground();
        return true;
    case K::Host:
        // Calling an empty std::function would throw, so a missing sink becomes a script error.
        if (!m_hostText) {
            error = "script line " + std::to_string(c.line) + ": no host side to deliver to";
            return false;
        }
        m_hostText(c.text);
        return true;
    case K::Shot:
        if (!saveShot(c.text)) {
            error = "script line " + std::to_string(c.line) + ": cannot save " + c.text;
            return false;
        }
        return true;
    case K::Quit:
        m_finished = true;
        return false;
    }
    return true;
}

} // namespace host
