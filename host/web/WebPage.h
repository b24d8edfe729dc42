#pragma once

#include "host/common/HostServicesDevice.h"

#include <string>

// What the browser host asks of the page around it (host/web/page/boot.js
// sets the page up; these calls reach it).
namespace host::web {

// The drawing surface in pixels: the window's CSS size times the device pixel
// ratio (the whole page; the game picks its layout and place in it).
void surfaceSize(int& width, int& height);
// Shows the canvas over the page at its backing store's size over the device
// pixel ratio (after the backing store changed).
void fitCanvas();

// The settings folder lives in the page's memory; its files are kept in the
// browser's localStorage, one item per file. `restoreSettings` copies the kept
// items into the folder before the game starts; `keepSettings` copies the
// files that changed since the last call back, at the end of each frame.
void restoreSettings(const std::string& folder);
void keepSettings(const std::string& folder);

// Offers a file of the page's memory as a download with the given name.
bool offerDownload(const std::string& path, const std::string& name);
// Opens an address in a new tab (the caller has checked it already).
bool openInNewTab(const std::string& url);

DeviceFacts deviceFacts(int frameWidth);

// The engine's frame time (milliseconds of main-loop work) and the count of
// frames, read by the page and its tests.
void publishFrame(double frameMs, bool firstDrawn);
// The game ended (Back on the main menu): the page says so.
void showEnded();

// One line of the game's log in the browser's console: a line that reports a
// problem (something missing, refused, unreadable) as a warning, the game's
// ordinary traces as plain log lines.
void consoleLine(const std::string& line);
bool reportsProblem(const std::string& line);

} // namespace host::web
