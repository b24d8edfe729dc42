#pragma once

// What each screen is expected to show and say, for the suite that holds every
// screen to the same standard: the sound button's pictures, the host messages
// and sounds of Back and redo, a little play that makes the screen hold more
// pictures, and the ways a screen still differs from the others.

#include "closet/ClosetCatalog.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TableView.h"
#include "shell/HostMessages.h"
#include "shell/Utils.h"
#include "spa/SpaShelfLayout.h"
#include "tests/support/PixelAssertions.h"
#include "tests/support/ScreenKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace screens_test {

using Lines = std::vector<std::string>;
using mk::test::ScreenKit;

template <class T> inline constexpr bool kIsMenu = std::is_same_v<T, MainMenuScene>;

inline const std::string kMusicOn = "playBackgroundMusic Sounds/background_sound.wav loop";

// Timeline entries as the harness records them.
inline std::string host(const std::string& name) {
    return "host {\"calling_method_name\":\"" + name + "\"}";
}
inline std::string host(const std::string& name, const std::string& screenName) {
    return "host {\"calling_method_name\":\"" + name +
           "\",\"calling_method_params\":{\"screenName\":\"" + screenName + "\"}}";
}
inline std::string sound(const std::string& file) {
    return "audio playEffect Sounds/" + file;
}
inline Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// What a main menu says as it is built (the feed is asked for once a run).
inline Lines menuHello() {
    return {host(host_message::kStartFlurry, "Main Menu"), host(host_message::kShowCharBoast)};
}

inline mk::Texture2D* picture(const char* file) {
    return file ? mk::TextureCache::instance().addImage(file) : nullptr;
}

// Mean difference between the picture and what the screen shows with the
// picture unscaled and centred on `centre` (window coordinates).
inline double pictureMismatch(const mk::test::Capture& screen, const char* file, mk::Vec2 centre) {
    return mk::test::pictureMismatch(screen, file, centre, {0.5f, 0.5f});
}

// The colour type byte of a PNG file's header (2: RGB), -1 when unreadable.
inline int pngColourType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return in ? static_cast<unsigned char>(header[25]) : -1;
}

// A pixel of a saved picture (top row first) at window coordinates.
inline mk::Color4B savedPixel(const mk::Image& image, int x, int y) {
    const std::uint8_t* p =
        image.pixels().data() +
        (static_cast<std::size_t>(image.height() - 1 - y) * image.width() + x) * 4;
    return {p[0], p[1], p[2], 255};
}

template <class T> struct Facts;

// The main menu: the hub, with a sound item and the Back key only.
template <> struct Facts<MainMenuScene> {
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kSoundOn = "main menu/main_volume_on.png";
    static constexpr const char* kSoundOff = "main menu/main_volume_off.png";
    // The item presses its own picture.
    static constexpr const char* kSoundPressed = kSoundOn;
    static constexpr const char* kSoundPressedOff = kSoundOff;
    static constexpr const char* kMusicOff = "stopBackgroundMusic";
    static constexpr bool kHasOpening = false;
    static constexpr double kOpeningSteps = 0;
    static Lines backKey() { return {host(host_message::kFinishFlurry, "Main Menu")}; }
    static std::vector<const char*> ownPictures() {
        return {"main menu/main_bg_1.png",      "main menu/main_logo.png",
                "main menu/main_girl.png",      "main menu/main_glow_1.png",
                "main menu/main_volume_on.png", "main menu/main_more games.png",
                "main menu/main_spa.png",       "main menu/main_makeup.png",
                "main menu/main_closet.png"};
    }
    static constexpr const char* kBackKeyTwice =
        "the main menu's Back key pressed twice in one frame says \"finishFlurry\" twice";
};

template <> struct Facts<HelloWorld> {
    static constexpr const char* kName = "Spa";
    static constexpr const char* kSoundOn = "spa/screen_buttons/spa_volume.png";
    static constexpr const char* kSoundOff = "spa/screen_buttons/spa_volume_mute.png";
    static constexpr const char* kSoundPressed = "spa/screen_buttons/spa_volume_hover.png";
    static constexpr const char* kSoundPressedOff = kSoundPressed;
    static constexpr const char* kMusicOff = "stopBackgroundMusic release";
    // The opening sweep of the shelf.
    static constexpr bool kHasOpening = true;
    static constexpr double kOpeningSeconds = 5;
    static constexpr double kOpeningSteps = 0;
    static Lines backKey() {
        return {host(host_message::kHideAdmob), host(host_message::kFinishFlurry, "Spa  Screen"),
                host(host_message::kCallLeadBoltDialog)};
    }
    static Lines backButton() {
        return {host(host_message::kFinishFlurry, "Spa  Screen"), host(host_message::kHideAdmob),
                sound("backButtonClick.mp3")};
    }
    // Reset, then the fresh spa's hello (no opening, so no host_message::kStartFlurry).
    static Lines redo() {
        return {host(host_message::kHideAdmob), sound("replay.mp3"),
                host(host_message::kCallAdmobIntersitial), host(host_message::kCallAdmob)};
    }
    static constexpr const char* kRedoKeepsPictures = nullptr;
    static int shelfPage(const HelloWorld& s) { return s.getPage(); }
    static std::vector<const char*> ownPictures() {
        return {"spa/spa_background.png", "spa/spa_face_dirty.png", "spa/spa_shelf.png",
                "spa/spa_soup.png", "spa/screen_buttons/spa_volume.png"};
    }
    // Soap and then the shower rubbed over the face.
    static void play(ScreenKit& kit, HelloWorld* spa) {
        for (unsigned cell : {1u, 2u}) {
            const float shift = Utils::getWidth(768) * static_cast<float>(spa->getPage() - 1);
            const mk::Vec2 at = spa->getShelf()->offsetFromIndex(cell);
            const spa::ShelfCell& c = spa::kShelf[cell];
            const mk::Vec2 take = {
                at.x - shift + 0.5f * Utils::getWidth(c.hitWidth),
                at.y + std::min(0.5f * Utils::getHeight(c.hitHeight), Utils::getHeight(40))};
            kit.down(take);
            kit.game().step(1);
            for (float fx : {0.4f, 0.5f, 0.6f}) {
                kit.game().step(1);
                kit.move(kit.at(fx, 0.45f));
            }
            kit.up(kit.at(0.6f, 0.45f));
            kit.game().advance(1.2);
        }
    }
    static constexpr const char* kBackKeyTwice = nullptr;
    static constexpr const char* kBackButtonTwice = nullptr;
    static constexpr const char* kRedoTwice = nullptr;
};

template <> struct Facts<makeUp> {
    static constexpr const char* kName = "MakeUp";
    static constexpr const char* kSoundOn =
        "make up/make_up_images/screen_buttons/beauty_volume.png";
    static constexpr const char* kSoundOff =
        "make up/make_up_images/screen_buttons/beauty_volume_mute.png";
    static constexpr const char* kSoundPressed =
        "make up/make_up_images/screen_buttons/beauty_volume_hover.png";
    static constexpr const char* kSoundPressedOff = kSoundPressed;
    static constexpr const char* kMusicOff = "stopBackgroundMusic release";
    // The shelf slides in.
    static constexpr bool kHasOpening = true;
    static constexpr double kOpeningSeconds = 8;
    static constexpr double kOpeningSteps = 0;
    static Lines backKey() {
        return {host(host_message::kFinishFlurry, "Make Up Screen"),
                host(host_message::kCallLeadBoltDialog)};
    }
    static Lines backButton() {
        return {host(host_message::kFinishFlurry, "Make Up Screen"), sound("backButtonClick.mp3")};
    }
    // Redo, then the fresh screen's hello: it opens again.
    static Lines redo() {
        return {sound("replay.mp3"), host(host_message::kCallLeadBoltDirectDeal),
                host(host_message::kStartFlurry, "Make Up Screen")};
    }
    static constexpr const char* kRedoKeepsPictures =
        "after a redo the make-up screens hold more pictures than one fresh screen (about 180 KB "
        "here); spa and closet come back to a fresh screen's bytes";
    static int shelfPage(const makeUp& s) { return s.getShelfPage(); }
    static std::vector<const char*> ownPictures() {
        return {"make up/make_up_images/make_up_bg.png",
                "make up/make_up_images/face skins/mp_face_1.png",
                "make up/make_up_images/screen_buttons/beauty_volume.png"};
    }
    // Lipstick, blush and eye shade in turn: earlier results baked into the face.
    static void play(ScreenKit& kit, makeUp* s) {
        s->changeMaskingIamgeForLipStick(9);
        s->changeMaskingIamgeForBlushon(6);
        s->changeMaskingIamgeForEyeShade(2);
        kit.game().step(1);
    }
    static constexpr const char* kBackKeyTwice = nullptr;
    static constexpr const char* kBackButtonTwice = nullptr;
    static constexpr const char* kRedoTwice = nullptr;
};

template <> struct Facts<dressUp> {
    static constexpr const char* kName = "Closet";
    static constexpr const char* kSoundOn = "CLoset/screen_buttons/closet_volume.png";
    static constexpr const char* kSoundOff = "CLoset/screen_buttons/closet_volume_mute.png";
    static constexpr const char* kSoundPressed = "CLoset/screen_buttons/closet_volume_hover.png";
    static constexpr const char* kSoundPressedOff = kSoundPressed;
    static constexpr const char* kMusicOff = "stopBackgroundMusic release";
    // Ready at once; the shoes open 2.6 s after it starts.
    static constexpr bool kHasOpening = false;
    static constexpr double kOpeningSeconds = 1;
    static constexpr double kOpeningSteps = 3;
    static Lines backKey() {
        return {host(host_message::kHideAdmob), host(host_message::kFinishFlurry, "Closet Screen"),
                host(host_message::kCallLeadBoltDialog)};
    }
    static Lines backButton() {
        return {host(host_message::kFinishFlurry, "Closet Screen"), sound("backButtonClick.mp3")};
    }
    static Lines redo() {
        return {sound("replay.mp3"), host(host_message::kStartFlurry, "Closet Screen"),
                host(host_message::kCallExchnager), host(host_message::kCallAdmob)};
    }
    static constexpr const char* kRedoKeepsPictures = nullptr;
    static int shelfPage(const dressUp& s) { return s.getPage(); }
    static std::vector<const char*> ownPictures() {
        return {"CLoset/screen_buttons/closet_bg.png", "CLoset/Object/Figure/cl_figure.png",
                "CLoset/Object/Shoes/cl_o_shoe_1.png", "CLoset/screen_buttons/closet_volume.png"};
    }
    // Glasses chosen and tried on, one after another.
    static void play(ScreenKit& kit, dressUp* closet) {
        const mk::Vec2 category = closet->getCategoryShelf()->offsetFromIndex(2);
        kit.tap({category.x + Utils::getWidth(78), Utils::getWidth(86)});
        mk::TableView* shelf = closet->getItemShelf();
        ASSERT_NE(shelf, nullptr);
        for (unsigned idx : {3u, 4u, 5u}) {
            const mk::Size cell = closet->tableCellSizeForIndex(shelf, idx);
            const mk::Vec2 at = shelf->offsetFromIndex(idx);
            // The cell in the middle of the shelf, as a drag would bring it.
            shelf->setContentOffset(
                {0, -at.y + 0.5f * (shelf->getViewSize().height - cell.height)});
            kit.game().step(1);
            ASSERT_NE(shelf->cellAtIndex(idx), nullptr);
            kit.tap(
                {shelf->getPositionX() + 0.5f * shelf->getViewSize().width,
                 shelf->getPositionY() + shelf->getContentOffset().y + at.y + 0.5f * cell.height});
        }
    }
    static constexpr const char* kBackKeyTwice = nullptr;
    static constexpr const char* kBackButtonTwice = nullptr;
    static constexpr const char* kRedoTwice = nullptr;
};

struct ScreenNames {
    template <class T> static std::string GetName(int) { return Facts<T>::kName; }
};

} // namespace screens_test
