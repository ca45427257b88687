// The menu pictures: every widget description in int/ reads the way the
// toolkit reads it and names pictures that load; the backgrounds keep dark,
// calm space where the menus draw their texts and carry bright text and
// title art where they should. A contact sheet of everything (backgrounds
// with the button boxes outlined, widgets plain and tinted as the toolkit
// draws them) goes to build/screenshots/nibbla_menu_art.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/paths.h"
#include "platform/nibbla/texture_loader.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

const std::filesystem::path kIntFolder = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "int";

platform::Image loadPicture(const std::string& file) {
  const auto bytes = platform::readFileBytes(kIntFolder / file);
  if (!bytes) throw std::runtime_error(file + ": missing");
  return nibbla_platform::decodeImageFile(*bytes, file);
}

std::string readText(const std::string& file) {
  const auto bytes = platform::readFileBytes(kIntFolder / file);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

// The three frame lists of a description, read word by word like the
// toolkit: a keyword picks the list the following names go to.
struct Frames {
  std::map<std::string, std::vector<std::string>> lists;
  std::vector<std::string> strayWords; // names before the first keyword
};

Frames readFrames(const std::string& text) {
  Frames frames;
  std::istringstream words(text);
  std::string word, list;
  while (words >> word) {
    if (word == "onFree" || word == "onMouse" || word == "onClick") list = word;
    else if (list.empty()) frames.strayWords.push_back(word);
    else frames.lists[list].push_back(word);
  }
  return frames;
}

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

float luminance(const uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// A rectangle in the units a picture is shown at (1000 x 750 for a full
// background), and the share of its pixels brighter than text is.
struct Area {
  float x0, y0, x1, y1;
};
struct AreaStats {
  float meanLuminance = 0, brightShare = 0;
};
AreaStats measure(const platform::Image& image, Area a, float shownW, float shownH) {
  const float sx = image.width / shownW, sy = image.height / shownH;
  AreaStats stats;
  int count = 0, bright = 0;
  for (int y = int(a.y0 * sy); y < int(a.y1 * sy); ++y)
    for (int x = int(a.x0 * sx); x < int(a.x1 * sx); ++x, ++count) {
      const float l = luminance(image.at(x, y));
      stats.meanLuminance += l;
      bright += l > 170;
    }
  stats.meanLuminance /= std::max(1, count);
  stats.brightShare = float(bright) / std::max(1, count);
  return stats;
}

struct Description {
  const char* file;
  int width, height; // of its pictures; 0 = any power of two with alpha
};
const Description kDescriptions[] = {
    {"main_background.int", 1024, 768}, {"main_background2.int", 1024, 512}, {"help_background.int", 1024, 768},
    {"help_background2.int", 1024, 768}, {"level_complete.int", 1024, 768}, {"edit.int", 0, 0},
    {"check_free.int", 0, 0}, {"check_full.int", 0, 0}, {"radio_free.int", 0, 0}, {"radio_full.int", 0, 0},
    {"slider.int", 0, 0}, {"pimpochka.int", 0, 0}, {"arrow.int", 0, 0}};

// Contact sheet helpers: pictures are placed scaled by whole steps (halved
// by averaging, or enlarged by repeating pixels) and blended by alpha.
void place(platform::Image& sheet, const platform::Image& image, int left, int top, int zoom, int shrink,
           const uint8_t* tint = nullptr) {
  for (int y = 0; y < image.height * zoom / shrink; ++y)
    for (int x = 0; x < image.width * zoom / shrink; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int v = 0; v < shrink; ++v)
        for (int u = 0; u < shrink; ++u) {
          const uint8_t* p = image.at((x * shrink + u) / zoom, (y * shrink + v) / zoom);
          for (int c = 0; c < 4; ++c) sum[c] += p[c] / float(shrink * shrink);
        }
      if (left + x >= sheet.width || top + y >= sheet.height) continue;
      uint8_t* q = sheet.at(left + x, top + y);
      const float a = sum[3] / 255.0f;
      for (int c = 0; c < 3; ++c) {
        const float colour = sum[c] * (tint ? tint[c] / 255.0f : 1.0f);
        q[c] = static_cast<uint8_t>(std::lround(q[c] * (1 - a) + colour * a));
      }
    }
}

void outline(platform::Image& sheet, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y : {y0, y1}) std::copy_n(std::array<uint8_t, 4>{255, 255, 0, 255}.data(), 4, sheet.at(x, y));
  for (int y = y0; y <= y1; ++y)
    for (int x : {x0, x1}) std::copy_n(std::array<uint8_t, 4>{255, 255, 0, 255}.data(), 4, sheet.at(x, y));
}

// Where the menus draw their texts over each background (virtual units).
std::vector<Area> textBoxes(const std::string& file) {
  if (file == "main_background.jpg") {
    std::vector<Area> boxes;
    for (int y = 150; y <= 570; y += 60) boxes.push_back({400, float(y), 600, float(y + 40)});
    return boxes;
  }
  if (file == "help_background.jpg" || file == "help_background2.jpg")
    return {{600, 660, 760, 685}, {780, 650, 900, 690}};
  if (file == "level_complete.jpg") {
    std::vector<Area> boxes;
    for (float y : {155.0f, 240.0f, 330.0f, 420.0f}) {
      boxes.push_back({455, y, 505, y + 40});
      boxes.push_back({550, y, 700, y + 40});
      boxes.push_back({800, y, 900, y + 40});
    }
    return boxes;
  }
  return {};
}

platform::Image checkerboard(int width, int height) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t v = ((x / 16 + y / 16) % 2) ? 40 : 60;
      uint8_t* p = image.at(x, y);
      p[0] = p[1] = v, p[2] = static_cast<uint8_t>(v + 10), p[3] = 255;
    }
  return image;
}

TEST(NibblaMenuArt, EveryDescriptionNamesPicturesThatLoad) {
  platform::Image sheet = checkerboard(1024, 1600);
  int backgrounds = 0, widgetX = 8, widgetY = 3 * 392 + 8;
  for (const Description& d : kDescriptions) {
    SCOPED_TRACE(d.file);
    const std::string text = readText(d.file);
    ASSERT_FALSE(text.empty());
    const Frames frames = readFrames(text);
    EXPECT_TRUE(frames.strayWords.empty()) << "a name before the first keyword";
    // Every state has a picture: a widget under the pointer or clicked shows
    // its mouse or click list, backgrounds included.
    for (const char* list : {"onFree", "onMouse", "onClick"}) EXPECT_TRUE(frames.lists.contains(list)) << list;
    bool firstFrame = true;
    for (const auto& [list, names] : frames.lists)
      for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_LE(name.size(), 49u);
        EXPECT_TRUE(name.ends_with(".jpg") || name.ends_with(".tga")) << "not a picture name";
        platform::Image image;
        ASSERT_NO_THROW(image = loadPicture(name));
        if (d.width) {
          EXPECT_EQ(image.width, d.width);
          EXPECT_EQ(image.height, d.height);
        } else {
          EXPECT_TRUE(powerOfTwo(image.width) && powerOfTwo(image.height)) << image.width << "x" << image.height;
          EXPECT_TRUE(name.ends_with(".tga"));
          EXPECT_EQ(image.at(image.width - 1, image.height - 1)[3], 0) << "see-through around the widget";
        }
        if (!firstFrame || list != "onFree") continue;
        firstFrame = false;
        if (d.width) {
          const int column = backgrounds % 2, row = backgrounds / 2, left = column * 512, top = row * 392;
          place(sheet, image, left, top, 1, 2);
          for (const Area& a : textBoxes(name))
            outline(sheet, left + int(a.x0 * 0.512f), top + int(a.y0 * 0.512f), left + int(a.x1 * 0.512f),
                    top + int(a.y1 * 0.512f));
          ++backgrounds;
        }
      }
  }
  // Every widget frame, plain and then tinted as drawn (yellow, the slider
  // track's purple, the red of the pointer-over highlight).
  std::vector<std::string> widgetFiles;
  for (const auto& entry : std::filesystem::directory_iterator(kIntFolder))
    if (entry.path().extension() == ".tga") widgetFiles.push_back(entry.path().filename().string());
  std::sort(widgetFiles.begin(), widgetFiles.end());
  const uint8_t yellow[3] = {255, 255, 0}, purple[3] = {170, 0, 248}, red[3] = {255, 30, 30};
  for (const std::string& file : widgetFiles) {
    const platform::Image image = loadPicture(file);
    const int shrink = image.width > 64 ? 2 : 1, w = image.width / shrink;
    if (widgetX + w * 2 + 8 > sheet.width) widgetX = 8, widgetY += 76;
    place(sheet, image, widgetX, widgetY, 1, shrink);
    const uint8_t* tint = file.starts_with("slider") ? purple : file.find("glow") != std::string::npos ? red : yellow;
    if (!file.starts_with("arrow") && !file.starts_with("edit")) place(sheet, image, widgetX + w + 2, widgetY, 1, shrink, tint);
    widgetX += w * 2 + 12;
  }
  test_support::saveScreenshot(sheet, "nibbla_menu_art");
}

TEST(NibblaMenuArt, TextGoesWhereThePictureIsDarkAndCalm) {
  struct Case {
    const char* picture;
    const char* what;
    Area area;
    float shownW, shownH;
  };
  const Case cases[] = {
      {"main_background.jpg", "button column", {340, 145, 660, 615}, 1000, 750},
      {"help_background.jpg", "button band", {600, 640, 960, 750}, 1000, 750},
      {"help_background2.jpg", "button band", {600, 640, 960, 750}, 1000, 750},
      {"level_complete.jpg", "first counters row", {440, 155, 920, 195}, 1000, 750},
      {"level_complete.jpg", "last counters row", {440, 420, 920, 460}, 1000, 750},
      {"level_complete.jpg", "total", {800, 500, 900, 540}, 1000, 750},
      {"level_complete.jpg", "buttons", {310, 580, 700, 620}, 1000, 750},
      {"main_background2.jpg", "dialog lines and buttons", {60, 80, 540, 310}, 600, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + ": " + c.what);
    const AreaStats stats = measure(loadPicture(c.picture), c.area, c.shownW, c.shownH);
    EXPECT_LT(stats.meanLuminance, 40.0f);
    EXPECT_LT(stats.brightShare, 0.005f);
  }
}

TEST(NibblaMenuArt, TitlesAndHelpTextAreDrawnIntoThePictures) {
  struct Case {
    const char* picture;
    const char* what;
    Area area;
    float minBrightShare;
  };
  const Case cases[] = {
      {"main_background.jpg", "title", {250, 0, 750, 130}, 0.15f},
      {"level_complete.jpg", "heading", {150, 10, 850, 100}, 0.15f},
      {"help_background.jpg", "left column text", {20, 80, 490, 620}, 0.06f},
      {"help_background.jpg", "right column text", {510, 80, 980, 620}, 0.06f},
      {"help_background2.jpg", "left column text", {20, 80, 545, 620}, 0.06f},
      {"help_background2.jpg", "right column text", {565, 80, 980, 620}, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + ": " + c.what);
    EXPECT_GT(measure(loadPicture(c.picture), c.area, 1000, 750).brightShare, c.minBrightShare);
  }
  // The two help pages say different things.
  const platform::Image page1 = loadPicture("help_background.jpg"), page2 = loadPicture("help_background2.jpg");
  ASSERT_EQ(page1.pixels.size(), page2.pixels.size());
  double difference = 0;
  for (size_t i = 0; i < page1.pixels.size(); ++i) difference += std::abs(page1.pixels[i] - page2.pixels[i]);
  EXPECT_GT(difference / page1.pixels.size(), 12.0);
}

// The pointer widget is placed by its top-left corner, so the arrow's tip
// must be there.
TEST(NibblaMenuArt, PointerTipIsAtTheTopLeftCorner) {
  const platform::Image arrow = loadPicture("arrow.tga");
  EXPECT_GT(arrow.at(1, 1)[3], 128);
  EXPECT_GT(arrow.at(3, 20)[3], 200);
  EXPECT_EQ(arrow.at(arrow.width - 1, 0)[3], 0);
  EXPECT_EQ(arrow.at(0, arrow.height - 1)[3], 0);
}

} // namespace
} // namespace nibbla
