/*
 * Plays the game with seeded random input and reports what went wrong. play() names the current
 * screen, finds what can be touched there, draws a weighted gesture and performs it through the
 * touch and keypad dispatchers. Gestures let time pass only through Monkey::frame(), which also
 * counts the frame for its screen and samples memory; calling the driver directly would skip both.
 * Meanwhile a log sink collects the lines that tell of failed assets, and report() turns these and
 * the memory figures into the exit status.
 */
#include "host/headless/Monkey.h"

#include "closet/dressUp.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "host/common/Entry.h"
#include "host/headless/FrameDriver.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "spa/HelloWorld.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace host {

namespace {

// Touch ids outside the 1 to 10 that a script may name.
constexpr int kFinger = 11;
constexpr int kSecondFinger = 12;
constexpr long kFramesPerMinute = 60 * 60;

// Checks the node and all its parents, since a hidden parent hides a node whose own flag still
// says visible. Position and clipping are not looked at.
bool shownOnScreen(const mk::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Every node under `root`, depth first.
void walk(mk::Node* root, const std::function<void(mk::Node*, const std::string&)>& visit,
          const std::string& path = "") {
    // The path is made of child indexes: the third child of the root's first child is "/0/2".
    // buttons() uses it as an id, so it stays the same only as long as the order of the children
    // does.
    visit(root, path);
    const auto& children = root->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        walk(children[i], visit, path + "/" + std::to_string(i));
}

// A log line that says a picture, sound or file the game ships was not found
// or could not be read.
bool isAssetFailure(const std::string& line) {
    // The first phrase found settles the answer: the line counts unless it also names the data
    // folder. The match is case-sensitive.
    for (const char* p : {"cannot load", "not found", "cannot be loaded", "cannot make a sprite",
                          "cannot decode", "files: cannot open"})
        if (line.find(p) != std::string::npos)
            return line.find(mk::files::dataFolder()) == std::string::npos; // the game's own files
    return false;
}

// Indexed by the value of Gesture, so the names must keep the order of that enum, and a new
// gesture needs its name at the same place.
const char* gestureName(int g) {
    static const char* names[] = {
        "button taps",    "tool drags",         "cell taps", "swipes", "taps anywhere",
        "drags anywhere", "two-finger touches", "Back",      "Menu",   "background and foreground",
        "idle waits"};
    return names[g];
}

} // namespace

Monkey::Monkey(std::uint64_t seed, int width, int height)
    : m_rng(seed), m_width(width), m_height(height) {}

// Tells the screen by the type of the scene's direct children. The result is also the key of the
// per-screen counts, and pick() and play() compare it by text, so a changed name must change there
// too.
std::string Monkey::screenName() const {
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    for (mk::Node* child : scene->getChildren()) {
        if (dynamic_cast<MainMenuScene*>(child)) return "main menu";
        if (dynamic_cast<HelloWorld*>(child)) return "spa";
        if (dynamic_cast<makeUp*>(child)) return "make-up";
        if (dynamic_cast<dressUp*>(child)) return "closet";
    }
    return "in transition";
}

// The middle of every enabled button that can be seen, in view pixels.
std::vector<Monkey::Spot> Monkey::buttons() const {
    std::vector<Spot> spots;
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!scene) return spots;
    walk(scene, [&](mk::Node* n, const std::string& path) {
        auto* item = dynamic_cast<mk::MenuItem*>(n);
        if (!item || !item->isEnabled() || !shownOnScreen(item)) return;
        // An item counts only inside an enabled menu; its own enabled flag is not enough.
        auto* menu = dynamic_cast<mk::Menu*>(item->getParent());
        if (!menu || !menu->isEnabled()) return;
        mk::Rect r = item->rect();
        mk::Vec2 c = item->convertToWorldSpace(
            {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
        if (c.x < 0 || c.y < 0 || c.x >= m_width || c.y >= m_height) return;
        // World y grows upward and view y downward, hence the flip: in a view 768 high, a centre
        // at world y 100 is touched at 668.
        spots.push_back({c.x, static_cast<float>(m_height) - c.y, "button " + path});
    });
    return spots;
}

// The pictures in the shelf cells now in view: the tools and choices.
std::vector<Monkey::Spot> Monkey::cells() const {
    std::vector<Spot> spots;
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!scene) return spots;
    walk(scene, [&](mk::Node* n, const std::string&) {
        auto* table = dynamic_cast<mk::TableView*>(n);
        if (!table || !shownOnScreen(table)) return;
        // The two corners of the shelf's window in world coordinates. A picture whose position
        // falls outside them is scrolled out of sight, even if its cell is still listed as
        // visible.
        mk::Vec2 lo = table->convertToWorldSpace({0, 0});
        mk::Vec2 hi =
            table->convertToWorldSpace({table->getViewSize().width, table->getViewSize().height});
        for (mk::TableViewCell* cell : table->visibleCells()) {
            for (mk::Node* child : cell->getChildren()) {
                if (!child->isVisible()) continue;
                mk::Vec2 c = child->getParent()->convertToWorldSpace(child->getPosition());
                if (c.x < lo.x || c.x > hi.x || c.y < lo.y || c.y > hi.y) continue;
                // The id comes from the cell's index, not its place, so scrolling does not change
                // it. The break below leaves one spot for each cell, its first picture inside the
                // window.
                spots.push_back({c.x, static_cast<float>(m_height) - c.y,
                                 "cell " + std::to_string(cell->getIdx())});
                break;
            }
        }
    });
    return spots;
}

// The braces evaluate left to right, so x is always drawn before y and a seed keeps giving the
// same points. The empty id marks a spot that is neither button nor cell.
Monkey::Spot Monkey::anywhere() {
    return {uniform(0, static_cast<float>(m_width - 1)),
            uniform(0, static_cast<float>(m_height - 1)), ""};
}

// Where the tools are used: the face and figure in the middle of the screen.
Monkey::Spot Monkey::onFace() {
    // In a 1000 by 800 view this is x from 200 to 800 and y from 160 to 600.
    return {uniform(0.2f, 0.8f) * static_cast<float>(m_width),
            uniform(0.2f, 0.75f) * static_cast<float>(m_height), ""};
}

// Draws a gesture by weight. Both tables add up to 100, so a weight reads as a percentage as long
// as nothing is struck out.
Monkey::Gesture Monkey::pick(const std::string& screen, bool haveButtons, bool haveCells) {
    using G = Gesture;
    struct W {
        G g;
        int weight;
    };
    std::vector<W> table;
    if (screen == "main menu") {
        // Entries open the screens; Back and Menu would end the game here.
        table = {{G::TapCell, 40},
                 {G::Swipe, 15},
                 {G::TapButton, 10},
                 {G::TapAnywhere, 8},
                 {G::DragAnywhere, 5},
                 {G::TwoFingers, 4},
                 {G::BackgroundAndForeground, 3},
                 {G::Idle, 15}};
    } else {
        table = {{G::UseTool, 34},    {G::TapButton, 22},
                 {G::TapCell, 8},     {G::Swipe, 4},
                 {G::TapAnywhere, 6}, {G::DragAnywhere, 5},
                 {G::TwoFingers, 5},  {G::Back, 2},
                 {G::Menu, 1},        {G::BackgroundAndForeground, 3},
                 {G::Idle, 10}};
    }
    // A gesture with nothing to aim at gets weight 0, because perform() picks from the list
    // without checking that it has entries. The total cannot reach 0, as the swipes, touches
    // anywhere and idle waits keep their weights.
    int total = 0;
    for (auto& w : table) {
        if ((w.g == G::TapButton && !haveButtons) ||
            ((w.g == G::TapCell || w.g == G::UseTool) && !haveCells))
            w.weight = 0;
        total += w.weight;
    }
    // Walks the table, taking off each weight until r fits. On the main menu with cells but no
    // buttons the total is 90; r = 45 passes the 40 of TapCell, leaves 5, and 5 is below 15, so it
    // is a Swipe.
    int r = between(0, total - 1);
    for (const auto& w : table) {
        if (r < w.weight) return w.g;
        r -= w.weight;
    }
    return G::Idle;
}

// Reads resident memory once every 60 frames and closes a minute every 3600. The closing frame is
// itself a multiple of 60, so its reading still belongs to the minute it ends. Texture memory is
// the amount live at that moment, not a peak. An unfinished last minute leaves no entry: 9000
// frames give two.
void Monkey::sample(long frame) {
    if (frame % 60 == 0) m_peakThisMinute = std::max(m_peakThisMinute, mk::residentKiB());
    if (frame % kFramesPerMinute == 0) {
        m_minutePeakKiB.push_back(m_peakThisMinute);
        m_highWaterKiB.push_back(mk::peakResidentKiB());
        m_minuteTextureMiB.push_back(static_cast<double>(mk::Texture2D::liveBytes()) / (1 << 20));
        std::fprintf(stderr,
                     "monkey: minute %zu: peak resident %.1f MiB, most ever %.1f MiB, textures "
                     "%.1f MiB\n",
                     m_minutePeakKiB.size(), static_cast<double>(m_peakThisMinute) / 1024,
                     static_cast<double>(m_highWaterKiB.back()) / 1024, m_minuteTextureMiB.back());
        m_peakThisMinute = 0;
    }
}

// The screen is read before the frame runs, so a frame that changes screens counts for the old
// one. False means the driver has stopped, and callers then drop the rest of their gesture.
bool Monkey::frame(FrameDriver& driver) {
    ++m_framesOn[screenName()];
    bool more = driver.frame();
    sample(driver.framesRun());
    return more;
}

bool Monkey::wait(FrameDriver& driver, long frames) {
    for (long i = 0; i < frames; ++i)
        if (!frame(driver)) return false;
    return true;
}

// One finger down at `from`, moving every frame (toward the face, then
// wandering over it, or along a straight stroke), then up.
bool Monkey::drag(FrameDriver& driver, Spot from, int frames, bool wander) {
    auto& touches = mk::TouchDispatcher::instance();
    Spot to = wander ? onFace() : anywhere();
    float x = from.x, y = from.y;
    touches.touchBegan(kFinger, x, y);
    for (int i = 1; i <= frames; ++i) {
        if (!frame(driver)) return false;
        float t = static_cast<float>(i) / static_cast<float>(frames);
        // A wandering stroke spends its first 40 % on the way to the face. With 100 frames, frame
        // 20 gives t = 0.2 and k = 0.5, half way there; from frame 41 on the finger strays up to
        // 25 pixels a frame on each axis, held inside the view.
        if (wander && t > 0.4f) {
            x = std::clamp(x + uniform(-25, 25), 0.0f, static_cast<float>(m_width - 1));
            y = std::clamp(y + uniform(-25, 25), 0.0f, static_cast<float>(m_height - 1));
        } else {
            float k = wander ? std::min(1.0f, t / 0.4f) : t;
            x = from.x + (to.x - from.x) * k;
            y = from.y + (to.y - from.y) * k;
        }
        touches.touchMoved(kFinger, x, y);
    }
    // About one stroke in twenty is cancelled instead of lifted.
    if (between(0, 19) == 0)
        touches.touchCancelled(kFinger, x, y); // a call or a notification takes the touch
    else
        touches.touchEnded(kFinger, x, y);
    // One more frame lets the game act on the release before the next gesture begins.
    return frame(driver);
}

void Monkey::perform(FrameDriver& driver, Gesture g, const std::string& screen) {
    using G = Gesture;
    auto& touches = mk::TouchDispatcher::instance();
    auto& reached = m_reached[screen];
    // Needs at least one spot, as between(0, -1) is not a valid range. pick() sees to that for
    // buttons and cells: no frame runs between its check and this call, so the fresh lookup finds
    // the same spots. TwoFingers checks for itself. The id is noted before the aim is shifted by
    // up to 6 pixels.
    auto choose = [&](const std::vector<Spot>& spots) {
        Spot s = spots[static_cast<std::size_t>(between(0, static_cast<int>(spots.size()) - 1))];
        reached.insert(s.id);
        s.x += uniform(-6, 6);
        s.y += uniform(-6, 6);
        return s;
    };
    ++m_gestures[gestureName(static_cast<int>(g))];
    switch (g) {
    case G::TapButton:
    case G::TapCell:
    case G::TapAnywhere: {
        Spot s = g == G::TapButton ? choose(buttons())
                 : g == G::TapCell ? choose(cells())
                                   : anywhere();
        touches.touchBegan(kFinger, s.x, s.y);
        // When the driver stops here the finger is never lifted; play() ends at its next check.
        if (!wait(driver, between(1, 8))) return;
        touches.touchEnded(kFinger, s.x, s.y);
        wait(driver, between(1, 40));
        return;
    }
    case G::UseTool:
        // A stroke of 15 to 150 frames lasts from a quarter of a second to two and a half.
        if (drag(driver, choose(cells()), between(15, 150), true)) wait(driver, between(0, 30));
        return;
    case G::Swipe: {
        // A quick horizontal stroke across the shelf or the menu's pages.
        Spot from{uniform(0.6f, 0.9f) * m_width, uniform(0.1f, 0.9f) * m_height, ""};
        // Half of the strokes start at the left instead: 0.8 of the width becomes 0.2.
        if (between(0, 1)) from.x = m_width - from.x;
        auto& t = mk::TouchDispatcher::instance();
        // Points toward the other half, so the stroke stays in view: in a view 1000 wide, one from
        // x = 800 ends between 300 and 500. The last move, at i = n, lands exactly where the
        // finger lifts.
        float dx = (from.x > m_width / 2.0f ? -1.0f : 1.0f) * uniform(0.3f, 0.5f) * m_width;
        int n = between(4, 12);
        t.touchBegan(kFinger, from.x, from.y);
        for (int i = 1; i <= n; ++i) {
            if (!frame(driver)) return;
            t.touchMoved(kFinger, from.x + dx * i / n, from.y);
        }
        t.touchEnded(kFinger, from.x + dx, from.y);
        wait(driver, between(10, 60));
        return;
    }
    case G::DragAnywhere:
        drag(driver, anywhere(), between(3, 60), false);
        return;
    case G::TwoFingers: {
        std::vector<Spot> tools = cells();
        Spot a = tools.empty() ? anywhere() : choose(tools);
        Spot b = anywhere();
        touches.touchesBegan({kFinger, kSecondFinger}, {a.x, b.x}, {a.y, b.y});
        for (int i = 0, n = between(5, 40); i < n; ++i) {
            if (!frame(driver)) return;
            // The first finger strays both ways, the second only sideways. Nothing holds them
            // inside the view, unlike in drag().
            a.x += uniform(-15, 15), a.y += uniform(-15, 15), b.x += uniform(-15, 15);
            touches.touchesMoved({kFinger, kSecondFinger}, {a.x, b.x}, {a.y, b.y});
        }
        if (between(0, 1))
            touches.touchEnded(kSecondFinger, b.x, b.y); // the second finger lifts first
        // Names both fingers even if the second has just lifted, so the dispatcher then gets two
        // ends for that one.
        touches.touchesEnded({kFinger, kSecondFinger}, {a.x, b.x}, {a.y, b.y});
        wait(driver, between(1, 20));
        return;
    }
    case G::Back:
        mk::KeypadDispatcher::instance().keyBack();
        wait(driver, between(1, 90));
        return;
    case G::Menu:
        mk::KeypadDispatcher::instance().keyMenu();
        wait(driver, between(1, 30));
        return;
    case G::BackgroundAndForeground:
        // Done before the switch, so that no touch is carried into the background. Frames go on
        // running and counting there, for up to two seconds.
        touches.cancelAllTouches();
        enterBackground();
        if (!wait(driver, between(1, 120))) return;
        enterForeground();
        wait(driver, between(1, 30));
        return;
    case G::Idle:
        wait(driver, between(20, 420)); // lets the pauses, timers and the pop-up come
        return;
    }
}

int Monkey::play(FrameDriver& driver) {
    mk::setLogSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        // One kept line is enough to fail the run; the cap stops a failure that repeats from
        // growing the list through a long session. Every line is still printed.
        if (isAssetFailure(line) && m_assetFailures.size() < 50) m_assetFailures.push_back(line);
    });
    while (!driver.finished()) {
        const std::string screen = screenName();
        // No gesture starts while no known screen is up; the frames just run on until one appears.
        if (screen == "none" || screen == "in transition") {
            if (!frame(driver)) break;
            continue;
        }
        const bool haveButtons = !buttons().empty();
        const bool haveCells = !cells().empty();
        perform(driver, pick(screen, haveButtons, haveCells), screen);
    }
    // The sink holds this object, which runHeadless() creates as a temporary, so it must be taken
    // out before play() returns.
    mk::setLogSink({});
    return report(driver.framesRun());
}

int Monkey::report(long frames) const {
    std::fprintf(stderr, "monkey: %ld frames (%.1f minutes of play)\n", frames,
                 static_cast<double>(frames) / kFramesPerMinute);
    for (const auto& [screen, n] : m_framesOn) {
        auto it = m_reached.find(screen);
        std::fprintf(stderr, "monkey: %-14s %7ld frames, %3zu buttons and cells used\n",
                     screen.c_str(), n, it == m_reached.end() ? 0 : it->second.size());
    }
    for (const auto& [kind, n] : m_gestures)
        std::fprintf(stderr, "monkey: %6ld %s\n", n, kind.c_str());
    int status = 0;
    for (const auto& line : m_assetFailures) {
        std::fprintf(stderr, "monkey: a shipped asset failed: %s\n", line.c_str());
        status = 1;
    }
    // Memory must stay flat once the screens have all been visited a few times:
    // the most ever resident may not rise by more than a tenth after minute 5.
    // A single minute's own peak is no yardstick, as it depends on whether that
    // minute happened to hold several window-sized pictures at once; a leak
    // lifts the high-water mark however the minutes fall.
    if (m_highWaterKiB.size() >= 6) {
        // Index 4 is the end of minute 5, and six entries are needed to have a later one to
        // compare. Shorter runs, under 21600 frames, are judged on assets alone. A rise from 200
        // to 215 MiB is 7.5 % and passes; 225 MiB is 12.5 % and fails.
        const long at5 = m_highWaterKiB[4];
        const long atEnd = m_highWaterKiB.back();
        const double growth = 100.0 * static_cast<double>(atEnd - at5) / static_cast<double>(at5);
        std::fprintf(stderr,
                     "monkey: most resident memory %.1f MiB by minute 5, %.1f MiB by minute %zu "
                     "(%+.1f %%)\n",
                     static_cast<double>(at5) / 1024, static_cast<double>(atEnd) / 1024,
                     m_highWaterKiB.size(), growth);
        if (growth > 10.0) {
            std::fprintf(stderr, "monkey: memory grew by more than 10 %% after minute 5\n");
            status = 1;
        }
    }
    return status;
}

} // namespace host
