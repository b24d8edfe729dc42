#pragma once

// Every benchmark program answers --help with its usage line and runs nothing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace bench {

// True (after printing `usage`) when the command line asks for help.
inline bool helpAsked(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s\n", usage);
            return true;
        }
    return false;
}

} // namespace bench

// A Google Benchmark program's main: --help prints `usage` and the library's
// own flags are left to it otherwise.
#define MK_BENCHMARK_MAIN(usage)                                                                   \
    int main(int argc, char** argv) {                                                              \
        if (bench::helpAsked(argc, argv, usage)) return 0;                                         \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                          \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
