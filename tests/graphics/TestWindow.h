#ifndef FRAYMARK_TESTS_GRAPHICS_TESTWINDOW_H
#define FRAYMARK_TESTS_GRAPHICS_TESTWINDOW_H

#include "graphics/Graphics.h"
#include "main/Configuration.h"

#include <string>

/// The one window of the test process, opened with the default options on first use. SDL has
/// one video surface: every test shares this window and sets the view it needs.
inline Graphics& testWindow() {
    static Graphics* graphics = [] {
        const char* argv[] = {"Fraymark"};
        Configuration::getInstance().reset();
        Configuration::getInstance().addOptions(1, argv);
        // No file: the file-only options get their defaults.
        Configuration::getInstance().addOptions(std::string());
        return new Graphics();
    }();
    return *graphics;
}

#endif
