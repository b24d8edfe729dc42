#pragma once

#include "engine/base/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "shell/PictureSaving.h"
#include "shell/helping.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

// A launched game at 480x800 with the save button's sounds, for the tests of
// saving and of mending what a stopped save left.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok());
        m_game.launch();
        m_game.step(30);
        m_sounds = helping::create();
    }
    std::string writable(const std::string& name) { return mk::files::writablePath() + name; }
    // A press of the save button and the end of its frame, where the outcome
    // follows: the name written, or empty.
    std::string save() {
        savePictureToGallery(m_sounds.get(), 480, 800);
        m_game.step(1);
        return picture_saving::lastWritten();
    }

    mk::test::GameHarness m_game{480, 800};
    mk::RefPtr<helping> m_sounds;
};
