#include "vorla/render/text.h"

#include <filesystem>

#include "tests/vorla/render/render_fixture.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

class TextTest : public RenderFixture {
protected:
  platform::Image drawLine(TextPainter& text, const std::string& name) {
    beginFrame({0, 0, 0});
    text.DrawString(100, 100, "Player 1 wins", 1, kTextWhite, 0, kTextShadow, false);
    return shot(name);
  }
};

// A cached line keeps only its texture once drawn; drawn again from the
// cache it shows the same pixels as the first time.
TEST_F(TextTest, ACachedLineDrawsAsWhenItWasNew) {
  BuildQuad(0, 0, 256, 32, 1, layer.quads.Strip);  // as start-up builds it
  TextPainter text(layer);
  text.SetupFonts(std::filesystem::path(GAMES_DATA_DIR) / "vorla/fonts/DejaVuSans-Bold.ttf");
  const platform::Image first = drawLine(text, "vorla_text_first");
  const platform::Image again = drawLine(text, "vorla_text_cached");
  int lit = 0;
  for (size_t i = 0; i < first.pixels.size(); i += 4) lit += first.pixels[i] > 200;
  EXPECT_GT(lit, 50) << "the line shows";
  EXPECT_EQ(first.pixels, again.pixels);
  text.ReleaseFonts();
}

} // namespace
} // namespace vorla
