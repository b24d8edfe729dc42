#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/SoundButton.h"

#include <span>
#include <vector>

class helping;

// What a button of a screen's top-bar menu does for the player.
enum class ButtonRole { LeftArrow, RightArrow, Closet, MakeUp, Spa, Back, Sound, Redo, Save, Undo };

// One button of the column: its pictures, where it sits (fractions of the
// window) and the screen's command it calls. The table a screen builds its
// column from is also how tools and tests find a button.
template <class Screen> struct ColumnButton {
    ButtonRole role;
    const char* normal;   // the sound button's picture while sound is on
    const char* selected; // pressed picture; null presses `normal`
    float x, y;
    void (Screen::*action)(mk::Ref* sender);
};

// The rest of a column's look: its frame picture and depths, and the sound
// button's other pictures.
struct ColumnLook {
    const char* frame;
    float frameX, frameY; // fractions of the window
    int frameDepth;
    int menuDepth;
    const char* soundOff; // the sound button's picture while sound is off
    bool arrowsStartHidden;
};

// A screen's button column: the frame, one menu holding the shelf arrows and
// the buttons (the sound button carries tag kSoundTag), the sound button's
// flip and the arrows' visibility.
class ButtonColumn {
public:
    static constexpr int kSoundTag = 10;

    // Where the button of `role` at (fx, fy), fractions of the window, sits:
    // the column and its frame belong with the face, the shelf arrows with
    // the window's bottom.
    static mk::Vec2 pointOf(ButtonRole role, float fx, float fy);

    // Builds the frame and the menu on `screen`, the buttons in table order.
    template <class Screen>
    void build(Screen* screen, const ColumnLook& look,
               std::span<const ColumnButton<Screen>> buttons);

    mk::Menu* menu() const { return m_menu; }
    mk::MenuItemSprite* item(ButtonRole role) const;
    mk::Sprite* frame() const { return m_frame.get(); }
    void setFrame(mk::Sprite* frame) { m_frame = frame; }
    void showArrows(bool left, bool right);
    void showLeftArrow(bool shown);
    void showRightArrow(bool shown);
    // Shows the button of `role` as it is (pressable) or, when it can do
    // nothing now, as `unavailable` (not pressable).
    void showAvailable(ButtonRole role, bool available, const char* unavailable);
    // Flips "sound_status" and the sound button's picture.
    void flipSound(helping* sounds) const;
    // The column's items stop calling back into the screen.
    void unhook() const;
    // Forgets the menu (gone with the screen's children).
    void clear();

private:
    struct Entry {
        ButtonRole role;
        mk::MenuItemSprite* item;
        const char* normal;
    };
    mk::Sprite* addFrame(mk::Node* screen, const ColumnLook& look);
    static bool soundIsOn();
    static mk::MenuItemSprite* makeItem(const char* normal, const char* selected);
    void finish(mk::Node* screen, const ColumnLook& look, std::vector<mk::MenuItem*>& items,
                const float* xs, const float* ys);

    mk::RefPtr<mk::Sprite> m_frame;
    mk::Menu* m_menu = nullptr; // a child of the screen
    std::vector<Entry> m_items;
    SoundButtonPictures m_sound{};
};

template <class Screen>
void ButtonColumn::build(Screen* screen, const ColumnLook& look,
                         std::span<const ColumnButton<Screen>> buttons) {
    addFrame(screen, look);
    const bool soundOn = soundIsOn();
    std::vector<mk::MenuItem*> items;
    std::vector<float> xs, ys;
    m_items.clear();
    for (const ColumnButton<Screen>& b : buttons) {
        const bool sound = b.role == ButtonRole::Sound;
        if (sound) m_sound = {b.normal, look.soundOff, b.selected};
        mk::MenuItemSprite* item =
            makeItem(sound && !soundOn ? look.soundOff : b.normal, b.selected);
        if (!item) continue; // logged by the sprite
        item->setTarget(screen, b.action);
        if (sound) item->setTag(kSoundTag);
        m_items.push_back({b.role, item, b.normal});
        items.push_back(item);
        xs.push_back(b.x);
        ys.push_back(b.y);
    }
    finish(screen, look, items, xs.data(), ys.data());
}
