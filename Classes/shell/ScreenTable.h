#pragma once

// The game's screens by id. A screen leaves for another by its id and never
// names its class: the table of what each id is (how to make its scene, the
// pictures to make ready before it opens, its entry on the main menu) is
// filled once, by the application, which sits above the screens.

#include <span>
#include <vector>

namespace mk {
class Scene;
} // namespace mk

enum class ScreenId { MainMenu, Spa, MakeUp, Closet };

struct ScreenEntry {
    ScreenId id;
    // A new scene holding the screen alone.
    mk::Scene* (*make)();
    // The asset folder whose pictures are made ready before it opens; null:
    // none to wait for.
    const char* pictures;
    // Its card on the main menu's strip, in strip order; null: none.
    const char* menuPicture;
};

namespace screen_table {

// Fills the table (the entries are kept, not copied: they live for the run).
void fill(std::span<const ScreenEntry> entries);
// The entry of `id`, or null (with a log line) when the table has none.
const ScreenEntry* find(ScreenId id);
// The screens with a card on the main menu, in strip order.
std::vector<const ScreenEntry*> menuEntries();
// Replaces the running scene with the screen's, once its pictures are ready.
// False (with a log line) when nothing opens.
bool open(ScreenId id);
// The screen's scene now; null (with a log line) when it cannot be made.
mk::Scene* make(ScreenId id);

} // namespace screen_table
