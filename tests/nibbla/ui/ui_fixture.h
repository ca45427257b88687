#pragma once
// Widget descriptions and pictures for menu tests, written to a temporary
// data folder: each description names one small picture of a colour of its
// own, so a screenshot shows which picture a widget drew. The fonts and
// other pictures come from the generated data. Also a font of known
// widths and a record of what the menus asked of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "nibbla/engine/bitmap_font.h"
#include "nibbla/ui/menu_actions.h"
#include "nibbla/ui/widget.h"
#include "platform/common/image.h"
#include "tests/support/temp_folder.h"

namespace nibbla::test {

struct Swatch {
  const char* description;
  const char* words; // the description's text
  const char* picture;
  uint8_t r, g, b, a;
};

inline const std::vector<Swatch>& menuSwatches() {
  static const std::vector<Swatch> swatches = {
      {"main_background.int", "onFree back.png", "back.png", 30, 40, 90, 255},
      {"help_background.int", "onFree back.png", "back.png", 30, 40, 90, 255},
      {"help_background2.int", "onFree back.png", "back.png", 30, 40, 90, 255},
      {"level_complete.int", "onFree back.png", "back.png", 30, 40, 90, 255},
      {"main_background2.int", "onFree dialog.png", "dialog.png", 20, 90, 90, 255},
      {"check_full.int", "onFree full.png", "full.png", 0, 255, 0, 255},
      {"check_free.int", "onFree empty.png", "empty.png", 120, 120, 120, 255},
      {"radio_full.int", "onFree full.png", "full.png", 0, 255, 0, 255},
      {"radio_free.int", "onFree empty.png", "empty.png", 120, 120, 120, 255},
      {"slider.int", "onFree track.png", "track.png", 255, 255, 255, 255},
      {"pimpochka.int", "onFree knob.png onMouse knob_lit.png", "knob.png", 255, 255, 255, 255},
      {"knob_lit.int", "onFree knob_lit.png", "knob_lit.png", 255, 160, 160, 255},
      {"edit.int", "onFree field.png", "field.png", 70, 70, 70, 255},
      {"arrow.int", "onFree arrow.png", "arrow.png", 255, 255, 255, 255},
  };
  return swatches;
}

// A data folder holding the swatches' descriptions and pictures in "int".
inline std::filesystem::path writeMenuSwatches(std::string_view name) {
  const auto folder = test_support::makeTempFolder(name);
  std::filesystem::create_directories(folder / "int");
  for (const Swatch& s : menuSwatches()) {
    std::ofstream(folder / "int" / s.description) << s.words;
    platform::Image image{8, 8, std::vector<uint8_t>(8 * 8 * 4)};
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      image.pixels[i] = s.r;
      image.pixels[i + 1] = s.g;
      image.pixels[i + 2] = s.b;
      image.pixels[i + 3] = s.a;
    }
    std::string error;
    EXPECT_TRUE(platform::writePng(folder / "int" / s.picture, image, error)) << error;
  }
  return folder;
}

// Every glyph half a character wide.
inline BitmapFont halfWidthFont() {
  BitmapFont font;
  font.setWidths(std::vector<float>(110, 0.5f));
  return font;
}

// Records what the menus asked for, in order.
class FakeMenuActions final : public MenuActions {
public:
  void resumePlay() override { calls.push_back("resumePlay"); }
  void startNewGame() override { calls.push_back("startNewGame"); }
  void continueGame() override { calls.push_back("continueGame"); }
  void loadGame() override { calls.push_back("loadGame"); }
  bool saveGame() override {
    calls.push_back("saveGame");
    return true;
  }
  std::vector<TableEntry> readTable() override { return table; }
  bool qualifiesForTable(long score) override { return score >= qualifyingScore; }
  void addToTable(const std::string& name, long score) override {
    calls.push_back("addToTable " + name + " " + std::to_string(score));
  }
  GameOptions& options() override { return gameOptions; }
  void saveOptions() override { calls.push_back("saveOptions"); }
  void applyBrightness(int brightness) override { lastBrightness = brightness; }
  void startMusic() override { calls.push_back("startMusic"); }
  void stopMusic() override { calls.push_back("stopMusic"); }
  void setMusicVolume(int mixerVolume) override { lastMusicVolume = mixerVolume; }
  void playSound(const std::string& name, int) override { sounds.push_back(name); }
  bool isSoundBusy(const std::string&) const override { return false; }
  void quit() override { calls.push_back("quit"); }

  bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  std::vector<std::string> calls, sounds;
  std::vector<TableEntry> table;
  long qualifyingScore = 1;
  GameOptions gameOptions;
  int lastBrightness = -1, lastMusicVolume = 0;
};

} // namespace nibbla::test
