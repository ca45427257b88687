#pragma once
#include <memory>
#include <string>

#include "platform/common/game_window.h"

namespace test_support {

// An offscreen window with a GL 2.1 context for drawing tests. SDL's video
// starts on the first use and stays up for the rest of the test program.
std::unique_ptr<platform::GameWindow> openHeadlessWindow(int logicalW, int logicalH, int windowW = 0,
                                                         int windowH = 0);

// Writes `image` as build/screenshots/<name>.png for people to look at,
// compressed for speed: the suites write a few hundred of them.
void saveScreenshot(const platform::Image& image, const std::string& name);

} // namespace test_support
