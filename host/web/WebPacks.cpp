#include "host/web/WebPacks.h"

#include "engine/base/AssetArrival.h"

#include <emscripten.h>

#include <algorithm>

namespace host::web {

namespace {
// clang-format off
// 2 once the pack is in (or will not come, or there is none by that name),
// else the fraction that has arrived.
EM_JS(double, mk_page_pack_wanted, (const char* name), {
    return Module.mkPackWanted ? Module.mkPackWanted(UTF8ToString(name)) : 2;
});
// clang-format on
} // namespace

void answerPackQuestions() {
    mk::assets::setArrivalCheck([](const std::string& folder) {
        const double state = mk_page_pack_wanted(folder.c_str());
        return mk::assets::Arrival{state >= 2, static_cast<float>(std::min(state, 1.0))};
    });
}

} // namespace host::web
