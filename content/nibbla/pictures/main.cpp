// Paints nibbla's screen pictures, HUD pictures and bonus icons into textures/.
#include <cmath>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

#include "content/common/canvas.h"
#include "content/common/image_encoders.h"
#include "content/common/output_folder.h"
#include "hud_icons.h"

namespace {

// The intro picture: a dusk sky over a maze floor in perspective, the hero
// as a glowing ball, and the title.
content::Canvas paintIntro() {
  const int w = 1024, h = 768;
  content::Canvas canvas(w, h);
  canvas.verticalGradient({0.05f, 0.04f, 0.18f}, {0.35f, 0.12f, 0.30f});
  const float horizon = h * 0.55f;
  // int() rounds 422.4 down to 422, so the first row has a depth just below zero; the max() calls
  // below keep the divisions finite and positive there.
  for (int y = int(horizon); y < h; ++y) {
    const float depth = (y - horizon) / (h - horizon); // 0 at the horizon
    for (int x = 0; x < w; ++x) {
      // Dividing by depth squeezes the grid towards the centre column with distance: one cell is
      // 90 pixels wide at depth 1 and 45 at depth 0.5.
      const float wx = (x - w / 2.0f) / std::max(depth, 0.02f) / 90.0f;
      const float wz = 1.0f / std::max(depth, 0.02f);
      // At depths under 0.1, wz passes 10 and its tolerance 0.05 * wz passes 0.5, the largest
      // distance rounding can leave, so the rows near the horizon merge into one solid glow
      // instead of broken lines.
      const bool line = std::fabs(wx - std::round(wx)) < 0.03f / std::max(depth, 0.05f) ||
                        std::fabs(wz - std::round(wz)) < 0.05f * wz;
      const content::Rgba floor = content::mix({0.10f, 0.05f, 0.15f}, {0.20f, 0.16f, 0.28f}, depth);
      canvas.blend(x, y, line ? content::Rgba{0.3f, 0.85f, 1.0f} : floor, line ? 0.35f + 0.5f * depth : 1.0f);
    }
  }
  canvas.ball(w * 0.5f, h * 0.70f, 70, {1.0f, 0.80f, 0.10f});
  canvas.text(content::boldFont(), 120, "NIBBLA", w / 2.0f, 120, {1.0f, 0.95f, 0.6f}, {1.0f, 0.45f, 0.1f});
  return canvas;
}

} // namespace

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    out.write("textures/intro.jpg", content::encodeJpeg(paintIntro().image(), 90));
    std::vector<pictures::NamedPicture> withAlpha = pictures::paintHudPictures();
    // The temporary vector lives until the loop ends, so its pictures can be moved out rather than
    // copied.
    for (pictures::NamedPicture& icon : pictures::paintBonusIcons()) withAlpha.push_back(std::move(icon));
    withAlpha.push_back(pictures::paintProgressBar());
    for (const pictures::NamedPicture& picture : withAlpha)
      out.write("textures/" + picture.file, content::encodeTga32(picture.image));
  } catch (const std::exception& e) {
    std::cerr << "nibbla pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
