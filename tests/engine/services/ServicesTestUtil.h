/*
 * Gives the service tests a temporary folder of their own and whole-file reading and writing, in
 * binary mode so that bytes pass unchanged.
 */
#pragma once

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mk::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir : public TempFolder {
public:
    TempDir() : TempFolder("mk-services") {}
};

inline std::string readText(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace mk::test
