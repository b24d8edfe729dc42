#pragma once

#include "closet/ClosetCatalog.h"
#include "closet/ClosetCategoryShelf.h"
#include "closet/ClosetItemShelf.h"
#include "closet/ClosetOutfit.h"
#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "shell/ButtonColumn.h"
#include "shell/ScreenCommands.h"
#include "shell/ScreenExit.h"
#include "shell/ScreenGate.h"

#include <span>
#include <string>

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
    static constexpr int kNoCategory = closet::kNoCategory;
    static constexpr int kSoundItemTag = ButtonColumn::kSoundTag;
    // Seconds after entry at which the shoes open; pause after paging.
    static constexpr float kOpenShoesDelay = 2.6f;
    static constexpr float kPagingPause = 0.6f;
    // Tag of the deferred opening of the shoes.
    static constexpr int kOpenShoesTag = 2600;

    static mk::Scene* scene();
    static dressUp* create();
    bool init() override;

    // The button column: the arrows, then the buttons from top to bottom,
    // except that save comes before redo.
    static std::span<const ColumnButton<dressUp>> buttonTable();
    const ButtonColumn& buttonColumn() const { return m_column; }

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

    // Commands: each runs from the screen's record of its ways out.
    static const CommandRecord<dressUp>& commandRecord();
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

    // The room, the figure, its garment layers and the shelves' pictures.
#define MK_CLOSET_SPRITE(Name, Held)                                                               \
    virtual mk::Sprite* get##Name() const {                                                        \
        return m_outfit.sprite(closet::Slot::Held);                                                \
    }                                                                                              \
    virtual void set##Name(mk::Sprite* sprite) {                                                   \
        m_outfit.setSprite(closet::Slot::Held, sprite);                                            \
    }
    MK_CLOSET_SPRITE(ClosetBackground, Background)
    MK_CLOSET_SPRITE(ClosetFace, Face)
    MK_CLOSET_SPRITE(ClosetNeckles, Neckles)
    MK_CLOSET_SPRITE(ClosetHair, Hair)
    MK_CLOSET_SPRITE(ClosetPaint, Paint)
    MK_CLOSET_SPRITE(ClosetShirt, Shirt)
    MK_CLOSET_SPRITE(ClosetEarRings, EarRings)
    MK_CLOSET_SPRITE(ClosetHat, Hat)
    MK_CLOSET_SPRITE(ClosetShoes, Shoes)
    MK_CLOSET_SPRITE(ClosetPurse, Purse)
    MK_CLOSET_SPRITE(ClosetGlass, Glass)
    virtual mk::Sprite* getHorizontalShelfImage() const {
        return m_categories.shelfImage();
    }
    virtual void setHorizontalShelfImage(mk::Sprite* sprite) {
        m_categories.setShelfImage(sprite);
    }
    virtual mk::Sprite* getVerticalShelfImage() const {
        return m_items.shelfImage();
    }
    virtual void setVerticalShelfImage(mk::Sprite* sprite) {
        m_items.setShelfImage(sprite);
    }
    MK_CLOSET_SPRITE(LoadingBackGround, LoadingBackground)
    virtual mk::Sprite* getClosetFram() const {
        return m_column.frame();
    }
    virtual void setClosetFram(mk::Sprite* sprite) {
        m_column.setFrame(sprite);
    }
#undef MK_CLOSET_SPRITE

    // The made-up face from the make-up screen, when the closet shows one.
    mk::Sprite* getFacePicture() const {
        return m_outfit.facePicture();
    }

    bool isReady() const {
        return m_gate.ready();
    }
    int getPage() const {
        return m_categories.page();
    }
    int getCurrentCategory() const {
        return m_items.currentCategory();
    }
    int getItemCount() const {
        return m_items.itemCount();
    }
    const std::string& getThumbnailPrefix() const {
        return m_items.thumbnailPrefix();
    }
    bool isItemShelfCreated() const {
        return m_items.created();
    }
    mk::TableView* getItemShelf() const {
        return m_items.table();
    }
    mk::TableView* getCategoryShelf() const {
        return m_categories.table();
    }
    mk::Menu* getTopMenu() const {
        return m_column.menu();
    }
    mk::MenuItemSprite* getLeftArrow() const {
        return m_column.item(ButtonRole::LeftArrow);
    }
    mk::MenuItemSprite* getRightArrow() const {
        return m_column.item(ButtonRole::RightArrow);
    }
    // Hit size k: width of category cell k (k < 7), height of cell k - 7.
    float hitSize(unsigned k) const {
        return m_categories.hitSize(k);
    }

protected:
    dressUp() = default;
    ~dressUp() override;

private:
    bool addFacePicture();
    // The closet stands from its making until it lets go at redo.
    bool standing() const {
        return m_categories.table() != nullptr;
    }
    void turnPage(int toPage);
    void command(Command c);
    void handFaceToFreshCopy();
    // Empties every component, so that nothing of this closet outlives it on the
    // scene stack; the layer hears no input afterwards.
    void letGo();

    float m_w = 0;
    float m_h = 0;
    mk::RefPtr<helping> m_helping;
    ScreenGate m_gate;
    ButtonColumn m_column;
    closet::ClosetCategoryShelf m_categories;
    closet::ClosetItemShelf m_items;
    closet::ClosetOutfit m_outfit;
    ScreenExit m_exit{"Closet Screen"};
    // The made-up face from the make-up screen, when the closet shows one.
};
