#pragma once

#include "closet/ClosetCatalog.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

namespace mk {
class Menu;
class MenuItemSprite;
class Scene;
} // namespace mk
class helping;

// The closet: a girl stands in a dressing room and the player dresses her.
// Every garment slot is one full-figure picture over the figure; a category
// shelf along the bottom (two pages, paged by arrows) opens a category on the
// item shelf at the right, and a tap on a thumbnail swaps the picture of its
// slot. A column of buttons leads to the other screens, saves a picture,
// starts afresh and switches sound.
class dressUp : public mk::InputLayer,
                public mk::TableViewDataSource,
                public mk::TableViewDelegate {
public:
    // The screen's constants for its categories.
    static constexpr int kShoes = 1, kNecklaces = 2, kGlasses = 3, kClothes = 4, kEarrings = 5,
                         kHairProps = 6, kPurses = 7;
    // No category open yet.
    static constexpr int kNoCategory = 0;
    static constexpr int kSoundItemTag = 10;
    // Seconds after entry at which the shoes open; pause after paging.
    static constexpr float kOpenShoesDelay = 2.6f;
    static constexpr float kPagingPause = 0.6f;

    static mk::Scene* scene();
    static dressUp* create();
    bool init() override;

    void creatGameScreen();
    void createButtonsOnScreens();
    void makeVerticvalTable();

    // Shelves and outfit.
    void leftButtonCick(mk::Ref* sender);
    void rightButtonCick(mk::Ref* sender);
    void TimeDisplay(float elapsed);
    void successDisplay(float elapsed);
    void chngeImageOfSprite(mk::Sprite* sprite, const std::string& prefix, int n);
    // Opens the category with that constant on the item shelf.
    void openCategory(int id);

    // Commands.
    void backMenuButtonCick(mk::Ref* sender);
    void spaButtonCick(mk::Ref* sender);
    void beautyPageButtonCick(mk::Ref* sender);
    void soundButtonCick(mk::Ref* sender);
    void resetButtonCick(mk::Ref* sender);
    void SaveImageButtonCick(mk::Ref* sender);
    void keyBackClicked() override;

    // The category shelf's buttons are hit-tested here, not by the shelf.
    void ccTouchesBegan(const mk::TouchSet& touches) override;

    // Both shelves.
    unsigned int numberOfCellsInTableView(mk::TableView* table) override;
    bool hasFixedCellSize(mk::TableView* table) override;
    mk::Size cellSizeForTable(mk::TableView* table) override;
    mk::Size tableCellSizeForIndex(mk::TableView* table, unsigned int idx) override;
    mk::TableViewCell* tableCellAtIndex(mk::TableView* table, unsigned int idx) override;
    void tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) override;

    // The figure and its garment layers.
#define MK_CLOSET_SPRITE(Name, member)                                                             \
    virtual mk::Sprite* get##Name() const {                                                        \
        return member.get();                                                                       \
    }                                                                                              \
    virtual void set##Name(mk::Sprite* sprite) {                                                   \
        member = sprite;                                                                           \
    }
    MK_CLOSET_SPRITE(ClosetBackground, m_background)
    MK_CLOSET_SPRITE(ClosetFace, m_face)
    MK_CLOSET_SPRITE(ClosetNeckles, m_neckles)
    MK_CLOSET_SPRITE(ClosetHair, m_hair)
    MK_CLOSET_SPRITE(ClosetPaint, m_paint)
    MK_CLOSET_SPRITE(ClosetShirt, m_shirt)
    MK_CLOSET_SPRITE(ClosetEarRings, m_earRings)
    MK_CLOSET_SPRITE(ClosetHat, m_hat)
    MK_CLOSET_SPRITE(ClosetShoes, m_shoes)
    MK_CLOSET_SPRITE(ClosetPurse, m_purse)
    MK_CLOSET_SPRITE(ClosetGlass, m_glass)
    MK_CLOSET_SPRITE(HorizontalShelfImage, m_horizontalShelfImage)
    MK_CLOSET_SPRITE(VerticalShelfImage, m_verticalShelfImage)
    MK_CLOSET_SPRITE(LoadingBackGround, m_loadingBackground)
    MK_CLOSET_SPRITE(ClosetFram, m_frame)
#undef MK_CLOSET_SPRITE

    // The made-up face from the make-up screen, when the closet shows one.
    mk::Sprite* getFacePicture() const {
        return m_facePicture.get();
    }

    bool isReady() const {
        return m_ready;
    }
    int getPage() const {
        return m_page;
    }
    int getCurrentCategory() const {
        return m_currentCategory;
    }
    int getItemCount() const {
        return m_itemCount;
    }
    const std::string& getThumbnailPrefix() const {
        return m_thumbPrefix;
    }
    bool isItemShelfCreated() const {
        return m_itemShelfCreated;
    }
    mk::TableView* getItemShelf() const {
        return m_itemShelf.get();
    }
    mk::TableView* getCategoryShelf() const {
        return m_categoryShelf.get();
    }
    mk::Menu* getTopMenu() const {
        return m_topMenu.get();
    }
    mk::MenuItemSprite* getLeftArrow() const {
        return m_leftArrow.get();
    }
    mk::MenuItemSprite* getRightArrow() const {
        return m_rightArrow.get();
    }
    // Hit size k: width of category cell k (k < 7), height of cell k - 7.
    float hitSize(unsigned k) const;

protected:
    dressUp() = default;
    ~dressUp() override;

private:
    mk::Sprite* addLayerPicture(const std::string& file, int depth, float x, float y);
    void buildFigure(bool withFacePicture);
    bool addFacePicture();
    mk::MenuItemSprite* makeButton(const char* normal, const char* selected,
                                   void (dressUp::*action)(mk::Ref*));
    void turnPage(int toPage);
    // The category open on the item shelf, or null while none is.
    const closet::Category* currentCategoryRow() const;
    mk::Sprite* layerFor(closet::Layer layer, int item) const;
    // Leaves for another screen's scene (when that screen exists).
    void leaveFor(mk::Scene* (*makeScene)(), const char* sound);
    // Lets go of every member so that nothing of this closet outlives it on
    // the scene stack; the layer hears no input afterwards.
    void retire();

    float m_w = 0;
    float m_h = 0;
    mk::RefPtr<helping> m_helping;
    bool m_ready = true;
    int m_page = 1;
    int m_currentCategory = kNoCategory;
    int m_itemCount = 0;
    std::string m_thumbPrefix;
    bool m_itemShelfCreated = false;
    bool m_retired = false;

    mk::RefPtr<mk::TableView> m_itemShelf;
    mk::RefPtr<mk::TableView> m_categoryShelf;
    std::vector<mk::RefPtr<mk::Float>> m_hitSizes;

    mk::RefPtr<mk::Sprite> m_background;
    mk::RefPtr<mk::Sprite> m_facePicture;
    mk::RefPtr<mk::Sprite> m_face;
    mk::RefPtr<mk::Sprite> m_neckles;
    mk::RefPtr<mk::Sprite> m_hair;
    mk::RefPtr<mk::Sprite> m_paint;
    mk::RefPtr<mk::Sprite> m_shirt;
    mk::RefPtr<mk::Sprite> m_earRings;
    mk::RefPtr<mk::Sprite> m_hat;
    mk::RefPtr<mk::Sprite> m_shoes;
    mk::RefPtr<mk::Sprite> m_purse;
    mk::RefPtr<mk::Sprite> m_glass;
    mk::RefPtr<mk::Sprite> m_horizontalShelfImage;
    mk::RefPtr<mk::Sprite> m_verticalShelfImage;
    mk::RefPtr<mk::Sprite> m_loadingBackground;
    mk::RefPtr<mk::Sprite> m_frame;

    mk::RefPtr<mk::Menu> m_topMenu;
    mk::RefPtr<mk::MenuItemSprite> m_leftArrow;
    mk::RefPtr<mk::MenuItemSprite> m_rightArrow;
};
