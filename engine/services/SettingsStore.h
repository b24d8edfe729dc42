#pragma once

#include "engine/services/SettingsFormat.h"

#include <string>

namespace mk {

// The persistent key-value store the game and the host share. Values are typed
// (bool, int, string); a key that was never written reads false, 0 or "".
// Writes land in memory at once and on disk by the end of the frame
// (`endOfFrame`, called by the frame loop); `flush` makes them durable at once.
// The file (format in SettingsFormat.h) is always replaced whole through a
// temporary file in the same folder, so a crash leaves the old or the new
// contents, never a mix. Only a regular file is read: no link is followed, no
// FIFO waited on. A damaged file is set aside under a new name (never over an
// earlier one) and the store keeps every line that still parses. A file that
// cannot be read (permissions, I/O errors) is not damage: the store runs on
// what it could read and never replaces that file. A write that would make the
// file larger than the reader accepts is refused.
//
// Main thread only.
class SettingsStore {
public:
    // The process-wide store of files::dataFolder(), opened at first use and
    // opened anew when the data folder changes. Main thread only; do not keep
    // the reference across a change of data folder.
    static SettingsStore& instance();
    // Writes the process-wide store out and opens it again in the current data
    // folder; for hosts that choose the data folder late, and for tests.
    static void reopenInstance();

    // Opens (and loads) the store file `<folder>/settings.txt`.
    explicit SettingsStore(const std::string& folder);
    ~SettingsStore(); // writes pending changes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return m_entries.count(key) != 0; }
    void removeKey(const std::string& key);

    // Writes the file now and waits until it is on the device.
    bool flush();
    // Writes the file if anything changed since the last write (not synced to
    // the device: a crash of the process cannot lose it, a power cut might).
    void endOfFrame();

    const SettingMap& entries() const { return m_entries; }
    const std::string& path() const { return m_path; }
    bool isDirty() const { return m_dirty; }

    // `key<TAB>type<TAB>value` lines sorted by key, as `--dump-settings` prints.
    std::string dump() const { return settings_format::formatEntries(m_entries); }

private:
    void load();
    void setAside(const char* why, int line);
    bool write(bool durable);
    void reportBlocked(const std::string& what);
    void set(const std::string& key, SettingValue value);
    std::size_t countDigitsGrowth() const;

    std::string m_folder;
    std::string m_path;
    SettingMap m_entries;
    std::size_t m_fileBytes = settings_format::fileBytes({});
    bool m_dirty = false;
    bool m_writeFailed = false;
    // Why saving is off for this run (the file could not be read, or is damaged
    // and could not be set aside); empty while saves go through.
    std::string m_blockedWhy;
};

} // namespace mk
