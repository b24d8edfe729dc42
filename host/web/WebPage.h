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

// Offers a picture of the page's memory to the player with the given name:
// the share sheet where the browser can share files, else a download (the
// page says which on the game's notice card).
bool offerDownload(const std::string& path, const std::string& name);
// Opens an address in a new tab (the caller has checked it already).
bool openInNewTab(const std::string& url);

DeviceFacts deviceFacts(int frameWidth);

// The page's wish for less motion (prefers-reduced-motion).
bool prefersReducedMotion();
// A screen started (its name as the game reports it, "Main Menu" ...): the
// page keeps its history entries and full-screen offer by it.
void screenStarted(const std::string& name);
// A screen's opening bar: the screen's folder and its fraction, negative once
// it is gone; the page puts its words beside it.
void showOpening(const std::string& folder, float fraction);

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
