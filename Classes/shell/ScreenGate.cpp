/*
 * Latches the leaving flag: the first caller gets true, later ones false.
 */
#include "shell/ScreenGate.h"

bool ScreenGate::leave() {
    if (m_leaving) return false;
    m_leaving = true;
    return true;
}
