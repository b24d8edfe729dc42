/*
 * Carries the browser host's requests to JavaScript: the functions at the end pass numbers or C
 * strings to EM_JS bodies, which run before the call returns. Those bodies decode each string at
 * once, so a c_str() pointer need only last for the call. Much of the work sits in hooks on
 * Module: those for a started screen and an opening bar may be absent, while those for fitting,
 * settings, pictures, frames and the end are called unchecked, so the page must define them first.
 */
#include "host/web/WebPage.h"

#include "engine/base/Log.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

namespace host::web {

namespace {

// clang-format off
EM_JS(void, mk_page_surface, (int* out), {
    var dpr = window.devicePixelRatio || 1;
    HEAP32[(out >> 2) + 0] = Math.max(1, Math.round(window.innerWidth * dpr));
    HEAP32[(out >> 2) + 1] = Math.max(1, Math.round(window.innerHeight * dpr));
});

EM_JS(void, mk_page_fit_canvas, (), {
    Module.mkFitCanvas();
});

EM_JS(void, mk_page_restore_settings, (const char* folder), {
    Module.mkSettings.restore(UTF8ToString(folder));
});

EM_JS(void, mk_page_keep_settings, (const char* folder), {
    Module.mkSettings.keep(UTF8ToString(folder));
});

// The file is read whole before the page gets it, so the caller may delete it once this returns,
// as answerGame does. A 0 means the read failed.
EM_JS(int, mk_page_download, (const char* path, const char* name), {
    var bytes;
    try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return 0; }
    Module.mkOfferPicture(bytes, UTF8ToString(name));
    return 1;
});

// With noopener, window.open returns null even when a tab opens, so the 1 says the tab was asked
// for, not that it appeared.
EM_JS(int, mk_page_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    Module.mkOpened = (Module.mkOpened || []).concat([UTF8ToString(url)]);
    return 1;
});

// The text goes back in a _malloc buffer, sized in UTF-8 bytes plus the terminator, which takeText
// copies and frees; a part other than 0 to 2 gives an empty string.
EM_JS(char*, mk_page_device, (int part), {
    var text = "";
    if (part === 0) text = "Web " + (navigator.platform || "browser");
    if (part === 1) {
        // The leftmost match in the agent text wins, whatever the order of the names here.
        var m = new RegExp("(Firefox|Edg|OPR|Chrome|Version)/[0-9.]+").exec(navigator.userAgent || "");
        text = m ? m[0] : "unknown";
    }
    if (part === 2) text = (window.devicePixelRatio || 1) >= 2 ? "YES" : "NO";
    text = text.slice(0, 120);
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

EM_JS(int, mk_page_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

EM_JS(void, mk_page_screen, (const char* name), {
    if (Module.mkScreenStarted) Module.mkScreenStarted(UTF8ToString(name));
});

EM_JS(void, mk_page_opening, (const char* folder, double fraction), {
    if (Module.mkOpening) Module.mkOpening(UTF8ToString(folder), fraction);
});

EM_JS(void, mk_page_frame, (double ms, int first), {
    Module.mkFrameDone(ms, first);
});

EM_JS(void, mk_page_ended, (), {
    Module.mkEnded();
});

EM_JS(void, mk_page_console, (const char* line, int warn), {
    var text = UTF8ToString(line);
    if (warn) console.warn(text); else console.log(text);
});
// clang-format on

std::string takeText(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

} // namespace

void surfaceSize(int& width, int& height) {
    int size[2] = {768, 1024};
    // At a pixel ratio of 3, a 390 x 844 window gives 1170 x 2532; neither side comes out below 1.
    mk_page_surface(size);
    width = size[0];
    height = size[1];
}

void fitCanvas() {
    mk_page_fit_canvas();
}

void restoreSettings(const std::string& folder) {
    mk_page_restore_settings(folder.c_str());
}

void keepSettings(const std::string& folder) {
    mk_page_keep_settings(folder.c_str());
}

bool offerDownload(const std::string& path, const std::string& name) {
    return mk_page_download(path.c_str(), name.c_str()) != 0;
}

bool openInNewTab(const std::string& url) {
    return mk_page_open_tab(url.c_str()) != 0;
}

DeviceFacts deviceFacts(int frameWidth) {
    DeviceFacts f = defaultDeviceFacts(true, frameWidth); // the package name
    f.deviceName = takeText(mk_page_device(0));
    f.versionName = takeText(mk_page_device(1));
    f.isRetina = takeText(mk_page_device(2));
    return f;
}

bool prefersReducedMotion() {
    return mk_page_reduced_motion() != 0;
}

void screenStarted(const std::string& name) {
    mk_page_screen(name.c_str());
}

void showOpening(const std::string& folder, float fraction) {
    mk_page_opening(folder.c_str(), fraction);
}

void publishFrame(double frameMs, bool firstDrawn) {
    mk_page_frame(frameMs, firstDrawn ? 1 : 0);
}

void showEnded() {
    mk_page_ended();
}

bool reportsProblem(const std::string& line) {
    // The log has no levels; its problem lines say so in words.
    static const char* const kWords[] = {
        " no ",    "without",    "cannot",         "could not", "not ",    "refused",
        "failed",  "unknown",    "bad ",           "error",     "damaged", "ignored",
        "missing", "unreadable", "over the limit", "empty",     "invalid", "too "};
    // The added spaces let " no " match at either end of a line: "No sound" is searched as " no
    // sound ".
    std::string lower = " " + line + " ";
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* w : kWords)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

void consoleLine(const std::string& line) {
    // main makes this the log's sink, so calling mk::log from here or from reportsProblem could
    // recurse without end.
    mk_page_console(line.c_str(), reportsProblem(line) ? 1 : 0);
}

} // namespace host::web
