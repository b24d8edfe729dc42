#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "shell/ButtonColumn.h"
#include "shell/ScreenCommands.h"
#include "shell/ScreenExit.h"
#include "shell/ScreenGate.h"
#include "shell/helping.h"
#include "spa/SpaCucumbers.h"
#include "spa/SpaErasers.h"
#include "spa/SpaHand.h"
#include "spa/SpaPictures.h"
#include "spa/SpaShelfLayout.h"
#include "spa/SpaToolShelf.h"
#include "spa/SpaWashes.h"

#include <span>

namespace mk {
class Array;
class Menu;
class MenuItem;
class MenuItemSprite;
class RenderTexture;
class Scene;
} // namespace mk
class CCMask;
class CCMaskSpa;

// The spa: a dirty face to wash, cream, rinse and treat with tools carried from
// a four-page shelf along the bottom, cucumber slices for the eyes and a
// column of buttons to the other screens.
//
// The screen is a face over its parts: the gate (ready, touches, leaving),
// the button column, the tool shelf, the tool in the hand, the pictures, the
// washes, the erasers, the cucumber slices and the exit. Its operations
// forward to them; the touch handlers tie them together.
//
// One finger drives one tool: the touch that took it is followed until it
// lifts (or is cancelled); other fingers are ignored meanwhile. While a tool
// hops or glides home the screen refuses new touches, but the held touch's
// moves and lift still arrive, and what switches touches back on runs on the
// screen itself, so a cell scrolled away cannot strand it.
class HelloWorld : public mk::InputLayer,
                   public mk::TableViewDataSource,
                   public mk::TableViewDelegate {
public:
    static constexpr int kSoundItemTag = ButtonColumn::kSoundTag;
    // The picture of a shelf cell, and the shower's spray on its cell.
    static constexpr int kCellPictureTag = SpaToolShelf::kPictureTag;
    static constexpr int kSprayTag = SpaHand::kSprayTag;

    static mk::Scene* scene();
    static HelloWorld* create();
    bool init() override;

    // Kept for the screen's users; the screen itself holds both pictures.
    virtual mk::Sprite* getBackground() const { return m_pictures.background(); }
    virtual void setBackground(mk::Sprite* sprite) { m_pictures.setBackground(sprite); }
    virtual mk::Sprite* getSpaFram() const { return m_column.frame(); }
    virtual void setSpaFram(mk::Sprite* sprite) { m_column.setFrame(sprite); }

    // Building.
    void creatScene();
    void createEyeBrowImages();
    void createButtonsOnScreens();
    void initialAnimation();
    void reverseInitialAnimation();
    void enableTouchOfScreen();
    void enableMainTouch();

    // The button column: its buttons, where they sit and what they call.
    static std::span<const ColumnButton<HelloWorld>> buttonTable();
    const ButtonColumn& buttonColumn() const { return m_column; }

    // The shelf.
    unsigned int numberOfCellsInTableView(mk::TableView* table) override;
    mk::Size cellSizeForTable(mk::TableView* table) override;
    mk::Size tableCellSizeForIndex(mk::TableView* table, unsigned int idx) override;
    bool hasFixedCellSize(mk::TableView* table) override;
    mk::TableViewCell* tableCellAtIndex(mk::TableView* table, unsigned int idx) override;
    void tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) override;
    void tableCellHighlight(mk::TableView* table, mk::TableViewCell* cell) override;
    void tableCellUnhighlight(mk::TableView* table, mk::TableViewCell* cell) override;
    void scrollViewDidScroll(mk::ScrollView* view) override;
    void scrollViewDidZoom(mk::ScrollView* view) override;

    void bounceSprite(mk::TableViewCell* cell);
    void setCellToOldPoositon(mk::TableViewCell* cell);
    void rotatesprite(mk::TableViewCell* cell, float degrees);
    void leftButtonCick(mk::Ref* sender);
    void rightButtonCick(mk::Ref* sender);
    void TimeDisplay(float elapsed);

    // Treatments.
    void ccTouchesBegan(const mk::TouchSet& touches) override;
    void ccTouchesMoved(const mk::TouchSet& touches) override;
    void ccTouchesEnded(const mk::TouchSet& touches) override;
    void ccTouchesCancelled(const mk::TouchSet& touches) override;
    void washFaceFunction(const char* picture);
    void changeToPimpleImage(const char* picture);
    void changeToBlackHeadImage(const char* picture);
    void getLastMaksedImage(CCMask* compositor, mk::Layer* layer);
    int loopIteration(mk::Vec2 point, int lastX, int lastY) const;
    void moveDownSprite(mk::Sprite* hair, float unused);
    void changeImageOfSprite(mk::Sprite* sprite, const char* picture);
    void changeImageOfSpriteToOldState(float elapsed);

    // Cucumber slices.
    void setCucumberToOldPosition(mk::Ref* sender);
    void dropTopCucumber(mk::MenuItem* item);
    void aftetanuimation(mk::Node* item);
    void showBelowCucmberImage();
    void changeImageOfCucumber(mk::TableViewCell* cell, const char* picture);

    // Commands: each runs from the screen's record of its ways out.
    static const CommandRecord<HelloWorld>& commandRecord();
    void keyBackClicked() override;
    void backMenuButtonClick(mk::Ref* sender);
    void beautyScreenButtonClick(mk::Ref* sender);
    void closetImageButtonCLick(mk::Ref* sender);
    void soundButtonCLick(mk::Ref* sender);
    void resetButtonCLick(mk::Ref* sender);
    void saveButtonCLick(mk::Ref* sender);

    // What tests and tools look at.
    int getPage() const { return m_shelf.page(); }
    bool isReady() const { return m_gate.ready(); }
    bool isTouchOn() const { return m_gate.touchOn(); }
    mk::TableView* getShelf() const { return m_shelf.table(); }
    mk::Layer* getFaceLayer() const { return m_pictures.faceLayer(); }
    mk::Menu* getButtonMenu() const { return m_column.menu(); }
    mk::Menu* getCucumberMenu() const { return m_cucumbers.menu(); }
    mk::MenuItemSprite* getEyeCucumber(int eye) const { return m_cucumbers.item(eye); }
    mk::Sprite* getHair(int i) const { return m_pictures.hair(i); }
    mk::Sprite* getDirtyFace() const { return m_pictures.dirtyFace(); }
    mk::Array* getHitSizes() const { return m_shelf.hitSizes(); }
    mk::TableViewCell* getCarriedCell() const { return m_hand.cell(); }
    spa::Tool getCarriedTool() const { return m_hand.tool(); }
    CCMask* getWashCompositor() const { return m_washes.compositor(); }
    // The folded picture of the page's earlier washes, or null.
    mk::RenderTexture* getEarlierWashes() const { return m_washes.earlier(); }
    CCMaskSpa* getPimpleCompositor() const { return m_erasers.compositor(SpaErasers::Pimples); }
    CCMaskSpa* getBlackheadCompositor() const {
        return m_erasers.compositor(SpaErasers::Blackheads);
    }

    // Off keeps every earlier wash compositor on the screen instead of folding
    // them (the way to measure what the folding saves). On by default.
    static void setFoldsEarlierWashes(bool fold) { SpaWashes::setFoldsEarlierWashes(fold); }
    static bool foldsEarlierWashes() { return SpaWashes::foldsEarlierWashes(); }

protected:
    HelloWorld() = default;
    ~HelloWorld() override;

private:
    // Touches: what taking, carrying and letting go of a tool does.
    bool takeTool(mk::Vec2 p);
    // A finger's point held to the window: one far outside it carries the
    // tool to the edge, in as few steps as a finger at the edge.
    mk::Vec2 inWindow(mk::Vec2 p) const;
    bool takeCucumber(unsigned cell, mk::Vec2 p);
    void takeCell(unsigned cell);
    void washWith(const char* picture, int id);
    void placeCarriedTool(mk::Vec2 q, mk::Vec2 finger);
    void rubAt(mk::Vec2 q);
    void catchHair();
    void letGoOfTool();
    void endCarry();
    void putToolDown();
    void dropSlices();

    // Paging.
    void turnPage(int step);
    void resetFaceLayer();
    void leavePageGoingRight();
    void leavePageGoingLeft();

    // Commands.
    void command(Command c);
    void closetWithoutFace();
    void withoutOpeningSweep();
    void letGoOfParts();

    float m_w = 0;
    float m_h = 0;
    ScreenGate m_gate;
    ButtonColumn m_column;
    SpaToolShelf m_shelf;
    SpaHand m_hand;
    SpaPictures m_pictures;
    SpaWashes m_washes;
    SpaErasers m_erasers;
    SpaCucumbers m_cucumbers;
    ScreenExit m_exit{"Spa  Screen"};
    // Plays the sounds and makes the hit tests.
    mk::RefPtr<helping> m_helping;
};
