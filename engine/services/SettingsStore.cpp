#include "engine/services/SettingsStore.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {

namespace {

constexpr const char* kFileName = "settings.txt";
// Far above anything the game stores; a larger file is taken as damaged.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// The process-wide store and the files::dataFolder() it was opened for, so
// that the check made every frame compares two strings and builds none.
struct ProcessStore {
    std::unique_ptr<SettingsStore> store;
    std::string dataFolder;
};

ProcessStore& processStore() {
    static ProcessStore process;
    return process;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

enum class ReadStatus { Ok, Missing, Failed };

ReadStatus readFile(const std::string& path, std::string& out, std::string& why) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        why = std::strerror(errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return ReadStatus::Failed;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > kMaxFileBytes) {
            why = "file too large";
            return ReadStatus::Failed;
        }
    }
    return ReadStatus::Ok;
}

std::string withSlash(std::string s) {
    if (s.empty()) s = ".";
    if (s.back() != '/') s.push_back('/');
    return s;
}

} // namespace

SettingsStore& SettingsStore::instance() {
    ProcessStore& process = processStore();
    // A host (or a test) that moves the data folder gets the store of the new
    // one; the old one writes what it still holds first.
    if (!process.store || process.dataFolder != files::dataFolder()) reopenInstance();
    return *process.store;
}

void SettingsStore::reopenInstance() {
    ProcessStore& process = processStore();
    process.store.reset();
    process.dataFolder = files::dataFolder();
    process.store = std::make_unique<SettingsStore>(process.dataFolder);
}

SettingsStore::SettingsStore(const std::string& folder)
    : m_folder(withSlash(folder)), m_path(m_folder + kFileName) {
    load();
}

SettingsStore::~SettingsStore() {
    if (m_dirty) flush();
}

void SettingsStore::load() {
    std::string text, why;
    switch (readFile(m_path, text, why)) {
    case ReadStatus::Missing:
        return;
    case ReadStatus::Failed:
        setAside(why.c_str(), 0);
        return;
    case ReadStatus::Ok:
        break;
    }
    settings_format::ParseResult parsed = settings_format::parseFile(text);
    if (!parsed.error.empty()) {
        setAside(parsed.error.c_str(), parsed.errorLine);
        return;
    }
    m_entries = std::move(parsed.entries);
}

void SettingsStore::setAside(const char* why, int line) {
    // Keep the damaged file for a person to look at, under a name no later
    // damage overwrites.
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        target = m_path + ".damaged-" + std::to_string(n);
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 && errno == ENOENT) break;
    }
    if (::rename(m_path.c_str(), target.c_str()) == 0) {
        log("settings: %s is damaged (%s, line %d), set aside as %s; starting afresh",
            m_path.c_str(), why, line, target.c_str());
    } else {
        log("settings: %s is damaged (%s, line %d) and cannot be set aside (%s); starting afresh",
            m_path.c_str(), why, line, std::strerror(errno));
    }
    m_entries.clear();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return defaultValue;
    if (const bool* v = std::get_if<bool>(&it->second)) return *v;
    log("settings: \"%s\" holds a %s, read as bool", key.c_str(),
        settings_format::typeName(it->second));
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    log("settings: \"%s\" holds a %s, read as int", key.c_str(),
        settings_format::typeName(it->second));
    return defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    log("settings: \"%s\" holds a %s, read as string", key.c_str(),
        settings_format::typeName(it->second));
    return defaultValue;
}

void SettingsStore::set(const std::string& key, SettingValue value) {
    if (key.empty()) {
        log("settings: a value without a key is not stored");
        return;
    }
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->second == value) return;
    m_entries[key] = std::move(value);
    m_dirty = true;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void SettingsStore::removeKey(const std::string& key) {
    if (m_entries.erase(key)) m_dirty = true;
}

bool SettingsStore::flush() {
    return write(true);
}

void SettingsStore::endOfFrame() {
    if (m_dirty) write(false);
}

bool SettingsStore::write(bool durable) {
    // The host makes the data folder; a folder that is gone (a finished test's)
    // is not made again.
    const std::string temp = m_path + ".tmp";
    {
        UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) {
            // Said once, not every frame while the folder stays unwritable.
            if (!m_writeFailed)
                log("settings: cannot write %s: %s", temp.c_str(), std::strerror(errno));
            m_writeFailed = true;
            return false;
        }
        // Built only once the file is open: a folder that stays unwritable is
        // tried every frame.
        const std::string text = settings_format::formatFile(m_entries);
        bool ok = writeAll(fd.get(), text) && (!durable || ::fsync(fd.get()) == 0);
        ok = fd.closeNow() && ok;
        if (!ok) {
            log("settings: cannot write %s: %s", temp.c_str(), std::strerror(errno));
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), m_path.c_str()) != 0) {
        log("settings: cannot replace %s: %s", m_path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (durable) {
        // The rename itself is durable only once the folder is synced.
        UniqueFd dir(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
            log("settings: cannot sync the folder %s: %s", m_folder.c_str(), std::strerror(errno));
            m_dirty = false;
            return false;
        }
    }
    m_dirty = false;
    m_writeFailed = false;
    return true;
}

} // namespace mk
