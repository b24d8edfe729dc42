/*
 * Keeps one view of the application's screen entries, which the lookups here read in order, so
 * fill must run before them.
 */
#include "shell/ScreenTable.h"

#include "engine/base/Log.h"
#include "shell/ScreenPreparation.h"

namespace screen_table {
namespace {

std::span<const ScreenEntry>& table() {
    static std::span<const ScreenEntry> entries;
    return entries;
}

} // namespace

void fill(std::span<const ScreenEntry> entries) {
    table() = entries;
}

const ScreenEntry* find(ScreenId id) {
    // An entry without a make function is passed over like a missing one, so the callers below can
    // call make unchecked.
    for (const ScreenEntry& e : table())
        if (e.id == id && e.make) return &e;
    mk::log("Screens: no screen %d in the table", static_cast<int>(id));
    return nullptr;
}

std::vector<const ScreenEntry*> menuEntries() {
    std::vector<const ScreenEntry*> out;
    for (const ScreenEntry& e : table())
        if (e.menuPicture) out.push_back(&e);
    return out;
}

bool open(ScreenId id) {
    const ScreenEntry* e = find(id);
    return e && ScreenPreparation::open(e->make, e->pictures);
}

mk::Scene* make(ScreenId id) {
    const ScreenEntry* e = find(id);
    return e ? e->make() : nullptr;
}

} // namespace screen_table
