/*
 * Holds two host callbacks and passes calls on to them; with neither set, a folder counts as fully
 * arrived and reports about the bar go nowhere.
 */
#include "engine/base/AssetArrival.h"

namespace mk::assets {

namespace {
ArrivalCheck& check() {
    static ArrivalCheck c;
    return c;
}
OpeningListener& listener() {
    static OpeningListener l;
    return l;
}
} // namespace

void setOpeningListener(OpeningListener l) {
    listener() = std::move(l);
}

void opening(const std::string& folder, float fraction) {
    if (listener()) listener()(folder, fraction);
}

void setArrivalCheck(ArrivalCheck c) {
    check() = std::move(c);
}

Arrival arrival(const std::string& folder) {
    if (!check()) return {};
    Arrival a = check()(folder);
    if (a.here || a.fraction > 1) a.fraction = 1;
    // Negated so that NaN, like a negative fraction, becomes 0.
    if (!(a.fraction >= 0)) a.fraction = 0;
    return a;
}

} // namespace mk::assets
