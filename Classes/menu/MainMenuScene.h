#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "menu/MenuPages.h"
#include "menu/MenuTitle.h"

namespace mk {
class Menu;
class Scene;
class SwipeGestureRecognizer;
} // namespace mk
class helping;

// The first scene and the hub of the game: an animated title, a girl who slides
// in, two turning glows, the sound and more-games buttons and a strip of three
// entries (spa, make-up, closet) paged by swipes.
//
// The screen is a face over its parts: the title (its pictures and their
// animation), the pages (the strip and its glide) and the promotion hand-off;
// it keeps the sound and more-games buttons and is the strip's data source.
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

    mk::Sprite* getBackground() const { return m_title.background(); }
    void setBackground(mk::Sprite* sprite) { m_title.setBackground(sprite); }
    mk::Sprite* getLogo() const { return m_title.logo(); }
    void setLogo(mk::Sprite* sprite) { m_title.setLogo(sprite); }
    mk::Sprite* getMainGirl() const { return m_title.mainGirl(); }
    void setMainGirl(mk::Sprite* sprite) { m_title.setMainGirl(sprite); }
    mk::Sprite* getGlow1() const { return m_title.glow1(); }
    void setGlow1(mk::Sprite* sprite) { m_title.setGlow1(sprite); }
    mk::Sprite* getGlow2() const { return m_title.glow2(); }
    void setGlow2(mk::Sprite* sprite) { m_title.setGlow2(sprite); }

    mk::Menu* getButtonMenu() const { return m_buttonMenu; }
    mk::TableView* getTable() const { return m_pages.table(); }
    mk::SwipeGestureRecognizer* getSwipeRecognizer() const { return m_pages.swipe(); }
    int getPageNumber() const { return m_pages.page(); }

protected:
    MainMenuScene() = default;
    ~MainMenuScene() override;

private:
    float m_w = 0;
    float m_h = 0;
    MenuTitle m_title;
    MenuPages m_pages;
    // A child of the layer, which keeps it alive.
    mk::Menu* m_buttonMenu = nullptr;
    mk::RefPtr<helping> m_helping;
};
