#pragma once

#include "host/common/HostBridge.h"

#include <ctime>
#include <string>

namespace mk {
class SettingsStore;
}

namespace host {

// What the host tells the game about the device, stored under the keys the
// promotion report reads.
struct DeviceFacts {
    std::string deviceName;  // "DEVICE_NAME"
    std::string versionName; // "VERSION_NAME": the system's version
    std::string isRetina;    // "IS_RATINA": "YES" or "NO"
    std::string packageName; // "PACKAGE_NAME"
};

// Headless runs report fixed facts, so that they repeat; the desktop reports
// its system. A drawing surface 1536 pixels wide or more counts as retina.
DeviceFacts defaultDeviceFacts(bool headless, int frameWidth);

bool isInstallationId(const std::string& text);
// The "UUID" of this installation: the stored one, or a new random one that is
// stored at once (so it stays the same for every later launch).
std::string installationId(mk::SettingsStore& settings);

// "2014/09/26"
std::string formatDate(std::time_t when);

// Writes "UUID", "DEVICE_NAME", "VERSION_NAME", "IS_RATINA", "CURRENT_DATE",
// "SESSION_LENGTH" (whole seconds) and "PACKAGE_NAME"; returns them in that order.
HostParams writeDeviceFacts(mk::SettingsStore& settings, const DeviceFacts& facts, std::time_t now,
                            long sessionSeconds);

} // namespace host
