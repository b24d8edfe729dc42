/*
 * One process-wide flag without a lock, holding the last value set.
 */
#include "engine/base/MotionPreference.h"

namespace mk::motion {

namespace {
bool g_reduced = false;
} // namespace

void setReduced(bool reduced) {
    g_reduced = reduced;
}

bool reduced() {
    return g_reduced;
}

} // namespace mk::motion
