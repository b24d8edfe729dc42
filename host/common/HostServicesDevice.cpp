/*
 * Collects facts about the device and this installation as strings and puts them into the settings
 * store. writeDeviceFacts() builds the ordered list, calling installationId() on the way, then
 * stores each pair and returns the list. The installation id is the one value read back from the
 * store; it is replaced only when it does not have the shape of a UUID.
 */
#include "host/common/HostServicesDevice.h"

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#ifndef MK_PACKAGE_NAME
#define MK_PACKAGE_NAME "salon.makeover.game"
#endif

namespace host {

namespace {

std::string randomId() {
    unsigned char b[16];
    if (::getentropy(b, sizeof b) != 0) {
        std::random_device rd; // the kernel source failed; this one still differs per run
        for (auto& x : b)
            x = static_cast<unsigned char>(rd());
    }
    // The masks keep the random low bits and fix the high ones: 0xa7 becomes 0x47 here, and 0xff
    // becomes 0xbf in the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80); // variant 1
    // 32 hex digits, 4 dashes and the closing NUL.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

} // namespace

DeviceFacts defaultDeviceFacts(bool headless, int frameWidth) {
    DeviceFacts f;
    f.packageName = MK_PACKAGE_NAME;
    // Set before the headless branch, so a headless run's value follows frameWidth too.
    f.isRetina = frameWidth >= 1536 ? "YES" : "NO";
    if (headless) {
        f.deviceName = "Headless";
        f.versionName = "1.0";
        return f;
    }
    struct utsname u {};
    if (::uname(&u) == 0) {
        f.deviceName = std::string(u.sysname) + " " + u.machine;
        f.versionName = u.release;
    } else {
        f.deviceName = "Desktop";
        f.versionName = "unknown";
    }
    return f;
}

bool isInstallationId(const std::string& t) {
    if (t.size() != 36) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Dashes stand after groups of 8, 4, 4 and 4 digits. Version and variant digits are not
        // checked and either letter case passes, so a stored id need not come from randomId() to
        // be kept.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

std::string installationId(mk::SettingsStore& settings) {
    std::string id = settings.getStringForKey("UUID");
    if (isInstallationId(id)) return id;
    if (!id.empty()) mk::log("host: stored UUID \"%s\" is malformed, making a new one", id.c_str());
    id = randomId();
    settings.setStringForKey("UUID", id);
    settings.flush();
    return id;
}

std::string formatDate(std::time_t when) {
    std::tm tm{};
    // Local time, so the date changes at the player's midnight.
    localtime_r(&when, &tm);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0: 114, 8 and 26 print as 2014/09/26.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    return text;
}

HostParams writeDeviceFacts(mk::SettingsStore& settings, const DeviceFacts& facts, std::time_t now,
                            long sessionSeconds) {
    HostParams p = {
        {"UUID", installationId(settings)},  {"DEVICE_NAME", facts.deviceName},
        {"VERSION_NAME", facts.versionName}, {"IS_RATINA", facts.isRetina},
        {"CURRENT_DATE", formatDate(now)},   {"SESSION_LENGTH", std::to_string(sessionSeconds)},
        {"PACKAGE_NAME", facts.packageName},
    };
    for (const auto& [k, v] : p)
        settings.setStringForKey(k, v);
    return p;
}

} // namespace host
