#include "shell/SkinTone.h"

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

#include <cstdio>

namespace skin {

namespace {

constexpr const char* kKey = "face_skin";

// Every picture that shows her skin, with the name of its other tones.
struct SkinPicture {
    const char* toneOne;
    const char* toneFormat; // "%d": the tone
};
constexpr SkinPicture kPictures[] = {
    {"make up/make_up_images/face skins/mp_face_1.png",
     "make up/make_up_images/face skins/mp_face_%d.png"},
    {"spa/spa_face_lips.png", "spa/spa_face_lips_tone%d.png"},
    {"spa/spa_face_dirty.png", "spa/spa_face_dirty_tone%d.png"},
    {"CLoset/Object/Figure/cl_figure.png", "CLoset/Object/Figure/cl_figure_tone%d.png"},
    {"CLoset/Object/Figure/cl_o_face_2.png", "CLoset/Object/Figure/cl_o_face_2_tone%d.png"},
};

} // namespace

bool isTone(int n) {
    return n >= 1 && n <= kToneCount;
}

int storedTone() {
    auto& store = mk::SettingsStore::instance();
    if (!store.hasKey(kKey)) return 1;
    // A value of another type is logged by the store and reads as 0.
    const int n = store.getIntegerForKey(kKey, 0);
    if (isTone(n)) return n;
    mk::log("skin: \"%s\" holds %d, no skin tone; her skin is tone 1", kKey, n);
    return 1;
}

void storeTone(int n) {
    if (!isTone(n)) {
        mk::log("skin: no skin tone %d; \"%s\" stays as it is", n, kKey);
        return;
    }
    mk::SettingsStore::instance().setIntegerForKey(kKey, n);
}

std::string picture(const std::string& name, int tone) {
    if (tone == 1 || !isTone(tone)) return name;
    for (const SkinPicture& p : kPictures) {
        if (name != p.toneOne) continue;
        char toned[160];
        std::snprintf(toned, sizeof toned, p.toneFormat, tone);
        return toned;
    }
    return name;
}

} // namespace skin
