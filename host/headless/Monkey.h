#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace host {

class FrameDriver;

// The monkey player: random touches, drags, two-finger touches, button and
// arrow taps, Back, Menu, background and foreground, for as many frames as the
// driver allows. What it touches it finds on the screen itself (the buttons of
// every menu, the cells of every shelf), so it is biased toward each screen's
// tools without knowing their places; Back and Menu are never pressed on the
// main menu, where they end the game. Repeatable for a seed.
class Monkey {
public:
    Monkey(std::uint64_t seed, int width, int height);

    // Plays until the driver stops; the returned status is 0 unless an asset
    // failed to load or memory grew (see report()).
    int play(FrameDriver& driver);

private:
    struct Spot {
        float x = 0, y = 0; // view pixels, origin top left
        std::string id;     // the same button or cell on every visit
    };
    enum class Gesture {
        TapButton,
        UseTool,
        TapCell,
        Swipe,
        TapAnywhere,
        DragAnywhere,
        TwoFingers,
        Back,
        Menu,
        BackgroundAndForeground,
        Idle
    };

    std::string screenName() const;
    std::vector<Spot> buttons() const;
    std::vector<Spot> cells() const;
    Gesture pick(const std::string& screen, bool haveButtons, bool haveCells);
    void perform(FrameDriver& driver, Gesture g, const std::string& screen);
    bool drag(FrameDriver& driver, Spot from, int frames, bool wander);
    bool wait(FrameDriver& driver, long frames);
    bool frame(FrameDriver& driver);
    Spot anywhere();
    Spot onFace();
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(m_rng);
    }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    void sample(long frame);
    int report(long frames) const;

    std::mt19937_64 m_rng;
    int m_width, m_height;
    std::map<std::string, long> m_framesOn;                 // frames spent on each screen
    std::map<std::string, std::set<std::string>> m_reached; // buttons and cells used, by screen
    std::map<std::string, long> m_gestures;                 // gestures played, by kind
    std::vector<long> m_minutePeakKiB;                      // resident memory, peak of each minute
    std::vector<long> m_highWaterKiB; // the most ever resident, at each minute's end
    std::vector<double> m_minuteTextureMiB;
    long m_peakThisMinute = 0;
    std::vector<std::string> m_assetFailures;
};

} // namespace host
