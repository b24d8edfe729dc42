// Every frame of every review script, drawn by damage redraws, must equal the
// same frame drawn whole (--full-redraw): the program runs each script both
// ways at both device sizes, writing a hash of the window after each frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = MK_BINARY_DIR "/host/makeover";

struct ScriptRun {
    std::vector<std::string> hashes;
    int status = -1;
    std::string folder;
};

// One headless run of the script at `path` in a fresh folder (its shots land there).
ScriptRun runScript(const std::string& path, const std::string& size, bool fullRedraw) {
    ScriptRun run;
    std::string pattern = (fs::temp_directory_path() / "mk-frames-XXXXXX").string();
    run.folder = ::mkdtemp(pattern.data());
    const std::string hashes = run.folder + "/hashes.txt";
    const std::string command = "cd '" + run.folder + "' && LP_NUM_THREADS=2 MK_FRAME_HASHES='" +
                                hashes + "' '" + kProgram + "' --headless --size " + size +
                                (fullRedraw ? " --full-redraw" : "") + " --assets '" +
                                MK_TEST_ASSET_DIR + "' --data-dir '" + run.folder +
                                "/data' --script '" + path + "' >'" + run.folder + "/out' 2>'" + run.folder + "/err'";
    run.status = std::system(command.c_str());
    std::ifstream in(hashes);
    for (std::string line; std::getline(in, line);)
        run.hashes.push_back(line);
    return run;
}

void expectEveryFrameEqualsTheWholeRedraw(const std::string& script,
                                          const std::string& path = "") {
    const char* sizes[] = {"768x1024", "640x1136"};
    std::vector<std::future<ScriptRun>> runs;
    for (const char* size : sizes)
        for (bool full : {false, true})
            runs.push_back(std::async(std::launch::async, runScript,
                                      path.empty() ? MK_SOURCE_DIR "/scripts/" + script : path,
                                      size, full));
    std::vector<ScriptRun> done;
    for (auto& r : runs)
        done.push_back(r.get());
    for (std::size_t s = 0; s < 2; ++s) {
        const ScriptRun& tracked = done[s * 2];
        const ScriptRun& whole = done[s * 2 + 1];
        SCOPED_TRACE(script + " at " + sizes[s]);
        EXPECT_EQ(tracked.status, 0);
        EXPECT_EQ(whole.status, 0);
        ASSERT_GT(whole.hashes.size(), 60u) << "the run wrote no frame hashes";
        ASSERT_EQ(tracked.hashes.size(), whole.hashes.size());
        std::size_t differing = 0;
        std::string first;
        for (std::size_t i = 0; i < whole.hashes.size(); ++i)
            if (tracked.hashes[i] != whole.hashes[i] && differing++ == 0) first = whole.hashes[i];
        EXPECT_EQ(differing, 0u) << "first differing frame: " << first;
    }
    for (const ScriptRun& r : done) {
        std::error_code ec;
        fs::remove_all(r.folder, ec);
    }
}

// One test a script, so that they run side by side.
TEST(FrameIdentity, DemoScript) {
    expectEveryFrameEqualsTheWholeRedraw("demo.txt");
}
TEST(FrameIdentity, SpaScript) {
    expectEveryFrameEqualsTheWholeRedraw("spa.txt");
}
TEST(FrameIdentity, MakeupScript) {
    expectEveryFrameEqualsTheWholeRedraw("makeup.txt");
}
TEST(FrameIdentity, ClosetScript) {
    expectEveryFrameEqualsTheWholeRedraw("closet.txt");
}
TEST(FrameIdentity, ClosetFaceScript) {
    expectEveryFrameEqualsTheWholeRedraw("closet_face.txt");
}

// The menu's strip paged fast both ways, then left to settle: it creeps the
// last ten-thousandths of a point for a while, and each creep moves filtered
// pixels along its cards' edges.
TEST(FrameIdentity, FastPagingOnTheMenu) {
    std::string pattern = (fs::temp_directory_path() / "mk-paging-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    const std::string path = folder + "/paging.txt";
    {
        std::ofstream script(path);
        script << "wait 2\n";
        for (int i = 0; i < 10; ++i)
            script << "drag 600 560 200 560 0.03\n";
        for (int i = 0; i < 20; ++i)
            script << "drag 200 560 600 560 0.02\n";
        script << "wait 2\n";
    }
    expectEveryFrameEqualsTheWholeRedraw("fast paging", path);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
} // namespace host
