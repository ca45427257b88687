// The menu pictures as the game shows them: each screen's background with
// its texts in the bitmap font and its widget pictures tinted as the toolkit
// tints them, at the places the menus use (virtual units of 1000 x 750).
// The previews go to build/screenshots/nibbla_menu_preview_<screen>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nibbla/engine/bitmap_font.h"
#include "nibbla/engine/screen_picture.h"
#include "nibbla/engine/world_frame.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

// Channels run from 0 to 255, the same scale as the alpha of 255 that render() passes beside them.
struct Colour {
  float r, g, b;
};
constexpr Colour kWhite{255, 255, 255}, kYellow{255, 255, 0}, kPurple{200, 50, 200}, kGreen{50, 255, 100},
    kTrack{170, 0, 248};

// Entries are written as brace lists, so the member order matters; an entry that names no colour
// is drawn with 255 in all three channels.
struct Picture {
  std::string file;
  float x, y, w, h; // top-left and size
  Colour colour = kWhite;
};
struct Text {
  std::string text;
  float x, y, size;
  Colour colour;
  // Handed to BitmapFont::drawText unchanged; the layouts below use 1, 2 and 3.
  int alignment;
};
// Within a layer all pictures are drawn before the texts, so a label lies over its widget whatever
// order the two were added in.
struct Layer {
  std::vector<Picture> pictures;
  std::vector<Text> texts;
};
// A screen: its parent's layer first, as the toolkit draws them.
struct Preview {
  std::string name;
  std::vector<Layer> layers;
};

constexpr int kWidth = 1024, kHeight = 768;
// Pixels per virtual unit, 1.024. One factor serves both axes because 750 * 1.024 is exactly 768;
// a window that is not 4:3 would need two.
constexpr float kScale = kWidth * 0.001f;

// One offscreen 1024 x 768 screen with the font and the widget pictures,
// loaded once for all previews.
class PreviewRenderer {
public:
  PreviewRenderer() : m_window(test_support::openHeadlessWindow(kWidth, kHeight)), m_device(true) {
    m_device.setBackBufferSize(kWidth, kHeight);
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. A failed load is recorded and rendering still goes on.
    EXPECT_TRUE(m_font.load("font.tga", 16, 7, 32.0f, 36.571f, m_device, kData, error)) << error;
    EXPECT_TRUE(m_font.loadWidths("font_size.dat", kData, error)) << error;
  }

  // Draws one screen from a cleared target and returns its pixels. The device, font and texture
  // cache carry over between calls, so only the layers differ from one preview to the next.
  platform::Image render(const Preview& preview) {
    m_window->beginFrame();
    m_device.setTarget(m_window->viewport());
    m_device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000);
    beginWorldFrame(m_device, MovingFrame());
    for (const Layer& layer : preview.layers) {
      for (const Picture& p : layer.pictures) {
        ScreenPicture picture;
        // The layouts give a top-left corner and a full size, while this takes a centre and half
        // sizes: the quit panel at 200, 200 with size 600 x 350 becomes centre 500, 375 and halves
        // 300, 175. The vertical position is the third argument, not the second.
        picture.setup(p.x + p.w / 2, 0.5f, p.y + p.h / 2, p.w / 2, p.h / 2, p.file, p.colour.r, p.colour.g,
                      p.colour.b, 255, {}, m_pictures, m_device);
        picture.u0 = picture.v0 = 0, picture.u1 = picture.v1 = 1;
        // Pictures stay in virtual units until here, where the scale is passed along; the texts
        // below multiply each coordinate and size themselves.
        picture.draw(m_device, m_pictures, kScale);
      }
      for (const Text& t : layer.texts)
        m_font.drawText(t.text, t.x * kScale, t.y * kScale, 0, t.size * kScale, t.size * kScale, t.colour.r,
                        t.colour.g, t.colour.b, 255, t.alignment, Blend::SrcAlpha, Blend::InvSrcAlpha, m_device);
    }
    endWorldFrame(m_device);
    m_device.present();
    return m_window->readBackBuffer();
  }

private:
  inline static const MediaFolders kData{std::string(GAMES_DATA_DIR) + "/nibbla", {}};
  // Declared before the device, font and textures so that it is opened first and, as members are
  // destroyed in reverse order, closed last.
  std::unique_ptr<platform::GameWindow> m_window;
  Device m_device;
  BitmapFont m_font;
  TextureCache m_pictures{100, "int", kData};
};

Picture full(const std::string& file) { return {file, 0, 0, 1000, 750}; }

// Used twice: as the whole best-ten screen and as the parent layer under the name entry panel.
Layer bestTen() {
  Layer layer{{full("main_background.jpg")}, {{"Back", 900, 650, 40, kYellow, 2}}};
  for (int i = 0; i < 10; ++i) {
    // Rows start at 150 and step by 50, so the 40-high fields leave gaps of 10; the last spans 600
    // to 640 and ends just above the Back button at 650.
    const float y = 150.0f + 50 * i;
    layer.pictures.push_back({"edit.tga", 100, y, 500, 40});
    layer.pictures.push_back({"edit.tga", 650, y, 250, 40});
    layer.texts.push_back({"Player " + std::to_string(i + 1), 150, y + 8, 25, kPurple, 1});
    layer.texts.push_back({std::to_string(20000 - 1500 * i), 750, y + 8, 25, kPurple, 1});
  }
  return layer;
}

// The names end up in the screenshot file names, and "main" also selects the screen whose pixels
// the test measures.
std::vector<Preview> previews() {
  std::vector<Preview> out;
  Layer main{{full("main_background.jpg"), {"arrow.tga", 560, 420, 60, 60}}, {}};
  const char* items[] = {"Continue", "New Game", "Load", "Options", "Top10", "Help", "Credits", "Exit"};
  // The test measures boxes at the same 150 + 60 * i with a height of 40, so a change to this
  // column must be made there too.
  for (int i = 0; i < 8; ++i) main.texts.push_back({items[i], 500, 150.0f + 60 * i, 40, kYellow, 3});
  out.push_back({"main", {main}});

  Layer options{{full("main_background.jpg")}, {}};
  options.pictures.push_back({"check_full.tga", 350, 190, 40, 40, kYellow});
  options.pictures.push_back({"check_free.tga", 350, 250, 40, 40, kYellow});
  for (float y : {265.0f, 385.0f, 500.0f}) {
    // The 10-high track sits at the middle of the 30-high knob: for y = 265 it covers 275 to 285
    // and the knob 265 to 295. The knob is added second so that it is drawn over the track.
    options.pictures.push_back({"slider.tga", 490, y + 10, 230, 10, kTrack});
    options.pictures.push_back({"pimpochka.tga", 630, y, 25, 30, kYellow});
  }
  options.pictures.push_back({"radio_full.tga", 230, 400, 40, 40, kYellow});
  options.pictures.push_back({"radio_free_glow2.tga", 230, 450, 40, 40, {255, 30, 30}}); // under the pointer
  options.pictures.push_back({"radio_free.tga", 230, 500, 40, 40, kYellow});
  options.texts = {{"Sound on", 225, 200, 25, kPurple, 1},     {"Music on", 225, 255, 25, kPurple, 1},
                   {"Sound volume", 600, 210, 35, kPurple, 2}, {"Music volume", 600, 320, 35, kPurple, 2},
                   {"Brightness", 580, 445, 35, kPurple, 2},   {"Hard Level", 230, 340, 35, kPurple, 1},
                   {"Novice", 280, 410, 25, kPurple, 1},       {"Expert", 280, 460, 25, kPurple, 1},
                   {"Master", 280, 510, 25, kPurple, 1},       {"Cancel", 300, 650, 40, kYellow, 1},
                   {"Ok", 800, 650, 40, kYellow, 2}};
  out.push_back({"options", {options}});

  out.push_back({"help1", {{{full("help_background.jpg")},
                            {{"Next", 730, 660, 25, kYellow, 3}, {"Back", 900, 650, 40, kYellow, 2}}}}});
  out.push_back({"help2", {{{full("help_background2.jpg")},
                            {{"Prev", 650, 660, 25, kYellow, 3}, {"Back", 900, 650, 40, kYellow, 2}}}}});

  Layer levelEnd{{full("level_complete.jpg")}, {}};
  const char* counts[] = {"07", "03", "02", "01"};
  const char* factors[] = {"x  100", "x  200", "x  300", "x  400"};
  // Each entry is the count times its factor, 7 * 100 = 700 for the first row, and the four add up
  // to the 2300 shown below them.
  const char* points[] = {"700", "600", "600", "400"};
  const float rows[] = {155, 240, 330, 420};
  for (int i = 0; i < 4; ++i) {
    levelEnd.texts.push_back({counts[i], 480, rows[i], 40, kGreen, 3});
    levelEnd.texts.push_back({factors[i], 550, rows[i], 40, kGreen, 1});
    levelEnd.texts.push_back({points[i], 850, rows[i], 40, kGreen, 3});
  }
  levelEnd.texts.push_back({"2300", 850, 500, 40, kGreen, 3});
  levelEnd.texts.push_back({"Continue", 310, 580, 40, kYellow, 1});
  levelEnd.texts.push_back({"Save", 550, 580, 40, kYellow, 1});
  levelEnd.texts.push_back({"Menu", 750, 650, 30, kYellow, 1});
  out.push_back({"level_end", {levelEnd}});

  out.push_back({"quit",
                 {{{full("main_background.jpg")}, {}},
                  {{{"main_background2.jpg", 200, 200, 600, 350}},
                   {{"Do you really want to quit", 500, 300, 25, kPurple, 3},
                    {"the game ?", 500, 350, 25, kPurple, 3},
                    {"Yes", 350, 470, 25, kYellow, 1},
                    {"No", 600, 470, 25, kYellow, 1}}}}});

  out.push_back({"best_ten", {bestTen()}});
  // The panel covers 150 to 500 in height, so the lower rows of the table stay visible beneath it.
  out.push_back({"name_entry",
                 {bestTen(),
                  {{{"main_background2.jpg", 200, 150, 600, 350}, {"edit.tga", 350, 310, 300, 40}},
                   {{"Enter your name", 500, 250, 25, kPurple, 3},
                    {"Nibbler_", 500, 324, 20, kYellow, 3},
                    {"Continue", 650, 430, 25, kYellow, 1}}}}});

  out.push_back({"credits", {{{full("main_background.jpg")},
                              {{"PROGRAMMING", 350, 250, 40, kPurple, 1},
                               {"A. Coder", 400, 300, 25, kPurple, 1},
                               {"3D ART", 350, 380, 40, kPurple, 1},
                               {"B. Modeller", 400, 430, 25, kPurple, 1},
                               {"Back", 900, 650, 40, kYellow, 2}}}}});
  return out;
}

// Yellow button text stands out from the main menu's column: its pixels are
// far brighter than the rest of the button's box.
TEST(NibblaMenuArt, ScreensAsTheGameDrawsThem) {
  PreviewRenderer renderer;
  for (const Preview& preview : previews()) {
    SCOPED_TRACE(preview.name);
    const platform::Image image = renderer.render(preview);
    test_support::saveScreenshot(image, "nibbla_menu_preview_" + preview.name);
    // The other screens are only saved for looking at; no pixel of theirs is checked.
    if (preview.name != "main") continue;
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      double text = 0, around = 0;
      int textCount = 0, aroundCount = 0;
      // The button's box in pixels, cut down to whole numbers: the first covers rows 153 to 193
      // and columns 389 to 633. The arrow picture reaches into the boxes of Top10 and Help, so its
      // pixels are counted there as well.
      for (int y = int((150 + 60 * i) * kScale); y < int((190 + 60 * i) * kScale); ++y)
        for (int x = int(380 * kScale); x < int(620 * kScale); ++x) {
          const uint8_t* p = image.at(x, y);
          // Brightness with the Rec. 601 weights; full yellow comes to about 226, so the margin of
          // 150 below needs surroundings that average under about 76.
          const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
          // Only nearly pure yellow counts as text; dimmer blended edges of the letters fall into
          // the surroundings.
          const bool yellow = p[0] > 200 && p[1] > 200 && p[2] < 90;
          (yellow ? text : around) += l;
          ++(yellow ? textCount : aroundCount);
        }
      // Guards the division below against a zero count. A failure here leaves the whole test, and
      // as "main" comes first in the list, the later screens are then not saved.
      ASSERT_GT(textCount, 50);
      EXPECT_GT(text / textCount - around / aroundCount, 150.0);
    }
  }
}

} // namespace
} // namespace nibbla
