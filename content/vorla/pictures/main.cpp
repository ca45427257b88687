// Paints vorla's pictures into images/.
#include <exception>
#include <iostream>

#include "content/common/canvas.h"
#include "content/common/image_encoders.h"
#include "content/common/output_folder.h"

namespace {

// The title: gold lettering with a row of player-coloured balls, on the
// colour key so it floats over whatever lies behind it.
content::Canvas paintTitle() {
  content::Canvas canvas(256, 64, {0, 0, 0, 0});
  const content::Rgba colours[] = {{0.9f, 0.15f, 0.15f}, {0.2f, 0.45f, 1.0f}, {0.2f, 0.85f, 0.3f},
                                   {1.0f, 0.85f, 0.1f}};
  for (int i = 0; i < 4; ++i) canvas.ball(18.0f + i * 0.0f, 10.0f + i * 14.0f, 6.0f, colours[i]);
  for (int i = 0; i < 4; ++i) canvas.ball(238.0f, 10.0f + i * 14.0f, 6.0f, colours[3 - i]);
  canvas.text(content::boldFont(), 44, "VORLA", 128, 4, {1.0f, 0.93f, 0.55f}, {0.85f, 0.45f, 0.05f});
  canvas.liftDarkPixels();
  return canvas;
}

} // namespace

int main(int argc, char** argv) {
  const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
  try {
    const content::OutputFolder out(args.dataFolder);
    out.write("images/Title_texture.bmp", content::encodeBmp24(paintTitle().image()));
  } catch (const std::exception& e) {
    std::cerr << "vorla pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
