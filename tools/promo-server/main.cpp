// promo-server [--port N] [--root DIR] [--pictures DIR] [--report-log FILE]
//              [--request-log FILE] [--mode MODE] [--slow-seconds S]
// The development promotion server: serves the sample feed on 127.0.0.1.
#include "PromoServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

#ifndef MK_PROMO_SAMPLE_DIR
#define MK_PROMO_SAMPLE_DIR "sample"
#endif
#ifndef MK_PROMO_PICTURES_DIR
#define MK_PROMO_PICTURES_DIR "sample/pictures"
#endif

namespace {

// Hands back exit status 2, so a bad command line can print and leave in one `return usage()`,
// while a server that fails to start exits with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: promo-server [--port N] [--root DIR] [--pictures DIR] "
                 "[--report-log FILE]\n"
                 "                    [--request-log FILE] [--mode %s] [--slow-seconds S]\n",
                 promo::serveModeNames());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    promo::ServerConfig config;
    config.root = MK_PROMO_SAMPLE_DIR;
    config.picturesDir = MK_PROMO_PICTURES_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Options come in pairs of name and value, so a last argument standing alone ends here
        // before its name is even looked at.
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--port") {
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            // A nonzero `*end` means text was left over after the number, so "80x" is refused; 0
            // passes and asks for any free port.
            if (*end || p < 0 || p > 65535) return usage();
            config.port = static_cast<int>(p);
        } else if (a == "--root") {
            config.root = v;
        } else if (a == "--pictures") {
            config.picturesDir = v;
        } else if (a == "--report-log") {
            config.reportLogPath = v;
        } else if (a == "--request-log") {
            config.requestLogPath = v;
        } else if (a == "--mode") {
            if (!promo::parseServeMode(v, config.mode)) return usage();
        } else if (a == "--slow-seconds") {
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // Written as a negated range because NaN, which strtod accepts, fails both comparisons
            // and is refused this way too.
            if (*end || !(s >= 0 && s <= 3600)) return usage();
            // Fractions of a second survive down to the millisecond: "0.25" gives 250.
            config.slowDelay = std::chrono::milliseconds(static_cast<long>(s * 1000));
        } else {
            return usage();
        }
    }
    // Block the stop signals in every thread and wait for them here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this must come before start().
    // Otherwise a signal could land on a server thread and end the process without reaching
    // stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    promo::PromoServer server(config);
    if (!server.start()) return 1;
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    return 0;
}
