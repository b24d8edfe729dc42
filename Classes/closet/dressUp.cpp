#include "closet/dressUp.h"

#include "closet/ClosetFacePicture.h"
#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <cstdio>

namespace {

// The closet its redo button pushes; a face it was handed and did not show
// is not kept for later.
mk::Scene* freshCloset() {
    // Build first, clear second: addFacePicture() reads the handed-over face while the new closet
    // is being set up. It clears the face itself when it runs, but with "show_save_picture_closet"
    // off it does not run, and the reset below is then the one that drops the texture.
    mk::Scene* fresh = dressUp::scene();
    handedOverFace().reset();
    return fresh;
}

// The column in menu order (save before redo), each button where it sits.
constexpr ColumnButton<dressUp> kColumn[] = {
    {ButtonRole::LeftArrow, "CLoset/screen_buttons/closet_left_normal.png",
     "CLoset/screen_buttons/closet_left_hover.png", 0.05f, 0.1f, &dressUp::leftButtonCick},
    {ButtonRole::RightArrow, "CLoset/screen_buttons/closet_right_normal.png",
     "CLoset/screen_buttons/closet_right_hover.png", 0.9f, 0.1f, &dressUp::rightButtonCick},
    {ButtonRole::MakeUp, "CLoset/screen_buttons/closet_make_up.png",
     "CLoset/screen_buttons/closet_make_up_hower.png", 0.1f, 0.71f, &dressUp::beautyPageButtonCick},
    {ButtonRole::Spa, "CLoset/screen_buttons/closet_spa.png",
     "CLoset/screen_buttons/closet_spa_hover.png", 0.1f, 0.635f, &dressUp::spaButtonCick},
    {ButtonRole::Back, "CLoset/screen_buttons/closet_back_button.png",
     "CLoset/screen_buttons/closet_back_button_hover.png", 0.1f, 0.56f,
     &dressUp::backMenuButtonCick},
    {ButtonRole::Sound, "CLoset/screen_buttons/closet_volume.png",
     "CLoset/screen_buttons/closet_volume_hover.png", 0.1f, 0.485f, &dressUp::soundButtonCick},
    {ButtonRole::Save, "CLoset/screen_buttons/closet_print.png",
     "CLoset/screen_buttons/closet_print_hover.png", 0.1f, 0.335f, &dressUp::SaveImageButtonCick},
    {ButtonRole::Redo, "CLoset/screen_buttons/closet_redo.png",
     "CLoset/screen_buttons/closet_redo_hover.png", 0.1f, 0.41f, &dressUp::resetButtonCick},
};
// The frame is the spa's; only the left arrow starts hidden (page 1 shows).
constexpr ColumnLook kColumnLook = {.frame = "spa/screen_buttons/spa_frame.png",
                                    .frameX = 0.1f,
                                    .frameY = 0.53f,
                                    .frameDepth = 19,
                                    .menuDepth = 20,
                                    .soundOff = "CLoset/screen_buttons/closet_volume_mute.png",
                                    .arrowsStartHidden = false};

} // namespace

// --- construction ---------------------------------------------------------------

mk::Scene* dressUp::scene() {
    return sceneWithScreen(dressUp::create());
}

dressUp* dressUp::create() {
    return adoptScreen(new dressUp());
}

std::span<const ColumnButton<dressUp>> dressUp::buttonTable() {
    // kColumn has static storage, so the returned span stays valid for as long as the program
    // runs.
    return kColumn;
}

dressUp::~dressUp() {
    // The buttons may outlive the layer if someone else holds them; they must
    // not call back into it (the shelves unhook themselves).
    m_column.unhook();
}

bool dressUp::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    m_helping = helping::create();
    m_gate.setReady(true);
    m_categories.fillHitSizes();

    creatGameScreen();
    HostBridge::sendMessage(host_message::kCallExchnager);
    HostBridge::sendMessage(host_message::kCallAdmob);
    m_categories.make(this, this, this, m_h);
    if (mk::Action* openShoes =
            runAfter(kOpenShoesDelay, [this] { successDisplay(kOpenShoesDelay); }))
        openShoes->setTag(kOpenShoesTag);
    return true;
}

void dressUp::creatGameScreen() {
    m_outfit.addRoom(this, m_w, m_h);
    HostBridge::sendMessage(host_message::kStartFlurry, host_message::kScreenName,
                            m_exit.screenName());
    const bool withFace =
        mk::SettingsStore::instance().getBoolForKey("show_save_picture_closet") && addFacePicture();
    m_outfit.dress(this, m_w, m_h, withFace ? m_outfit.facePicture() : nullptr);
    createButtonsOnScreens();
}

bool dressUp::addFacePicture() {
    // The face picture the make-up screen wrote on its way here (and no
    // older one: a failed write leaves none), or the face a closet hands to
    // its fresh copy.
    const std::string path = takeWrittenFacePicture();
    // A handed-over face wins over a written file. It is a texture whose backdrop is already
    // transparent, so that overload only frames the head, while the path version decodes the file
    // and cuts the backdrop out first.
    mk::Sprite* face = handedOverFace() ? closet::createFacePicture(handedOverFace())
                                        : closet::createFacePicture(path);
    m_outfit.setFacePicture(face);
    // Cleared once the sprite has been made, so a later closet does not pick up the same face.
    handedOverFace().reset();
    if (!face) {
        if (path.empty())
            mk::log("Closet: no face picture was written on the way here; showing the stock "
                    "figure");
        else
            mk::log("Closet: no face picture \"%s\"; showing the stock figure", path.c_str());
        return false;
    }
    // The room, the face and the figure share depth 0 and are drawn in the order they are added,
    // which puts the face over the room and under the figure.
    addChild(face, 0);
    return true;
}

void dressUp::createButtonsOnScreens() {
    m_column.build(this, kColumnLook, buttonTable());
    m_categories.addShelfImage(this, m_w);
    m_items.addShelfImage(this, m_w, m_h);
    // Needs the column built, since kColumnLook starts both arrows visible.
    m_column.showLeftArrow(false);
}

void dressUp::makeVerticvalTable() {
    m_items.make(this, this, this, m_w, m_h);
}

// --- shelves and outfit ---------------------------------------------------------

void dressUp::openCategory(int id) {
    const int k = closet::categoryIndexOfId(id);
    if (k < 0 || !standing()) {
        mk::log("Closet: no category %d", id);
        return;
    }
    // The strip must exist before open() below, which does nothing without one. make() shows the
    // shelf picture itself, so the other branch has only that left to do.
    if (!m_items.created())
        makeVerticvalTable();
    else
        m_items.showShelfImage();
    m_helping->playSounds("mainBlushonClicked.mp3");
    m_items.open(closet::kCategories[k]);
}

void dressUp::successDisplay(float elapsed) {
    (void)elapsed;
    if (!standing()) return;
    if (!m_items.created()) makeVerticvalTable();
    // Runs once. A pause after an arrow may still be running and keeps its
    // own end.
    m_items.list(closet::kCategories[closet::categoryIndexOfId(kShoes)]);
}

void dressUp::TimeDisplay(float elapsed) {
    (void)elapsed;
    m_gate.endPause();
    // The end of a page change's pause before the shoes opened means they
    // never open by themselves: the opening goes with the pause.
    stopActionByTag(kOpenShoesTag);
}

void dressUp::turnPage(int toPage) {
    m_column.showArrows(toPage == 2, toPage == 1);
    m_gate.pauseAfterPaging(this, kPagingPause, [this] { TimeDisplay(kPagingPause); });
    m_categories.turnTo(toPage);
}

void dressUp::rightButtonCick(mk::Ref* sender) {
    (void)sender;
    m_helping->playSounds("nextBackButton.mp3");
    // A repeated tap still plays its sound but turns nothing, because the page number has already
    // changed.
    if (m_categories.page() != 1 || !standing()) return;
    turnPage(2);
}

void dressUp::leftButtonCick(mk::Ref* sender) {
    (void)sender;
    m_helping->playSounds("nextBackButton.mp3");
    if (m_categories.page() != 2 || !standing()) return;
    turnPage(1);
}

void dressUp::chngeImageOfSprite(mk::Sprite* sprite, const std::string& prefix, int n) {
    m_helping->playSounds("sideClickSound.mp3");
    // The name is prefix, number and ".png": "CLoset/Object/Shoes/cl_o_shoe_" with 3 gives
    // cl_o_shoe_3.png. If it cannot be loaded, the layer keeps what it wears.
    m_outfit.wear(sprite, prefix, n);
}

// --- touches ----------------------------------------------------------------------

void dressUp::ccTouchesBegan(const mk::TouchSet& touches) {
    if (!m_gate.ready() || touches.empty()) return;
    // Only the first touch of the set counts. The answer is a cell index, not a category id: on
    // page 2 the first button is cell 4, whose id is 5, the earrings.
    const int k = m_categories.cellAt(*m_helping, touches.front()->getLocation());
    if (k >= 0) openCategory(closet::kCategories[k].id);
}

// --- both shelves -------------------------------------------------------------------

unsigned int dressUp::numberOfCellsInTableView(mk::TableView* table) {
    // Any table that is not the item strip is answered as the category shelf, here and in the
    // other callbacks that use is().
    return m_items.is(table) ? m_items.count() : closet::ClosetCategoryShelf::count();
}

bool dressUp::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    // Cell sizes differ: category cells are 170 to 370 wide, and item cells change with the open
    // category.
    return false;
}

mk::Size dressUp::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return {Utils::getWidth(closet::kAnyCellWidth), Utils::getHeight(closet::kAnyCellHeight)};
}

mk::Size dressUp::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    return m_items.is(table) ? m_items.cellSize(idx) : closet::ClosetCategoryShelf::cellSize(idx);
}

mk::TableViewCell* dressUp::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    return m_items.is(table) ? m_items.cell(table, idx)
                             : closet::ClosetCategoryShelf::cell(table, idx);
}

void dressUp::tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) {
    // Category buttons are handled by ccTouchesBegan(), so only thumbnails go further.
    if (!m_items.is(table)) return;
    const int n = m_items.itemOf(cell);
    const closet::Category* row = m_items.currentRow();
    if (n == 0 || !row) return;
    // The item number picks the layer as well as the picture. Cell 7 of the clothes is item 8 and
    // goes on the lower garment layer; cell 8 is item 9 and goes on the upper one.
    chngeImageOfSprite(m_outfit.layerFor(row->layer, n), row->picturePrefix, n);
}

// --- commands ---------------------------------------------------------------------

// The closet hides its banner only on the Back key, before its goodbye.
const CommandRecord<dressUp>& dressUp::commandRecord() {
    using namespace host_message;
    static constexpr WayOut<dressUp> kWays[] = {
        {Command::BackKey,
         ScreenId::MainMenu,
         nullptr,
         {kHideAdmob, kFinishFlurry, kCallLeadBoltDialog}},
        {Command::Back, ScreenId::MainMenu, "backButtonClick.mp3", {kFinishFlurry}},
        {Command::ToSpa, ScreenId::Spa, "click.mp3", {kFinishFlurry}},
        {Command::ToMakeUp, ScreenId::MakeUp, "lipstickBtnClicked.mp3", {kFinishFlurry}},
        // Nothing of the old closet may be reached once its children are gone,
        // not even by a touch or key later in this frame; and nothing of it
        // stays alive under the new closet on the scene stack.
        {Command::Redo, ScreenId::Closet, "replay.mp3", {}, &dressUp::handFaceToFreshCopy},
    };
    static constexpr CommandRecord<dressUp> kRecord{kWays, &dressUp::letGo, &freshCloset};
    return kRecord;
}

void dressUp::command(Command c) {
    runCommand(*this, commandRecord(), {this, m_gate, m_exit, m_column, m_helping.get(), m_w, m_h},
               c);
}

// The fresh copy shows the face this closet shows.
void dressUp::handFaceToFreshCopy() {
    if (mk::Sprite* face = m_outfit.facePicture()) handedOverFace() = face->getTexture();
}

void dressUp::keyBackClicked() {
    command(Command::BackKey);
}

void dressUp::backMenuButtonCick(mk::Ref* sender) {
    (void)sender;
    command(Command::Back);
}

void dressUp::spaButtonCick(mk::Ref* sender) {
    (void)sender;
    command(Command::ToSpa);
}

void dressUp::beautyPageButtonCick(mk::Ref* sender) {
    (void)sender;
    command(Command::ToMakeUp);
}

void dressUp::soundButtonCick(mk::Ref* sender) {
    (void)sender;
    command(Command::Sound);
}

void dressUp::SaveImageButtonCick(mk::Ref* sender) {
    (void)sender;
    command(Command::Save);
}

void dressUp::letGo() {
    // Input goes off before the parts are dropped. Afterwards cellAt() finds no table and returns
    // -1, and both tables are unhooked from this screen. m_helping, m_gate and m_exit are kept.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    m_items.letGo();
    m_categories.letGo();
    m_outfit.letGo();
    m_column.clear();
}

void dressUp::resetButtonCick(mk::Ref* sender) {
    (void)sender;
    command(Command::Redo);
}
