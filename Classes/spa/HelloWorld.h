#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "spa/SpaShelfLayout.h"

#include <vector>

namespace mk {
class Menu;
class MenuItem;
class MenuItemSprite;
class RenderTexture;
class Scene;
} // namespace mk
class CCMask;
class CCMaskSpa;
class helping;

// The spa: a dirty face to wash, cream, rinse and treat with tools carried from
// a four-page shelf along the bottom, cucumber slices for the eyes and a
// column of buttons to the other screens.
//
// One finger drives one tool: the touch that took it is followed until it
// lifts (or is cancelled); other fingers are ignored meanwhile. While a tool
// hops or glides home the screen refuses new touches, but the held touch's
// moves and lift still arrive, and what switches touches back on runs on the
// screen itself, so a cell scrolled away cannot strand it.
//
// Washes are rubbed through CCMask compositors stacked above the face layer.
// When a new one is set up, the one before it is folded into a single picture
// of everything beneath the new one, so a page holds at most two wash targets
// however often the player switches tools; the screen looks the same.
class HelloWorld : public mk::InputLayer,
                   public mk::TableViewDataSource,
                   public mk::TableViewDelegate {
public:
    static constexpr int kSoundItemTag = 10;
    // The picture of a shelf cell, and the shower's spray on its cell.
    static constexpr int kCellPictureTag = 1;
    static constexpr int kSprayTag = 100;

    static mk::Scene* scene();
    static HelloWorld* create();
    bool init() override;

    // Kept for the screen's users; the screen itself holds both pictures.
    virtual mk::Sprite* getBackground() const { return m_background.get(); }
    virtual void setBackground(mk::Sprite* sprite) { m_background = sprite; }
    virtual mk::Sprite* getSpaFram() const { return m_spaFram.get(); }
    virtual void setSpaFram(mk::Sprite* sprite) { m_spaFram = sprite; }

    // Building.
    void creatScene();
    void createEyeBrowImages();
    void createButtonsOnScreens();
    void initialAnimation();
    void reverseInitialAnimation();
    void enableTouchOfScreen();
    void enableMainTouch();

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

    // Commands.
    void keyBackClicked() override;
    void backMenuButtonClick(mk::Ref* sender);
    void beautyScreenButtonClick(mk::Ref* sender);
    void closetImageButtonCLick(mk::Ref* sender);
    void soundButtonCLick(mk::Ref* sender);
    void resetButtonCLick(mk::Ref* sender);
    void saveButtonCLick(mk::Ref* sender);

    // What tests and tools look at.
    int getPage() const { return m_page; }
    bool isReady() const { return m_ready; }
    bool isTouchOn() const { return m_touchOn; }
    mk::TableView* getShelf() const { return m_shelf; }
    mk::Layer* getFaceLayer() const { return m_faceLayer; }
    mk::Menu* getButtonMenu() const { return m_buttonMenu; }
    mk::Menu* getCucumberMenu() const { return m_cucumberMenu; }
    mk::MenuItemSprite* getEyeCucumber(int eye) const { return m_eyeCucumbers[eye]; }
    mk::Sprite* getHair(int i) const { return m_hairs[i]; }
    mk::Sprite* getDirtyFace() const { return m_dirtyFace; }
    mk::Array* getHitSizes() const { return m_hitSizes.get(); }
    mk::TableViewCell* getCarriedCell() const { return m_carried.get(); }
    spa::Tool getCarriedTool() const { return m_tool; }
    CCMask* getWashCompositor() const { return m_washCompositor; }
    // The folded picture of the page's earlier washes, or null.
    mk::RenderTexture* getEarlierWashes() const { return m_earlierWashes.get(); }
    CCMaskSpa* getPimpleCompositor() const { return m_pimpleCompositor; }
    CCMaskSpa* getBlackheadCompositor() const { return m_blackheadCompositor; }

    // Off keeps every earlier wash compositor on the screen instead of folding
    // them (the way to measure what the folding saves). On by default.
    static void setFoldsEarlierWashes(bool fold);
    static bool foldsEarlierWashes();

protected:
    HelloWorld() = default;
    ~HelloWorld() override;

private:
    // Shelf helpers.
    float pageShift() const;
    float hitWidth(unsigned cell) const;
    float hitHeight(unsigned cell) const;
    bool touchesCell(unsigned cell, mk::Vec2 p) const;
    mk::TableViewCell* cellAt(unsigned cell) const;
    mk::Sprite* cellPicture(unsigned cell) const;
    void turnPage(int step);
    // Completions that must outlive any cell: run on the screen.
    void afterOnScreen(float seconds, void (HelloWorld::*then)());

    // Treatment helpers.
    bool takeTool(mk::Vec2 p);
    void takeCell(unsigned cell);
    void washWith(const char* picture, int id);
    void attachSpray();
    void placeCarriedTool(mk::Vec2 q, mk::Vec2 finger);
    void rubAt(mk::Vec2 q);
    void catchHair();
    void letGoOfTool();
    void endCarry();
    void putToolDown();
    mk::Touch* heldTouch(const mk::TouchSet& touches) const;
    CCMaskSpa* makeEraser(const char* picture, mk::Sprite* blemishes, mk::RefPtr<mk::Sprite>& kept);
    void resetFaceLayer();
    // The window pixels a compositor may change are all it draws.
    mk::Rect coveredPixels(const mk::Rect& box) const;
    void showWashArea(const mk::Rect& brushBox);
    void leavePageGoingRight();
    void leavePageGoingLeft();
    void releaseWashes();

    // Cucumber helpers.
    bool takeCucumber(unsigned cell, mk::Vec2 p);
    void layCucumberOnEye(mk::Vec2 p);
    void releaseCucumber();
    void resetCucumbers();
    void dropEye(int eye);
    mk::Rect eyeRect(int eye) const;
    mk::Vec2 eyeHome(int eye) const;
    bool cucumberOnAnEye(int cucumber) const;

    // Command helpers.
    bool leaveFor(mk::Scene* next);
    bool sayGoodbye(const char* sound);
    void releaseHeld();

    float m_w = 0;
    float m_h = 0;
    mk::Layer* m_faceLayer = nullptr;
    mk::RefPtr<mk::Sprite> m_background;
    mk::RefPtr<mk::Sprite> m_face;
    mk::RefPtr<mk::Sprite> m_spaFram;
    mk::Sprite* m_dirtyFace = nullptr;
    mk::Sprite* m_pimples = nullptr;
    mk::Sprite* m_blackheads = nullptr;
    mk::Sprite* m_hairs[6] = {};
    mk::Sprite* m_towel = nullptr;
    mk::Sprite* m_shelfPicture = nullptr;
    mk::MenuItemSprite* m_eyeCucumbers[2] = {};
    mk::Menu* m_cucumberMenu = nullptr;
    mk::Menu* m_buttonMenu = nullptr;
    mk::MenuItemSprite* m_leftArrow = nullptr;
    mk::MenuItemSprite* m_rightArrow = nullptr;
    mk::TableView* m_shelf = nullptr;
    mk::RefPtr<mk::Array> m_hitSizes;
    mk::RefPtr<helping> m_helping;

    int m_page = 1;
    bool m_ready = false;
    // Off while a tool hops or glides home: new touches are refused.
    bool m_touchOn = false;
    bool m_leaving = false;

    // The tool in the player's hand and the finger that holds it.
    mk::RefPtr<mk::TableViewCell> m_carried;
    int m_carriedIndex = -1;
    int m_touchId = -1;
    spa::Tool m_tool = spa::Tool::None;
    mk::Vec2 m_home;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_treatment = 0;
    bool m_rubbing = false;
    bool m_spray = false;

    mk::RefPtr<mk::Sprite> m_washPicture;
    CCMask* m_washCompositor = nullptr; // a child of the screen
    mk::Rect m_washArea;                // what it has rubbed, in window pixels
    bool m_washMadeOnPage = false;
    mk::RefPtr<mk::RenderTexture> m_earlierWashes;
    std::vector<mk::RefPtr<CCMask>> m_unfolded; // only while folding is off
    mk::RefPtr<mk::Sprite> m_pimplePicture;
    mk::RefPtr<mk::Sprite> m_blackheadPicture;
    CCMaskSpa* m_pimpleCompositor = nullptr;
    CCMaskSpa* m_blackheadCompositor = nullptr;

    // Cucumbers: which cucumber (1 or 2) lies on each eye, 0 for none.
    int m_eyeHolds[2] = {0, 0};
    bool m_cucumberUsed[2] = {false, false};
    int m_carryingCucumber = 0;
    bool m_placedThisCarry = false;
};
