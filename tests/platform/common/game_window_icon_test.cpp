/*
 * Checks what setIcon() returns and reports for a good, a missing and a broken picture. The files
 * are made in a temporary folder and tried one after another on the same headless window.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/common/game_window.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

TEST(GameWindowIcon, SetFromPngAndMissingOrBrokenFilesLeaveTheDefault) {
  auto window = test_support::openHeadlessWindow(64, 64);
  const fs::path dir = test_support::makeTempFolder("window_icon");
  Image icon;
  icon.width = icon.height = 16;
  icon.pixels.assign(16 * 16 * 4, 200);
  std::string error;
  ASSERT_TRUE(writePng(dir / "icon.png", icon, error)) << error;
  // The temporary stream closes at the end of this statement, so the file is complete before
  // setIcon() reads it.
  std::ofstream(dir / "broken.png") << "not a picture";

  struct Case {
    const char* name;
    fs::path file;
    bool set;
    // A missing file fails silently; a broken one must also name itself in the error.
    bool says;
  };
  const Case cases[] = {
      {"Png", dir / "icon.png", true, false},
      {"Missing", dir / "none.png", false, false},
      {"Broken", dir / "broken.png", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The string is shared by the cases, so an old message must not leak into the next check.
    error.clear();
    EXPECT_EQ(window->setIcon(c.file, error), c.set);
    if (c.says)
      EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
    else
      EXPECT_EQ(error, "");
  }
  fs::remove_all(dir);
}

} // namespace
} // namespace platform
