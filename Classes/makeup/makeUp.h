#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "makeup/BaseStack.h"
#include "makeup/MakeUpCatalogue.h"

#include <array>
#include <string>
#include <vector>

namespace mk {
class Layer;
class Menu;
class MenuItemSprite;
class Scene;
} // namespace mk
class CCMask;
class helping;

// The make-up screen: one face in a vanity mirror, a shelf of tools along the
// bottom paged with two arrows, a shelf of variants on the right and a column
// of buttons on the left. The player takes a tool and rubs it over the face;
// the colour shows only where the finger passed.
class makeUp : public mk::InputLayer, public mk::TableViewDataSource, public mk::TableViewDelegate {
public:
    using Category = makeup::Category;
    using Cosmetic = makeup::Cosmetic;

    static constexpr int kSoundItemTag = 10;
    static constexpr int kCellPictureTag = 40;
    static constexpr int kLayerCount = 5;

    static mk::Scene* scene();
    static makeUp* create();
    bool init() override;
    void onExit() override;

    // Whether finished results are baked into one picture (on) or kept as
    // one picture each, stacked as they come (off). The screen looks the same
    // either way. Read when a screen is built.
    static void setBakingResults(bool bake);
    // Whether the stamps of one touch-moved event are rubbed in one pass (on)
    // or one pass each (off); the same pixels either way.
    static void setStampsInOnePass(bool onePass);

    // --- building ---
    void createGameScreen();
    void createButtonsOnScreens();
    void creatTemporaryIamgesOfLipsAndBlushon();
    void initialAnimation();
    void reverseInitialAnimation();
    void enableTouchOfScreen();
    void enableMainTouch();

    // --- shelves ---
    unsigned int numberOfCellsInTableView(mk::TableView* table) override;
    mk::Size cellSizeForTable(mk::TableView* table) override;
    mk::Size tableCellSizeForIndex(mk::TableView* table, unsigned int idx) override;
    bool hasFixedCellSize(mk::TableView* table) override;
    mk::TableViewCell* tableCellAtIndex(mk::TableView* table, unsigned int idx) override;
    void tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) override;
    void openVerticalShelf(Category category);
    void rightButtonCick(mk::Ref* sender);
    void leftButtonCick(mk::Ref* sender);
    void TimeDisplay(float dt);

    // --- tools by touch ---
    void ccTouchesBegan(const mk::TouchSet& touches) override;
    void ccTouchesMoved(const mk::TouchSet& touches) override;
    void ccTouchesEnded(const mk::TouchSet& touches) override;
    void ccTouchesCancelled(const mk::TouchSet& touches) override;
    void setLipsIamgesToMove(int lipstick, int cap, mk::Sprite* tool);
    void setMsakaraIamgesToMove(int cell);
    void bounceSprite(int cell);
    void rotatesprite(mk::Node* cell, float angle);
    void setCellToOldPoositon(mk::Node* node);
    void showOldIamgesAfterAnimation();
    int loopIteration(mk::Vec2 point, int previousX, int previousY) const;

    // --- commands ---
    void keyBackClicked() override;
    void backMenuButtonClick(mk::Ref* sender);
    void spaScreenButtonCLick(mk::Ref* sender);
    void closetScreenButtonCLick(mk::Ref* sender);
    void redoButtonCLick(mk::Ref* sender);
    void soundButtonCLick(mk::Ref* sender);
    void saveButtonCLick(mk::Ref* sender);

    // --- cosmetics ---
    void chngeImageOfSprite(mk::Sprite* sprite, const char* prefix, int n);
    void changeMaskingIamgeForEyeShade(int n);
    void changeMaskingIamgeForEyeLiner(int n);
    void changeMaskingIamgeForBlushon(int cell);
    void changeMaskingIamgeForLipStick(int cell);
    void changeMaskingIamgeForMaskara(int cell);
    void FistTimeEyeShade(const std::string& file);
    void FistTimeBluhson(const std::string& file);
    void FistTimeLipStick(const std::string& file);
    void FistTimeEyeLiner(const std::string& file);
    void FistTimeMaskara(const std::string& file);
    void tranferOFimages(mk::Node* from, mk::Node* to);
    void getLastMaksedImage(CCMask* mask, mk::Node* layer);
    void finishEyeLiner();
    void finishMaskara();

    // --- what tests and benchmarks look at ---
    bool isReady() const { return m_ready; }
    bool isMainTouchOn() const { return m_mainTouch; }
    int getShelfPage() const { return m_page; }
    Category getVerticalCategory() const { return m_category; }
    Cosmetic getActiveCosmetic() const { return m_active; }
    bool isToolHeld() const { return m_toolHeld; }
    mk::TableView* getHorizontalShelf() const { return m_horizontalShelf; }
    mk::TableView* getVerticalShelf() const { return m_verticalShelf; }
    mk::Menu* getTopMenu() const { return m_menu; }
    mk::MenuItemSprite* getLeftArrow() const { return m_leftArrow; }
    mk::MenuItemSprite* getRightArrow() const { return m_rightArrow; }
    mk::Layer* getDrawingLayer(int n) const; // 1-5
    // 1-5 for the layer holding the face and its results.
    int baseStackLayer() const;
    const BaseStack& getBaseStack() const { return m_stack; }
    CCMask* maskOf(Cosmetic cosmetic) const;
    const std::vector<mk::RefPtr<mk::Float>>& hitSizes() const { return m_hitSizes; }
    mk::Sprite* getLipstickTool(int m) const; // 1-16
    mk::Sprite* getBlushTool(int k) const;    // 1-4
    // The origin of cell i's hit area on the current page.
    mk::Vec2 hitOrigin(int cell) const;

    mk::Sprite* getBackground() const { return m_background.get(); }
    void setBackground(mk::Sprite* s) { m_background = s; }
    mk::Sprite* getFace() const { return m_face.get(); }
    void setFace(mk::Sprite* s) { m_face = s; }
    mk::Sprite* getEyeLiner() const { return m_eyeLiner.get(); }
    void setEyeLiner(mk::Sprite* s) { m_eyeLiner = s; }
    mk::Sprite* getEye() const { return m_eye.get(); }
    void setEye(mk::Sprite* s) { m_eye = s; }
    mk::Sprite* getMaskara() const { return m_maskara.get(); }
    void setMaskara(mk::Sprite* s) { m_maskara = s; }
    mk::Sprite* getEyeBrow() const { return m_eyeBrow.get(); }
    void setEyeBrow(mk::Sprite* s) { m_eyeBrow = s; }
    mk::Sprite* getHair() const { return m_hair.get(); }
    void setHair(mk::Sprite* s) { m_hair = s; }
    mk::Sprite* getHorizontalShelfImage() const { return m_horizontalShelfImage.get(); }
    void setHorizontalShelfImage(mk::Sprite* s) { m_horizontalShelfImage = s; }
    mk::Sprite* getVerticalShelfImage() const { return m_verticalShelfImage.get(); }
    void setVerticalShelfImage(mk::Sprite* s) { m_verticalShelfImage = s; }
    mk::Sprite* getmakeUpFram() const { return m_frame.get(); }
    void setmakeUpFram(mk::Sprite* s) { m_frame = s; }

protected:
    makeUp() = default;
    ~makeUp() override;

private:
    struct Paint {
        mk::RefPtr<CCMask> mask;
        mk::RefPtr<mk::Sprite> colour;
        mk::RefPtr<mk::Sprite> brush;
    };

    mk::Sprite* addSprite(mk::Node* parent, const std::string& file, int depth, float x, float y);
    mk::MenuItemSprite* addButton(const char* normal, const char* selected,
                                  void (makeUp::*action)(mk::Ref*));
    mk::Layer* layerOf(Cosmetic cosmetic) const;
    Paint& paintOf(Cosmetic cosmetic) { return m_paint[static_cast<int>(cosmetic)]; }
    bool commandsReady() const { return m_ready; }

    // Touch helpers.
    bool hits(int cell, float x, float y) const;
    void takeCell(int cell);
    void takeBlush(int k);
    void touchBeganAt(float x, float y);
    void paintAlong(const std::vector<mk::Vec2>& stamps);
    void touchEnded();
    const mk::Touch* heldTouch(const mk::TouchSet& touches) const;
    void restoreAfter(float seconds, void (makeUp::*step)());
    void setCellPicture(int cell, const std::string& file);
    mk::Node* heldCell() const;

    // Layering helpers.
    bool repeatedChoice(Cosmetic cosmetic, int& remembered, int value);
    void newColourSprite(Cosmetic cosmetic, const std::string& file);
    void addColourSprite(Cosmetic cosmetic);
    void finishOthersInto(Cosmetic was, mk::Node* layer);
    void dropMask(Cosmetic cosmetic);
    // Removes a layer's children, except the face stack if it is there.
    void clearLayer(mk::Node* layer);
    void createMask(Cosmetic cosmetic);
    void startMask(Cosmetic cosmetic);
    void finishInto(Cosmetic cosmetic, mk::Node* layer);
    void stackInto(Cosmetic cosmetic);
    void moveNodeTo(mk::Node* node, mk::Node* parent, int depth);
    void releaseTargets();
    void forgetBakedResult();

    void leaveTo(mk::Scene* next);
    void writeFacePicture();

    float m_w = 0;
    float m_h = 0;
    mk::RefPtr<mk::Sprite> m_background, m_face, m_eye, m_eyeBrow, m_hair, m_eyeLiner, m_maskara;
    mk::RefPtr<mk::Sprite> m_horizontalShelfImage, m_verticalShelfImage, m_frame;
    // Children of the screen, which keeps them alive.
    mk::TableView* m_horizontalShelf = nullptr;
    mk::TableView* m_verticalShelf = nullptr;
    mk::Menu* m_menu = nullptr;
    mk::MenuItemSprite* m_leftArrow = nullptr;
    mk::MenuItemSprite* m_rightArrow = nullptr;
    std::array<mk::Layer*, kLayerCount> m_layers{};
    std::array<mk::RefPtr<mk::Sprite>, 4> m_blushTools;
    std::array<mk::RefPtr<mk::Sprite>, 16> m_lipstickTools;
    std::vector<mk::RefPtr<mk::Float>> m_hitSizes;
    mk::RefPtr<helping> m_helping;

    bool m_ready = false;
    // Off while a tool glides home or a box bounces: no new touch is taken.
    bool m_mainTouch = true;
    int m_page = 1;
    Category m_category = Category::none;
    int m_verticalCount = 0;
    std::string m_verticalPrefix;
    int m_skinTone = 1;

    // The tool in the hand.
    Cosmetic m_active = Cosmetic::none;
    bool m_toolHeld = false;
    mk::Vec2 m_home;
    mk::Vec2 m_toolSize;
    int m_selectedCell = -1; // the held shelf cell, looked up by index when used
    mk::RefPtr<mk::Sprite> m_movingTool;
    bool m_blushInHand = false;
    int m_blushNumber = 0;
    bool m_lipstickInHand = false;
    int m_lipstickNumber = 0;
    bool m_mascaraTilt = false;
    int m_prevX = 0;
    int m_prevY = 0;
    int m_touchId = -1; // the finger being followed

    // Cosmetics.
    bool m_firstCosmetic = false;
    bool m_eyelinerInProgress = false;
    bool m_mascaraInProgress = false;
    std::array<Paint, 6> m_paint;
    BaseStack m_stack;
    mk::RefPtr<mk::Sprite> m_lastFlattened;
    int m_eyelinerChoice = 1; // 1-6
    int m_mascaraChoice = 1;  // 1-7
    int m_lastColourCode = 0;
    int m_lastBlush = 0;
    int m_lastEyeShade = 0;
    bool m_covered = false;
};
