// The spa's gameplay as the screen's touch handlers tie it together: taking
// a tool from the shelf, carrying it over the face, rubbing washes on and
// blemishes off, plucking hairs, letting go, and what a page change clears.

#include "spa/HelloWorld.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "shell/SkinTone.h"
#include "shell/Utils.h"

#include <algorithm>
#include <cmath>

using spa::Tool;

// --- touch began: taking a tool ---------------------------------------------------

void HelloWorld::ccTouchesBegan(const mk::TouchSet& touches) {
    // One finger, one tool: while a tool is held every other finger is ignored.
    if (!m_gate.ready() || !m_gate.touchOn() || m_hand.carry().held() || touches.empty()) return;
    // Just the first finger of the event is tried, even when several land together.
    mk::Touch* touch = touches.front();
    const mk::Vec2 p = touch->getLocation();
    if (takeTool(p)) m_hand.carry().follow(touch->getID());
    // The starting point is stored even when no tool was taken. The touch areas were tested with
    // the raw point, while the stroke uses the one kept inside the window.
    m_hand.carry().setLast(inWindow(p));
}

// Limits each coordinate to the window: x = -12 becomes 0, and x = m_w + 5 becomes m_w.
mk::Vec2 HelloWorld::inWindow(mk::Vec2 p) const {
    // fmax gives 0 for a point that is not a number at all.
    return {std::fmin(std::fmax(p.x, 0.0f), m_w), std::fmin(std::fmax(p.y, 0.0f), m_h)};
}

// True when a tool was taken, which tells ccTouchesBegan to follow the finger. Pages count from 1
// and the rows of kPageCells from 0, so page 3 reads row 2, cells 6 to 10. The first tool hit in
// that order wins.
bool HelloWorld::takeTool(mk::Vec2 p) {
    const int page = m_shelf.page();
    if (page < 1 || page > spa::kPageCount) return false;
    int hop = -1;
    for (int index : spa::kPageCells[page - 1]) {
        // Shorter rows are filled up with -1 at the end.
        if (index < 0) break;
        const auto cell = static_cast<unsigned>(index);
        const spa::ShelfCell& layout = spa::kShelf[cell];
        if (layout.tool == Tool::Cucumber) {
            if (takeCucumber(cell, p)) return true;
            continue;
        }
        if (!m_shelf.touches(cell, p, *m_helping)) continue;
        // On page 2 a touch on cell 4 notes cell 3 for a hop and the loop goes on; if the same
        // point also hits cell 3, the brush is taken and nothing hops.
        if (layout.tool == Tool::None) {
            // A jar: its tool hops, unless this touch takes a tool after all.
            if (hop < 0) hop = layout.hops;
            continue;
        }
        // Checked before the hand changes, since the cases below use the cell without testing it
        // for null.
        if (!m_shelf.cellAt(cell)) {
            mk::log("HelloWorld: shelf cell %u is not in view; nothing taken", cell);
            continue;
        }
        // Must come before washWith: washFaceFunction reads the tool from the hand to choose the
        // big brush for the shower.
        m_hand.setTool(layout.tool);
        switch (layout.tool) {
        case Tool::Soap:
            m_hand.setRubbing(true);
            washWith(spa::kFoamPicture, spa::kSoapId);
            takeCell(cell);
            break;
        // The spray hangs on the carried cell, so takeCell comes before attachSpray. The wash id
        // depends on the page: 2, 12 and 22 for pages 1, 2 and 3.
        case Tool::Shower:
            takeCell(cell);
            washWith(skin::picture(spa::kCleanFacePicture, skin::storedTone()).c_str(),
                     spa::showerId(page));
            m_hand.attachSpray(m_w, m_h);
            m_hand.setRubbing(true);
            break;
        case Tool::CreamBrush:
            m_hand.setRubbing(true);
            takeCell(cell);
            washWith(spa::kCreamPicture, spa::kCreamId);
            break;
        case Tool::FacialBrush:
            m_hand.setRubbing(true);
            takeCell(cell);
            washWith(spa::kFacialPicture, spa::kFacialId);
            break;
        // The tweezers do not rub; placeCarriedTool looks for a hair at each step instead.
        case Tool::Tweezers:
            rotatesprite(m_shelf.cellAt(cell), -55);
            takeCell(cell);
            m_hand.setRubbing(false);
            break;
        // These two work through an eraser rather than a wash, so they ask startTreatment
        // themselves instead of going through washWith.
        case Tool::PimpleCatcher:
        case Tool::BlackheadRemover: {
            const bool pimples = layout.tool == Tool::PimpleCatcher;
            m_hand.setRubbing(true);
            if (m_hand.startTreatment(pimples ? spa::kPimplesId : spa::kBlackheadsId)) {
                if (pimples)
                    changeToPimpleImage(spa::kPimplesPicture);
                else
                    changeToBlackHeadImage(spa::kBlackheadsPicture);
            }
            takeCell(cell);
            break;
        }
        // Both were dealt with above the switch and do not get here.
        case Tool::None:
        case Tool::Cucumber:
            break;
        }
        return true;
    }
    // Reached only when no tool was taken. The cell may be null here; bounceSprite checks.
    if (hop >= 0) bounceSprite(m_shelf.cellAt(static_cast<unsigned>(hop)));
    return false;
}

void HelloWorld::takeCell(unsigned cell) {
    m_hand.take(m_shelf.cellAt(cell), cell, m_shelf.home(cell));
}

// Taking the same tool again keeps the wash and what was rubbed so far. Another id sets up a new
// wash, and SpaWashes::setUp puts the earlier ones of the page beneath it.
void HelloWorld::washWith(const char* picture, int id) {
    if (m_hand.startTreatment(id)) washFaceFunction(picture);
}

// --- touch moved: carrying and rubbing ------------------------------------------------

int HelloWorld::loopIteration(mk::Vec2 point, int lastX, int lastY) const {
    return ToolCarry::loopIteration(point, lastX, lastY);
}

void HelloWorld::ccTouchesMoved(const mk::TouchSet& touches) {
    mk::Touch* touch = m_hand.carry().heldTouch(touches);
    if (!touch || !m_hand.cell()) return;
    const mk::Vec2 p = inWindow(touch->getLocation());
    // Above 840 design units the move is dropped whole, so the tool stays where it last stood and
    // nothing is rubbed.
    if (p.y >= Utils::getHeight(840)) return;
    // One move event can give several stroke points; the tool is placed and rubs at each of them,
    // not just at the last.
    for (const mk::Vec2& q : m_hand.carry().strokeTo(p, p + m_hand.strokeOffset(m_shelf))) {
        if (!m_hand.cell()) break;
        placeCarriedTool(q, p);
        if (m_hand.rubbing()) rubAt(q);
    }
}

void HelloWorld::placeCarriedTool(mk::Vec2 q, mk::Vec2 finger) {
    // The eye is tested with the finger, not with the stroke point. A slice laid on the eye hides
    // the shelf cell, but the cell stays in the hand until the finger lifts.
    if (m_hand.tool() == Tool::Cucumber && m_cucumbers.layOnEye(finger, *m_helping))
        m_hand.cell()->setVisible(false);
    m_hand.place(q, m_shelf);
    // After place, because catchHair reads the position the cell has just been given.
    if (m_hand.tool() == Tool::Tweezers) catchHair();
}

void HelloWorld::rubAt(mk::Vec2 q) {
    const mk::Vec2 at = m_hand.brushAt(q, m_shelf);
    switch (m_hand.tool()) {
    case Tool::PimpleCatcher:
        m_erasers.rub(SpaErasers::Pimples, at);
        break;
    case Tool::BlackheadRemover:
        m_erasers.rub(SpaErasers::Blackheads, at);
        break;
    // The soap, the brushes and the shower all rub the newest wash; without one, SpaWashes::rub
    // does nothing.
    default:
        m_washes.rub(at);
        break;
    }
}

// --- the tweezers ---------------------------------------------------------------------

void HelloWorld::catchHair() {
    mk::TableViewCell* tweezers = m_hand.cell();
    mk::Float* w = m_shelf.boxedHitWidth(spa::kTweezersCell);
    mk::Float* h = m_shelf.boxedHitHeight(spa::kTweezersCell);
    if (!tweezers || !w || !h) return;
    // The cell's position is on the strip, which is scrolled left by the page shift, while the
    // hairs lie on the screen. With a shift of 2000, a cell at x 2300 stands at 300 in the window.
    const float a = tweezers->getPositionX() - m_shelf.pageShift();
    const float b = tweezers->getPositionY();
    // At least one point, however narrow the window.
    const int k = std::max(1, static_cast<int>(Utils::getWidth(30)));
    // One hair a step.
    if (mk::Sprite* hair = m_pictures.hairCaught(a, b, w, h, k, *m_helping))
        moveDownSprite(hair, 0);
}

void HelloWorld::moveDownSprite(mk::Sprite* hair, float unused) {
    (void)unused;
    if (!hair) return;
    // A null picture is allowed here: the swap is skipped and the hair still falls.
    changeImageOfSprite(m_shelf.cellPicture(spa::kTweezersCell), "spa/spa_tweezer_close.png");
    SpaPictures::fall(hair);
}

void HelloWorld::changeImageOfSprite(mk::Sprite* sprite, const char* picture) {
    if (sprite) {
        if (mk::Texture2D* texture = mk::TextureCache::instance().addImage(picture))
            sprite->setTexture(texture);
    }
    // Opens the tweezers again after 0.4 s. TimeDisplay unschedules this timer once the pause
    // after a page change is over.
    schedule(MK_SCHEDULE(HelloWorld::changeImageOfSpriteToOldState), 0.4f);
}

void HelloWorld::changeImageOfSpriteToOldState(float elapsed) {
    (void)elapsed;
    mk::Sprite* picture = m_shelf.cellPicture(spa::kTweezersCell);
    // The tweezers cell may have scrolled out of view by the time the timer fires.
    if (!picture) return;
    if (mk::Texture2D* texture =
            mk::TextureCache::instance().addImage(spa::kShelf[spa::kTweezersCell].picture))
        picture->setTexture(texture);
}

// --- touch ended: letting go ------------------------------------------------------------

void HelloWorld::ccTouchesEnded(const mk::TouchSet& touches) {
    // heldTouch gives null when the holding finger is not among these, so lifting another finger
    // leaves the tool in the hand.
    if (m_hand.carry().heldTouch(touches)) letGoOfTool();
}

void HelloWorld::ccTouchesCancelled(const mk::TouchSet& touches) {
    if (m_hand.carry().heldTouch(touches)) letGoOfTool();
}

void HelloWorld::letGoOfTool() {
    m_hand.setRubbing(false);
    // The glide needs the cell and the carry, so it starts before putToolDown empties the hand. It
    // also turns touches off until the cell is home.
    if (m_hand.cell()) setCellToOldPoositon(m_hand.cell());
    putToolDown();
}

// A page change ends any carry at once: the tool is back in its place, the
// finger that held it takes nothing more.
void HelloWorld::endCarry() {
    // Must come before putToolDown, after which the hand no longer has a cell to send back.
    m_hand.backHomeAtOnce();
    putToolDown();
}

// What holding the tool changed on its cell and in the screen goes back.
void HelloWorld::putToolDown() {
    // The shelf picture goes back on while the hand still knows its cell and tool; putDown clears
    // the hand last.
    if (m_hand.cell() && m_hand.tool() == Tool::Cucumber) {
        if (const char* shelfPicture = m_cucumbers.release())
            changeImageOfCucumber(m_hand.cell(), shelfPicture);
    }
    m_hand.putDown();
}

// --- washes and erasers ---------------------------------------------------------------

void HelloWorld::washFaceFunction(const char* picture) {
    m_hand.setRubbing(true);
    if (!m_pictures.faceLayer()) return;
    // Without a wash the next touch of the tool tries again.
    if (!m_washes.setUp(m_pictures.faceLayer(), picture, m_hand.tool() == Tool::Shower))
        m_hand.forgetTreatment();
}

void HelloWorld::getLastMaksedImage(CCMask* compositor, mk::Layer* layer) {
    m_washes.fold(compositor, layer);
}

void HelloWorld::changeToPimpleImage(const char* picture) {
    m_hand.setRubbing(true);
    if (m_erasers.made(SpaErasers::Pimples)) return; // made once a screen
    // The plain picture goes only once the eraser stands in for it; if making the eraser fails,
    // the pimples stay on show.
    if (m_erasers.make(SpaErasers::Pimples, picture)) m_pictures.dropPimples();
}

void HelloWorld::changeToBlackHeadImage(const char* picture) {
    m_hand.setRubbing(true);
    if (m_erasers.made(SpaErasers::Blackheads)) return;
    if (m_erasers.make(SpaErasers::Blackheads, picture)) m_pictures.dropBlackheads();
}

// --- leaving a page -----------------------------------------------------------------

void HelloWorld::resetFaceLayer() {
    // The compositors and the folded picture hang on the screen, not on the face layer, so
    // emptying the layer alone would leave them showing.
    m_washes.clear();
    m_pictures.resetFaceLayer();
}

// Runs before the shelf turns, so page() is still the page being left.
void HelloWorld::leavePageGoingRight() {
    endCarry();
    // Goes together with resetFaceLayer: if id 1 were still remembered after the wash was cleared,
    // taking the soap again on page 1 would set up no foam.
    m_hand.forgetTreatment();
    if (m_shelf.page() == 1) m_pictures.dropDirtyFace();
    resetFaceLayer();
    if (m_shelf.page() == 3) {
        m_cucumbers.forgetUsed();
        dropSlices();
    }
}

void HelloWorld::leavePageGoingLeft() {
    endCarry();
    // Pages 2 and 3 can leave washes behind. Page 4 has only the tweezers and the erasers, so
    // going back from it leaves the face layer as it is.
    if (m_shelf.page() == 2) resetFaceLayer();
    if (m_shelf.page() == 3) {
        m_cucumbers.forgetUsed();
        dropSlices();
        resetFaceLayer();
    }
    m_hand.forgetTreatment();
}
