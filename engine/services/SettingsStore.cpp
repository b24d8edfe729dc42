#include "engine/services/SettingsStore.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {

namespace {

constexpr const char* kFileName = "settings.txt";
// Set-aside names tried before the store gives up keeping a damaged file.
constexpr int kMaxSetAside = 100000;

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

enum class ReadStatus { Ok, Missing, NotAFile, Unreadable };

// Reads a regular file only: no link is followed and no FIFO or device is
// waited on. On Unreadable, `out` holds what was read before the error.
ReadStatus readFile(const std::string& path, std::string& out, std::string& why) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        why = std::strerror(errno);
        return errno == ELOOP ? ReadStatus::NotAFile : ReadStatus::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        why = std::strerror(errno);
        return ReadStatus::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return ReadStatus::NotAFile;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > settings_format::kMaxFileBytes) {
            why = "file too large";
            return ReadStatus::NotAFile;
        }
    }
    return ReadStatus::Ok;
}

// Moves `from` to `to` unless `to` exists; never replaces anything.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The browser's in-memory files belong to this page alone and have neither
    // the flag nor hard links: nothing can make `to` between look and move.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
#endif
}

// A fresh name for the next write's temporary file, made with O_EXCL so that
// nothing already there (a link, a FIFO, a folder) is opened or followed.
UniqueFd createTemporary(const std::string& path, std::string& name) {
    static std::uint64_t counter = 0;
    static const std::uint64_t salt = std::random_device{}() * 0x9e3779b97f4a7c15ULL;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%llx", static_cast<long>(::getpid()),
                      static_cast<unsigned long long>(salt ^ ++counter));
        name = path + suffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return UniqueFd(fd);
    }
    errno = EEXIST;
    return UniqueFd();
}

// The process id in a temporary's name "<store>.tmp-<pid>-<hex>", or 0 when
// the name is not one of this store's temporaries.
long temporaryOwner(const std::string& name) {
    const std::string start = std::string(kFileName) + ".tmp-";
    if (name.compare(0, start.size(), start) != 0) return 0;
    const std::size_t dash = name.find('-', start.size());
    if (dash == std::string::npos || dash == start.size() || dash + 1 == name.size() ||
        dash - start.size() > 9)
        return 0;
    const std::string pid = name.substr(start.size(), dash - start.size());
    if (pid.find_first_not_of("0123456789") != std::string::npos ||
        name.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos)
        return 0;
    return std::stol(pid);
}

// A write killed half-way leaves its temporary behind: those of processes
// that are gone are removed (only plain files; a live writer's stays).
void removeStaleTemporaries(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const long owner = temporaryOwner(name);
        if (owner <= 0 || owner == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        if (::unlink(entry.path().c_str()) == 0)
            log("settings: removed %s, left by a write that never finished", name.c_str());
    }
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
    removeStaleTemporaries(m_folder);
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
    case ReadStatus::NotAFile:
        setAside(why.c_str(), 0);
        return;
    case ReadStatus::Unreadable: {
        // Not damage: the file may be fine and readable next time, so it is
        // never replaced by what this run could see of it.
        settings_format::ParseResult parsed = settings_format::parseFile(text);
        m_entries = std::move(parsed.entries);
        m_fileBytes = settings_format::fileBytes(m_entries);
        m_blockedWhy = "it could not be read (" + why + ")";
        log("settings: cannot read %s (%s); running on the %zu values read, and not saving this "
            "run's changes over it",
            m_path.c_str(), why.c_str(), m_entries.size());
        return;
    }
    case ReadStatus::Ok:
        break;
    }
    settings_format::ParseResult parsed = settings_format::parseFile(text);
    m_entries = std::move(parsed.entries);
    if (!parsed.error.empty()) setAside(parsed.error.c_str(), parsed.errorLine);
    m_fileBytes = settings_format::fileBytes(m_entries);
}

void SettingsStore::setAside(const char* why, int line) {
    // Keep the damaged file for a person to look at, under a name no later
    // damage overwrites.
    std::string target;
    bool moved = false;
    int n = 1;
    for (; n <= kMaxSetAside && !moved; ++n) {
        target = m_path + ".damaged-" + std::to_string(n);
        moved = renameNoReplace(m_path, target);
        if (!moved && errno != EEXIST) break;
    }
    if (moved) {
        log("settings: %s is damaged (%s, line %d), set aside as %s; keeping the %zu values that "
            "read well",
            m_path.c_str(), why, line, target.c_str(), m_entries.size());
        // The good values go back into a sound file at the next write.
        m_dirty = true;
        return;
    }
    const std::string reason = std::strerror(errno);
    log("settings: %s is damaged (%s, line %d) and cannot be set aside (%s); keeping the %zu "
        "values that read well, and not saving over it",
        m_path.c_str(), why, line, reason.c_str(), m_entries.size());
    m_blockedWhy = "it is damaged and could not be set aside";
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
    const std::size_t without =
        m_fileBytes - (it != m_entries.end() ? settings_format::entryBytes(key, it->second) : 0);
    const std::size_t with = without + settings_format::entryBytes(key, value) +
                             (it == m_entries.end() ? countDigitsGrowth() : 0);
    if (with > settings_format::kMaxFileBytes) {
        // Stored, the file would be too large to read back at the next launch.
        log("settings: \"%s\" not stored: the settings file would grow to %zu bytes, over its "
            "%zu-byte limit",
            key.c_str(), with, settings_format::kMaxFileBytes);
        return;
    }
    m_fileBytes = with;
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
    if (!m_entries.erase(key)) return;
    m_dirty = true;
    m_fileBytes = settings_format::fileBytes(m_entries);
}

std::size_t SettingsStore::countDigitsGrowth() const {
    // One more entry may lengthen the end line's count by a digit.
    return std::to_string(m_entries.size() + 1).size() - std::to_string(m_entries.size()).size();
}

bool SettingsStore::flush() {
    return write(true);
}

void SettingsStore::endOfFrame() {
    if (m_dirty) write(false);
}

void SettingsStore::reportBlocked(const std::string& what) {
    // Said once, not every frame while the save stays blocked (an unwritable
    // folder, a full disk); said again after a save went through.
    if (!m_writeFailed) log("settings: %s", what.c_str());
    m_writeFailed = true;
}

bool SettingsStore::write(bool durable) {
    if (!m_blockedWhy.empty()) {
        reportBlocked("not saving " + m_path + ": " + m_blockedWhy);
        return false;
    }
    // The host makes the data folder; a folder that is gone (a finished test's)
    // is not made again.
    std::string temp;
    {
        UniqueFd fd = createTemporary(m_path, temp);
        if (fd.get() < 0) {
            reportBlocked("cannot write " + temp + ": " + std::strerror(errno));
            return false;
        }
        // Built only once the file is open: a folder that stays unwritable is
        // tried every frame.
        const std::string text = settings_format::formatFile(m_entries);
        bool ok = writeAll(fd.get(), text) && (!durable || ::fsync(fd.get()) == 0);
        int error = errno;
        ok = fd.closeNow() && ok;
        if (!ok) {
            if (error == 0) error = errno;
            ::unlink(temp.c_str());
            reportBlocked("cannot write " + temp + ": " + std::strerror(error));
            return false;
        }
    }
    if (::rename(temp.c_str(), m_path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        reportBlocked("cannot replace " + m_path + ": " + why);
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
