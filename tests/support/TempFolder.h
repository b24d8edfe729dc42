#pragma once

// A fresh folder under the system's temporary folder, removed with everything
// in it when the test lets go of it.

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace mk::test {

class TempFolder {
public:
    // The folder's name starts with `prefix` ("mk-run" gives "mk-run-a1B2c3").
    explicit TempFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace mk::test
