/*
 * SIGINT and SIGTERM only store their number in a flag here, which callers poll between frames, so
 * no shutdown work runs inside a signal handler.
 */
#include "host/common/StopSignals.h"

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) {
    g_stopSignal = sig;
}

} // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopRequested() {
    return g_stopSignal != 0;
}

int stopSignal() {
    return g_stopSignal;
}

} // namespace host
