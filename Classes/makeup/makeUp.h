#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/input/InputLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "makeup/BaseStack.h"
#include "makeup/MakeUpCatalogue.h"
#include "makeup/MakeUpCosmetics.h"
#include "makeup/MakeUpFace.h"
#include "makeup/MakeUpHand.h"
#include "makeup/MakeUpToolShelf.h"
#include "makeup/MakeUpVariantShelf.h"
#include "shell/ButtonColumn.h"
#include "shell/ScreenCommands.h"
#include "shell/ScreenExit.h"
#include "shell/ScreenGate.h"

#include <span>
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
//
// The screen is a face over its parts: the gate (ready, touches, leaving),
// the button column, the tool shelf and the variant shelf, the hand that
// carries a tool, the girl's pictures, the cosmetics on her face and the
// exit. Its operations forward to them.
class makeUp : public mk::InputLayer, public mk::TableViewDataSource, public mk::TableViewDelegate {
public:
    using Category = makeup::Category;
    using Cosmetic = makeup::Cosmetic;

    static constexpr int kSoundItemTag = ButtonColumn::kSoundTag;
    static constexpr int kCellPictureTag = MakeUpToolShelf::kCellPictureTag;
    static constexpr int kLayerCount = MakeUpCosmetics::kLayerCount;

    static mk::Scene* scene();
    static makeUp* create();
    bool init() override;

    // Whether finished results are baked into one picture (on) or kept as
    // one picture each, stacked as they come (off). The screen looks the same
    // either way. Read when a screen is built.
    static void setBakingResults(bool bake);
    // Whether the stamps of one touch-moved event are rubbed in one pass (on)
    // or one pass each (off); the same pixels either way.
    static void setStampsInOnePass(bool onePass);

    // The button column: its buttons by role, where they sit and what they do.
    static std::span<const ColumnButton<makeUp>> buttonTable();
    const ButtonColumn& buttonColumn() const { return m_column; }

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

    // --- commands: each runs from the screen's record of its ways out ---
    static const CommandRecord<makeUp>& commandRecord();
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

    // --- her skin ---
    // A tap on skin tone n of the variant shelf: the shelf's choice sound, then
    // setSkinTone(n).
    void chooseSkinTone(int n);
    // Her skin becomes tone n (1-4) at once, without a sound: the face, neck,
    // ears and shoulders, and under what she wears; stored in "face_skin" for
    // the other screens. Blush and eye shade chosen from then on use the
    // tone's pictures. Any other n is logged and changes nothing.
    void setSkinTone(int n);
    int skinTone() const { return m_cosmetics.skinTone(); }

    // --- what tests and benchmarks look at ---
    bool isReady() const { return m_gate.ready(); }
    bool isMainTouchOn() const { return m_gate.touchOn(); }
    int getShelfPage() const { return m_tools.page(); }
    Category getVerticalCategory() const { return m_variants.category(); }
    Cosmetic getActiveCosmetic() const { return m_cosmetics.active(); }
    bool isToolHeld() const { return m_hand.toolHeld(); }
    mk::TableView* getHorizontalShelf() const { return m_tools.table(); }
    mk::TableView* getVerticalShelf() const { return m_variants.table(); }
    mk::Menu* getTopMenu() const { return m_column.menu(); }
    mk::MenuItemSprite* getLeftArrow() const { return m_column.item(ButtonRole::LeftArrow); }
    mk::MenuItemSprite* getRightArrow() const { return m_column.item(ButtonRole::RightArrow); }
    mk::Layer* getDrawingLayer(int n) const { return m_cosmetics.layer(n); } // 1-5
    // 1-5 for the layer holding the face and its results.
    int baseStackLayer() const { return m_cosmetics.stackLayerNumber(); }
    const BaseStack& getBaseStack() const { return m_cosmetics.stack(); }
    CCMask* maskOf(Cosmetic cosmetic) const { return m_cosmetics.maskOf(cosmetic); }
    const std::vector<mk::RefPtr<mk::Float>>& hitSizes() const { return m_tools.hitSizes(); }
    mk::Sprite* getLipstickTool(int m) const { return m_hand.lipstickTool(m); } // 1-16
    mk::Sprite* getBlushTool(int k) const { return m_hand.blushTool(k); }       // 1-4
    // The origin of cell i's hit area on the current page.
    mk::Vec2 hitOrigin(int cell) const { return m_tools.hitOrigin(cell); }

    mk::Sprite* getBackground() const { return m_face.background(); }
    void setBackground(mk::Sprite* s) { m_face.setBackground(s); }
    mk::Sprite* getFace() const { return m_face.face(); }
    void setFace(mk::Sprite* s) { m_face.setFace(s); }
    mk::Sprite* getEyeLiner() const { return m_face.eyeLiner(); }
    void setEyeLiner(mk::Sprite* s) { m_face.setEyeLiner(s); }
    mk::Sprite* getEye() const { return m_face.eye(); }
    void setEye(mk::Sprite* s) { m_face.setEye(s); }
    mk::Sprite* getMaskara() const { return m_face.maskara(); }
    void setMaskara(mk::Sprite* s) { m_face.setMaskara(s); }
    mk::Sprite* getEyeBrow() const { return m_face.eyeBrow(); }
    void setEyeBrow(mk::Sprite* s) { m_face.setEyeBrow(s); }
    mk::Sprite* getHair() const { return m_face.hair(); }
    void setHair(mk::Sprite* s) { m_face.setHair(s); }
    mk::Sprite* getHorizontalShelfImage() const { return m_tools.image(); }
    void setHorizontalShelfImage(mk::Sprite* s) { m_tools.setImage(s); }
    mk::Sprite* getVerticalShelfImage() const { return m_variants.image(); }
    void setVerticalShelfImage(mk::Sprite* s) { m_variants.setImage(s); }
    mk::Sprite* getmakeUpFram() const { return m_column.frame(); }
    void setmakeUpFram(mk::Sprite* s) { m_column.setFrame(s); }

protected:
    makeUp() = default;
    ~makeUp() override;

private:
    // Touch steps.
    bool hits(int cell, float x, float y) const;
    void takeCell(int cell);
    void takeBlush(int k);
    void touchBeganAt(float x, float y);
    void paintAlong(const std::vector<mk::Vec2>& stamps);
    void touchEnded();
    mk::Node* heldCell() const;
    mk::Vec2 inWindow(mk::Vec2 at) const;

    void command(Command c);
    // The face picture written and offered to the closet on the way there.
    void faceForCloset();
    // Everything the screen holds goes (a fresh copy takes its place).
    void letGo();
    void writeFacePicture();

    float m_w = 0;
    float m_h = 0;
    ScreenGate m_gate;
    ButtonColumn m_column;
    MakeUpToolShelf m_tools;
    MakeUpVariantShelf m_variants;
    MakeUpHand m_hand;
    MakeUpFace m_face;
    MakeUpCosmetics m_cosmetics;
    ScreenExit m_exit{"Make Up Screen"};
    mk::RefPtr<helping> m_helping;
};
