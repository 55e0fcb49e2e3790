#pragma once
// Where a test saves a window's picture: beside the test program, named for the screen in use
// when the run names one (TILLORA_SCREEN), so that the runs on each screen keep their own.
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    const std::string file = screen ? name + "_" + screen + ".png" : name + ".png";
    return std::filesystem::absolute(file).string();
}
