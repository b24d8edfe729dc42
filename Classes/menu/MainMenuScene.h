#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

namespace mk {
class Menu;
class Scene;
class SwipeGestureRecognizer;
} // namespace mk
class helping;

// The first scene and the hub of the game: an animated title, a girl who slides
// in, two turning glows, the sound and more-games buttons and a strip of three
// entries (spa, make-up, closet) paged by swipes.
class MainMenuScene : public mk::InputLayer,
                      public mk::TableViewDataSource,
                      public mk::TableViewDelegate {
public:
    // Tag of the sound item in the button menu.
    static constexpr int kSoundItemTag = 10;

    static mk::Scene* scene();
    static MainMenuScene* create();
    bool init() override;

    void CreateGameScreen();
    void continueAnimation();
    void scaleAnimation(mk::Sprite* sprite);

    void soundButtonLCick(mk::Ref* sender);
    void moreGamesButtonLCick(mk::Ref* sender);
    void didSwipe(mk::Ref* sender);

    // Strip of entries.
    unsigned int numberOfCellsInTableView(mk::TableView* table) override;
    mk::Size cellSizeForTable(mk::TableView* table) override;
    mk::Size tableCellSizeForIndex(mk::TableView* table, unsigned int idx) override;
    bool hasFixedCellSize(mk::TableView* table) override;
    mk::TableViewCell* tableCellAtIndex(mk::TableView* table, unsigned int idx) override;
    void tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) override;

    // Paging follows the first touch of each set.
    void ccTouchesBegan(const mk::TouchSet& touches) override;
    void ccTouchesMoved(const mk::TouchSet& touches) override;
    void ccTouchesEnded(const mk::TouchSet& touches) override;

    void keyBackClicked() override;
    void keyMenuClicked() override;

    mk::Sprite* getBackground() const { return m_background.get(); }
    void setBackground(mk::Sprite* sprite) { m_background = sprite; }
    mk::Sprite* getLogo() const { return m_logo.get(); }
    void setLogo(mk::Sprite* sprite) { m_logo = sprite; }
    mk::Sprite* getMainGirl() const { return m_mainGirl.get(); }
    void setMainGirl(mk::Sprite* sprite) { m_mainGirl = sprite; }
    mk::Sprite* getGlow1() const { return m_glow1.get(); }
    void setGlow1(mk::Sprite* sprite) { m_glow1 = sprite; }
    mk::Sprite* getGlow2() const { return m_glow2.get(); }
    void setGlow2(mk::Sprite* sprite) { m_glow2 = sprite; }

    mk::Menu* getButtonMenu() const { return m_buttonMenu; }
    mk::TableView* getTable() const { return m_table; }
    mk::SwipeGestureRecognizer* getSwipeRecognizer() const { return m_swipe; }
    int getPageNumber() const { return m_pageNumber; }

protected:
    MainMenuScene() = default;
    ~MainMenuScene() override;

private:
    mk::Sprite* addPicture(const char* file, bool fullSize, int depth, float x, float y);

    float m_w = 0;
    float m_h = 0;
    mk::RefPtr<mk::Sprite> m_background;
    mk::RefPtr<mk::Sprite> m_logo;
    mk::RefPtr<mk::Sprite> m_mainGirl;
    mk::RefPtr<mk::Sprite> m_glow1;
    mk::RefPtr<mk::Sprite> m_glow2;
    // Children of the layer, which keeps them alive.
    mk::Menu* m_buttonMenu = nullptr;
    mk::TableView* m_table = nullptr;
    mk::SwipeGestureRecognizer* m_swipe = nullptr;
    mk::RefPtr<helping> m_helping;

    bool m_swipeDone = false;
    float m_startOffset = 0;
    int m_pageNumber = 1;
    float m_touchStartX = 0;
    float m_lastTouchX = 0;
};
