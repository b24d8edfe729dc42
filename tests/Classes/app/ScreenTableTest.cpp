// Screens leave for one another by id, through the table the application
// fills; a screen the table lacks opens nothing and costs nothing.
#include "shell/ScreenTable.h"
#include "app/Screens.h"
#include "menu/MainMenuScene.h"
#include "tests/Classes/closet/ClosetTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace closet_test;

// A way out to a screen the table lacks: no goodbye, no sound, the screen
// stays and is not left half-leaving; once the table has the screen again the
// same command leaves.
TEST_F(ClosetTest, AWayToAScreenTheTableLacksSaysNothingAndTheScreenStays) {
    start();
    m_game->advance(3);
    ASSERT_TRUE(m_closet->isReady());
    {
        mk::test::LogCapture log;
        screen_table::fill({});
        m_game->clearRecords();
        m_game->back();
        tapButton(backButton());
        tapButton(spaButton());
        m_game->advance(1.1);
        EXPECT_TRUE(m_game->hostMessageNames().empty());
        EXPECT_TRUE(m_game->audioCalls().empty());
        EXPECT_EQ(closetOf(m_game->runningScene()), m_closet);
        EXPECT_EQ(log.count("Screens: no screen"), 3);
        EXPECT_TRUE(screen_table::menuEntries().empty());
        EXPECT_EQ(screen_table::make(ScreenId::Closet), nullptr);
    }
    fillScreenTable();
    m_game->back();
    m_game->advance(1.1);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(m_game->runningScene()->getChildren()[0]), nullptr);
}

} // namespace
