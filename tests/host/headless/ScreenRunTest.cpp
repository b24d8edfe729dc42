// A run on a device screen of another shape (--screen 1170x2532, a 9:19.5
// phone): the tall layout drawn larger, centred, the screen's backdrop above
// and below it, touches landing where the player sees the buttons, and damage
// redraws still giving the pixels of whole redraws.
#include "engine/render/Image.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = MK_BINARY_DIR "/host/makeover";

// 1170x2532 plays the 640x1136 layout at 1170/640 pixels a point, its area
// 2077 pixels high from row 228 (the layout choice's own table test says so).
constexpr int kScreenW = 1170, kScreenH = 2532;
constexpr int kAreaTop = 228, kAreaH = 2077;
constexpr double kScale = 1170.0 / 640.0;

class Folder : public mk::test::TempFolder {
public:
    Folder() : TempFolder("mk-screen") {}
};

struct ProgramRun {
    int status = -1;
    std::string out;
    std::vector<std::string> hashes;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays `script` in `folder` (shots land there) with the given view option.
ProgramRun play(const Folder& folder, const std::string& script, const std::string& view,
                const std::string& extra = "") {
    std::ofstream(folder.file("script.txt")) << script;
    const std::string command =
        "cd '" + folder.file("") + "' && LP_NUM_THREADS=2 MK_FRAME_HASHES='" +
        folder.file("hashes.txt") + "' '" + kProgram + "' --headless " + view + " --seed 1 " +
        extra + " --assets '" + MK_TEST_ASSET_DIR + "' --data-dir '" + folder.file("data") +
        "' --script '" + folder.file("script.txt") + "' >'" + folder.file("out") + "' 2>'" +
        folder.file("err") + "'";
    ProgramRun run;
    run.status = std::system(command.c_str());
    run.out = readAll(folder.file("out"));
    std::ifstream in(folder.file("hashes.txt"));
    for (std::string line; std::getline(in, line);)
        run.hashes.push_back(line);
    return run;
}

// The same script in screen pixels: each touch position of the 640x1136
// layout where the player sees it on the phone (the 1170x2532 one unless
// told another scale and top of the game's area).
std::string onThePhone(const std::string& script, double scale = kScale, int areaTop = kAreaTop) {
    const double areaH = std::round(1136 * scale);
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        const std::string kind = command.substr(0, command.find('#'));
        int positions = 0;
        if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") positions = 1;
        if (kind == "drag") positions = 2;
        if (positions == 0) {
            out << line << "\n";
            continue;
        }
        out << command;
        for (int i = 0; i < positions; ++i) {
            double x = 0, y = 0;
            words >> x >> y;
            out << " " << x * scale << " " << areaTop + y * areaH / 1136.0;
        }
        std::string rest;
        std::getline(words, rest);
        out << rest << "\n";
    }
    return out.str();
}

mk::Image shot(const Folder& folder, const std::string& name) {
    mk::Image image;
    image.initWithFile(folder.file(name));
    return image;
}

const std::uint8_t* at(const mk::Image& image, int x, int y) {
    return image.pixels().data() + (static_cast<std::size_t>(y) * image.width() + x) * 4;
}

// The first lines of each review script: the way from the menu to its screen.
const char* const kMenu = "wait 2\nshot screen.png\n";
const char* const kSpa = "wait 1.5\ntap 338 559\nwait 4.5\nshot screen.png\n";
const char* const kMakeup =
    "wait 1.5\ndrag 600 560 200 560 0.25\nwait 1\ntap 338 559\nwait 5\nshot screen.png\n";
const char* const kCloset = "wait 1.5\ndrag 600 560 200 560 0.25\nwait 1\ndrag 600 560 200 560 "
                            "0.25\nwait 1\ntap 338 559\nwait 3\nshot screen.png\n";

struct ScreenCase {
    const char* name;
    const char* script;
};

TEST(ScreenRun, EveryScreenIsTheTallLayoutScaledWithItsBackdropAround) {
    const ScreenCase cases[] = {
        {"menu", kMenu}, {"spa", kSpa}, {"make-up", kMakeup}, {"closet", kCloset}};
    struct Pair {
        Folder phone, tall;
        std::future<ProgramRun> phoneRun, tallRun;
    };
    std::vector<Pair> pairs(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Pair& p = pairs[i];
        const std::string script = cases[i].script;
        p.phoneRun = std::async(std::launch::async, [&p, script] {
            return play(p.phone, onThePhone(script), "--screen 1170x2532");
        });
        p.tallRun = std::async(std::launch::async,
                               [&p, script] { return play(p.tall, script, "--size 640x1136"); });
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Pair& p = pairs[i];
        ASSERT_EQ(p.phoneRun.get().status, 0);
        ASSERT_EQ(p.tallRun.get().status, 0);
        const mk::Image phone = shot(p.phone, "screen.png");
        const mk::Image tall = shot(p.tall, "screen.png");
        ASSERT_EQ(phone.width(), kScreenW) << "the shot is the whole screen";
        ASSERT_EQ(phone.height(), kScreenH);
        ASSERT_EQ(tall.width(), 640);

        // The bars hold the backdrop: no black or grey rows, but colour.
        int plainRows = 0, darkPixels = 0;
        for (int y = 0; y < kScreenH; ++y) {
            if (y >= kAreaTop && y < kAreaTop + kAreaH) continue;
            int grey = 0;
            for (int x = 0; x < kScreenW; ++x) {
                const std::uint8_t* c = at(phone, x, y);
                const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
                if (hi < 48) ++darkPixels;
                if (hi - lo < 8) ++grey;
            }
            if (grey == kScreenW) ++plainRows;
        }
        EXPECT_EQ(plainRows, 0) << "rows of the bars in black or grey";
        EXPECT_EQ(darkPixels, 0) << "black pixels in the bars";

        // The area is the tall layout, drawn larger: sampled back at the
        // 640x1136 run's pixel centres it shows the same picture.
        double total = 0;
        long far = 0;
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) {
                const int px = static_cast<int>((x + 0.5) * kScale);
                const int py = kAreaTop + static_cast<int>((y + 0.5) * kAreaH / 1136.0);
                const std::uint8_t* a = at(phone, px, py);
                const std::uint8_t* b = at(tall, x, y);
                for (int k = 0; k < 3; ++k) {
                    const int d = std::abs(a[k] - b[k]);
                    total += d;
                    if (d > 64) ++far;
                }
            }
        const double mean = total / (640.0 * 1136 * 3);
        EXPECT_LT(mean, 6.0) << "mean difference from the 640x1136 run";
        EXPECT_LT(far, 640 * 1136 * 3 / 50) << "channels far from the 640x1136 run";
    }
}

// The sound button sits at (126, 1066) of the tall menu.
TEST(ScreenRun, ATapWhereThePlayerSeesTheButtonPressesIt) {
    struct TapCase {
        const char* what;
        std::string script;
        const char* sound;
    };
    const TapCase cases[] = {
        {"on the button as the phone shows it", onThePhone("wait 2\ntap 126 1066\nwait 0.5\n"),
         "sound_status\tbool\tfalse\n"},
        // The same numbers taken as layout points miss it.
        {"at the layout's own numbers", "wait 2\ntap 126 1066\nwait 0.5\n",
         "sound_status\tbool\ttrue\n"},
        // A finger on the backdrop lands outside the window, harmlessly.
        {"in the bar below the game", "wait 2\ntap 230 2450\ntap 230 40\nwait 0.5\n",
         "sound_status\tbool\ttrue\n"},
    };
    // The three runs are apart from each other: they play side by side.
    Folder folders[std::size(cases)];
    std::future<ProgramRun> runs[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i)
        runs[i] = std::async(std::launch::async, [&, i] {
            return play(folders[i], cases[i].script, "--screen 1170x2532", "--dump-settings");
        });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const ProgramRun run = runs[i].get();
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(cases[i].sound), std::string::npos) << run.out;
    }
}

// The camera button of the tall closet, at (62, 731), saves the layout's own
// picture, the same on the phone as on a 640x1136 surface.
TEST(ScreenRun, ASavedPictureIsTheLayoutsWhateverTheScreen) {
    const std::string script = std::string(kCloset) + "wait 1.5\ntap 62 731\nwait 1\n";
    Folder phone, tall;
    auto a = std::async(std::launch::async,
                        [&] { return play(phone, onThePhone(script), "--screen 1170x2532"); });
    auto b = std::async(std::launch::async, [&] { return play(tall, script, "--size 640x1136"); });
    EXPECT_EQ(a.get().status, 0);
    EXPECT_EQ(b.get().status, 0);
    const std::string saved = readAll(phone.file("data/files/screen_shot_1.png"));
    ASSERT_FALSE(saved.empty()) << "the phone saved no picture";
    EXPECT_EQ(saved, readAll(tall.file("data/files/screen_shot_1.png")));
    mk::Image picture;
    ASSERT_TRUE(picture.initWithFile(phone.file("data/files/screen_shot_1.png")));
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 1136);
}

// Plays `script` tracked and whole side by side on `view` and expects every
// frame's hash equal.
void expectTrackedEqualsWhole(const std::string& script, const std::string& view,
                              const std::string& extra = "") {
    Folder tracked, whole;
    auto a = std::async(std::launch::async, [&] { return play(tracked, script, view, extra); });
    auto b = std::async(std::launch::async,
                        [&] { return play(whole, script, view, extra + " --full-redraw"); });
    const ProgramRun t = a.get(), w = b.get();
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(w.status, 0);
    ASSERT_GT(w.hashes.size(), 60u);
    ASSERT_EQ(t.hashes.size(), w.hashes.size());
    std::size_t differing = 0;
    std::string first;
    for (std::size_t i = 0; i < w.hashes.size(); ++i)
        if (t.hashes[i] != w.hashes[i] && differing++ == 0) first = w.hashes[i];
    EXPECT_EQ(differing, 0u) << "first differing frame: " << first;
}

// Damage redraws on a scaled screen with bars give every frame of the whole
// redraw: a 720x1560 phone plays the tall layout at 1.125 pixels a point
// (fewer pixels than the 1170x2532 phone, the same rounding questions).
TEST(ScreenRun, TrackedFramesEqualWholeRedrawsWhenScaled) {
    std::ifstream in(std::string(MK_SOURCE_DIR) + "/scripts/closet_face.txt");
    std::ostringstream source;
    source << in.rdbuf();
    expectTrackedEqualsWhole(onThePhone(source.str(), 720.0 / 640.0, (1560 - 1278) / 2),
                             "--screen 720x1560");
}

// The strip paged fast both ways and left to settle: it creeps the last
// ten-thousandths of a point, and each creep moves its cards' filtered pixels.
TEST(ScreenRun, FastPagingOnTheMenuEqualsWholeRedrawsOnTheLargePhone) {
    std::string script = "wait 2\n";
    for (int i = 0; i < 10; ++i)
        script += "drag 600 560 200 560 0.03\n";
    for (int i = 0; i < 20; ++i)
        script += "drag 200 560 600 560 0.02\n";
    script += "wait 2\n";
    expectTrackedEqualsWhole(onThePhone(script), "--screen 1170x2532");
}

// Monkey runs that rub the soap on the 1170x2532 phone, where the rubbed
// picture is shown at a scale that is not one texel a pixel: as far as the
// first frames that once differed (2028 and 1769).
TEST(ScreenRun, MonkeyRunsEqualWholeRedrawsOnTheLargePhone) {
    const struct {
        int seed;
        int frames;
    } runs[] = {{11, 2060}, {13, 1800}};
    std::vector<std::future<void>> done;
    for (const auto& r : runs)
        done.push_back(std::async(std::launch::async, [r] {
            SCOPED_TRACE("monkey " + std::to_string(r.seed));
            expectTrackedEqualsWhole("", "--screen 1170x2532",
                                     "--monkey " + std::to_string(r.seed) + " --frames " +
                                         std::to_string(r.frames) + " --seed 3");
        }));
    for (auto& d : done)
        d.get();
}

} // namespace
} // namespace host
