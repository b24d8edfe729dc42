/*
 * Exercises the audio engine on a dummy device with sounds made on the spot. The helpers write
 * small WAV files into a temporary folder, the fixture makes that folder the asset root and opens
 * the engine, and the tests play sounds by relative name. Results are read from the playing state,
 * the effect counts, the captured log and the engine's own record of calls. The asset root is
 * global, so the fixture puts the old one back at the end.
 */
#include "engine/services/AudioEngine.h"

#include "ServicesTestUtil.h"
#include "engine/base/FileUtils.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace mk {
namespace {

using test::LogCapture;
using test::TempDir;

// Low byte first, as WAV files need it on any host: 0x1234 is stored as 34 12.
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xffff));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit PCM sine tone.
void writeWav(const std::string& path, double seconds, double hz) {
    const std::uint32_t rate = 22050;
    // Half a second gives 11025 frames, which at two bytes each make 22050 bytes of data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak of 12000 stays well inside the 16-bit range of 32767.
        double v = std::sin(2 * M_PI * hz * i / rate) * 12000;
        // Goes through the signed type first, since converting a negative double straight to an
        // unsigned type is undefined.
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::string wav = "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, 36 in all, plus the samples. The half-second tone gives 22086.
    put32(wav, 36 + static_cast<std::uint32_t>(data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, rate);
    // Bytes per second: one channel of two bytes per frame, so 44100. The next two fields are the
    // bytes per frame and the bits per sample.
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<std::uint32_t>(data.size()));
    wav += data;
    test::writeText(path, wav);
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.file("Sounds"));
        writeWav(m_dir.file("Sounds/background_sound.wav"), 2.0, 440);
        writeWav(m_dir.file("Sounds/click.wav"), 0.5, 880);
        test::writeText(m_dir.file("Sounds/broken.mp3"), std::string(4096, '\x5a'));
        test::writeText(m_dir.file("Sounds/broken.wav"), "RIFF\x10\0\0\0WAVEjunkjunk");
        // Saved before anything here can fail fatally: TearDown runs even when SetUp fails, and it
        // restores this value.
        m_oldRoot = files::assetRoot();
        files::setAssetRoot(m_dir.path());
        ASSERT_TRUE(m_audio.open(AudioEngine::Device::Dummy));
    }
    void TearDown() override {
        m_audio.close();
        files::setAssetRoot(m_oldRoot);
    }

    // Declared first and so destroyed last, after the engine that plays files from it.
    TempDir m_dir;
    std::string m_oldRoot;
    AudioEngine m_audio;
};

TEST_F(AudioEngineTest, BackgroundMusicLoopsPausesResumesAndStops) {
    m_audio.playBackgroundMusic("Sounds/background_sound.wav", true);
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.pauseBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeBackgroundMusic();
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.stopBackgroundMusic(true);
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    // Has no effect on playback, yet it still enters the record below.
    m_audio.resumeBackgroundMusic(); // nothing loaded any more: stays quiet
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    const std::vector<std::string> expected = {
        "playBackgroundMusic Sounds/background_sound.wav loop",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "stopBackgroundMusic release",
        "resumeBackgroundMusic",
    };
    EXPECT_EQ(m_audio.calls(), expected);
}

TEST_F(AudioEngineTest, EffectsAreDecodedOnceAndPauseAndResumeTogether) {
    EXPECT_NE(m_audio.playEffect("Sounds/click.wav"), 0u);
    // A second play of the same file starts a second voice but adds nothing to the cache, hence
    // one cached effect and two playing.
    EXPECT_NE(m_audio.playEffect("Sounds/click.wav"), 0u);
    EXPECT_EQ(m_audio.cachedEffectCount(), 1u);
    EXPECT_EQ(m_audio.playingEffectCount(), 2u);
    m_audio.pauseAllEffects();
    EXPECT_EQ(m_audio.playingEffectCount(), 0u);
    m_audio.resumeAllEffects();
    EXPECT_EQ(m_audio.playingEffectCount(), 2u);
    m_audio.stopAllEffects();
    EXPECT_EQ(m_audio.playingEffectCount(), 0u);
    // Stopping leaves the decoded sound in the cache; unloading is what empties it.
    m_audio.unloadEffect("Sounds/click.wav");
    EXPECT_EQ(m_audio.cachedEffectCount(), 0u);
    const std::vector<std::string> expected = {
        "playEffect Sounds/click.wav",
        "playEffect Sounds/click.wav",
        "pauseAllEffects",
        "resumeAllEffects",
        "stopAllEffects",
        "unloadEffect Sounds/click.wav",
    };
    EXPECT_EQ(m_audio.calls(), expected);
}

TEST_F(AudioEngineTest, MissingAndBrokenSoundsAreLoggedAndIgnored) {
    LogCapture logs;
    // One name without a file and two files that do not decode. Each is tried both as an effect
    // and as music, because the two report failure differently: a zero id for the effect, and
    // music that is not playing.
    const char* bad[] = {"Sounds/none.mp3", "Sounds/broken.mp3", "Sounds/broken.wav"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_audio.playEffect(name), 0u);
        m_audio.playBackgroundMusic(name, true);
        EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    }
    // A failed load must leave no entry behind.
    EXPECT_EQ(m_audio.cachedEffectCount(), 0u);
    EXPECT_TRUE(logs.contains("cannot load the effect"));
    EXPECT_TRUE(logs.contains("cannot load the music"));
    // A good sound still plays afterwards.
    EXPECT_NE(m_audio.playEffect("Sounds/click.wav"), 0u);
    m_audio.playBackgroundMusic("Sounds/background_sound.wav", true);
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, Mp3FilesAreDecoded) {
    // The encoder is an outside program, so the test is skipped where the shell cannot find it.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame not installed";
    // The quotes keep a path with spaces together as one argument.
    std::string cmd = "lame --quiet '" + m_dir.file("Sounds/click.wav") + "' '" +
                      m_dir.file("Sounds/save.mp3") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(m_audio.playEffect("Sounds/save.mp3"), 0u);
    m_audio.playBackgroundMusic("Sounds/save.mp3", false);
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
}

TEST(AudioEngineClosed, ASilentEngineStillKeepsItsRecord) {
    LogCapture logs;
    AudioEngine audio; // after close it does not reopen on its own
    ASSERT_TRUE(audio.open(AudioEngine::Device::Dummy));
    audio.close();
    // This test has no fixture and closes the engine first. Calls are still recorded, but nothing
    // plays and nothing is logged.
    audio.playBackgroundMusic("Sounds/background_sound.wav", true);
    EXPECT_EQ(audio.playEffect("Sounds/click.wav"), 0u);
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The two plays and the pause; opening, closing and the queries are not counted.
    EXPECT_EQ(audio.calls().size(), 3u);
    EXPECT_TRUE(logs.lines().empty());
}

} // namespace
} // namespace mk
