/*
 * Builds the make-up screen, runs its opening and takes it down again. init makes the pictures
 * first, then the two shelves, then the button column, and the later steps use what the earlier
 * ones made. The opening either skips straight to a ready screen or runs as a chain of delayed
 * calls that ends in enableTouchOfScreen. Two flags in the gate steer input: paging needs both
 * ready and touch on. letGo empties the screen while the object itself lives on, and the
 * destructor cuts the same callbacks.
 */
#include "makeup/makeUp.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "masks/CCMask.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/ScreenLifecycle.h"
#include "shell/SkinTone.h"
#include "shell/helping.h"

namespace {

// The column's buttons, top to bottom after the two shelf arrows.
constexpr ColumnButton<makeUp> kButtons[] = {
    {ButtonRole::LeftArrow, "spa/arrow_left.png", nullptr, 0.05f, 0.1f, &makeUp::leftButtonCick},
    {ButtonRole::RightArrow, "spa/arrow_right.png", nullptr, 0.95f, 0.1f, &makeUp::rightButtonCick},
    {ButtonRole::Closet, "make up/make_up_images/screen_buttons/beauty_closet.png",
     "make up/make_up_images/screen_buttons/beauty_closet_hover.png", 0.1f, 0.71f,
     &makeUp::closetScreenButtonCLick},
    {ButtonRole::Spa, "make up/make_up_images/screen_buttons/beauty_make_up.png",
     "make up/make_up_images/screen_buttons/beauty_make_up_hower.png", 0.1f, 0.635f,
     &makeUp::spaScreenButtonCLick},
    {ButtonRole::Back, "make up/make_up_images/screen_buttons/beauty_back.png",
     "make up/make_up_images/screen_buttons/beauty_back_hover.png", 0.1f, 0.56f,
     &makeUp::backMenuButtonClick},
    {ButtonRole::Sound, "make up/make_up_images/screen_buttons/beauty_volume.png",
     "make up/make_up_images/screen_buttons/beauty_volume_hover.png", 0.1f, 0.485f,
     &makeUp::soundButtonCLick},
    {ButtonRole::Redo, "make up/make_up_images/screen_buttons/beauty_redo.png",
     "make up/make_up_images/screen_buttons/beauty_redo_hover.png", 0.1f, 0.41f,
     &makeUp::redoButtonCLick},
    {ButtonRole::Save, "make up/make_up_images/screen_buttons/beauty_print.png",
     "make up/make_up_images/screen_buttons/beauty_print_hover.png", 0.1f, 0.335f,
     &makeUp::saveButtonCLick},
};

constexpr ColumnLook kLook{
    "spa/screen_buttons/spa_frame.png",
    0.1f,
    0.53f,
    30,
    30,
    "make up/make_up_images/screen_buttons/beauty_volume_mute.png",
    true, // the right arrow shows once the shelf has slid in
};

} // namespace

void makeUp::setBakingResults(bool bake) {
    MakeUpCosmetics::setBakingResults(bake);
}

void makeUp::setStampsInOnePass(bool onePass) {
    MakeUpCosmetics::setStampsInOnePass(onePass);
}

// The span points into a table with static storage, so it stays valid however long a caller keeps
// it.
std::span<const ColumnButton<makeUp>> makeUp::buttonTable() {
    return kButtons;
}

mk::Scene* makeUp::scene() {
    return sceneWithScreen(makeUp::create());
}

makeUp* makeUp::create() {
    return adoptScreen(new makeUp());
}

makeUp::~makeUp() {
    // Children may outlive the screen if someone else holds them; they must
    // not call back into it.
    m_tools.unhook();
    // After letGo these calls meet the fresh, empty parts it left behind, so unhook has to cope
    // with a shelf that has no table.
    m_variants.unhook();
    m_column.unhook();
}

bool makeUp::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    // The window size is read once, before any building, because the pictures and the variant
    // shelf are placed from it.
    m_w = win.width;
    m_h = win.height;
    m_tools.buildHitSizes();

    m_gate.setTouchOn(false);
    mk::log("In Make Up Class  1");
    setKeypadEnabled(true);

    createGameScreen();
    // The arrows and the choice methods use this without a null check, so it must be set before
    // touches come on.
    m_helping = helping::create();
    HostBridge::sendMessage(host_message::kCallLeadBoltDirectDeal);
    m_variants.build(this, this, this, m_w, m_h);
    m_tools.build(this, this, this);

    auto& store = mk::SettingsStore::instance();
    // A run that finds the flag false opens at once and sets it, so the next screen plays the
    // slide, and so do later ones while the flag stays true.
    if (store.getBoolForKey("animation_on_make_up")) {
        HostBridge::sendMessage(host_message::kStartFlurry, host_message::kScreenName,
                                m_exit.screenName());
        m_tools.setVisible(false);
        initialAnimation();
        m_gate.setTouchOn(false);
    } else {
        m_gate.setReady(true);
        m_gate.setTouchOn(true);
        m_tools.setVisible(true);
        store.setBoolForKey("animation_on_make_up", true);
    }

    // On the animated path the column is built after the opening has started; enableTouchOfScreen,
    // which shows its right arrow, comes about four seconds later, when the column exists.
    createButtonsOnScreens();
    setTouchEnabled(true);
    // The touch-began handler still ignores touches while the screen is not ready.
    m_gate.setTouchOn(true);
    return true;
}

// The order matters: the tone is set before buildBase reads it, and buildBase comes before
// startStack, which takes the background and face it made.
void makeUp::createGameScreen() {
    m_cosmetics.setSkinTone(skin::storedTone());
    m_cosmetics.build(this, m_w, m_h);
    m_face.buildBase(m_w, m_h, m_cosmetics.skinTone());
    m_cosmetics.startStack(m_face.background(), m_face.face());
    m_face.buildFeatures(this, m_w, m_h);
    m_tools.addImage(this, m_w);
    m_variants.addImage(this, m_w, m_h);
}

void makeUp::createButtonsOnScreens() {
    m_column.build(this, kLook, buttonTable());
    creatTemporaryIamgesOfLipsAndBlushon();
}

void makeUp::creatTemporaryIamgesOfLipsAndBlushon() {
    m_hand.buildTools(this);
}

// --- opening --------------------------------------------------------------------

void makeUp::initialAnimation() {
    m_gate.setTouchOn(false);
    m_tools.startFarAway();
    runAfter(0, [this] { reverseInitialAnimation(); });
}

void makeUp::reverseInitialAnimation() {
    m_tools.slideHome(3.5f);
    // The slide takes 3.5 seconds and this waits 4, so the screen becomes ready half a second
    // after the shelf has stopped.
    runAfter(4, [this] { enableTouchOfScreen(); });
}

void makeUp::enableTouchOfScreen() {
    m_gate.setReady(true);
    m_gate.setTouchOn(true);
    m_column.showRightArrow(true);
}

// Turns on touches alone; a screen that is not ready yet stays so, unlike after
// enableTouchOfScreen.
void makeUp::enableMainTouch() {
    m_gate.setTouchOn(true);
}

void makeUp::letGo() {
    // Unhooked first: a table or menu someone else holds calls back no more.
    m_tools.unhook();
    m_variants.unhook();
    m_column.unhook();
    // The face's pictures go now, while the layers still hold them.
    m_cosmetics.release();
    // Assigning a fresh part drops the old one's references and restores its defaults, such as
    // page 1 on the tool shelf. The gate, the exit and m_helping are kept.
    m_cosmetics = MakeUpCosmetics{};
    m_hand = MakeUpHand{};
    m_tools = MakeUpToolShelf{};
    m_variants = MakeUpVariantShelf{};
    m_face = MakeUpFace{};
    m_column.clear();
}
