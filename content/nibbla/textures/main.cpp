// Paints nibbla's textures into textures/: the ones the meshes name, the
// effect frame sequences, the cloud layers and the bitmap font with its widths.
#include <exception>
#include <iostream>

#include "content/common/image_encoders.h"
#include "content/common/output_folder.h"
#include "content/nibbla/textures/effect_frames.h"
#include "content/nibbla/textures/font_atlas.h"
#include "content/nibbla/textures/mesh_textures.h"

namespace {

// Picks the encoder from the name: ".tga" keeps the alpha channel, anything else becomes a JPEG,
// which has none. An image that needs transparency must therefore have a ".tga" name.
void writeAll(const content::OutputFolder& out, const std::vector<nibbla_content::NamedImage>& images) {
  for (const auto& [name, image] : images) {
    const bool tga = name.ends_with(".tga");
    out.write("textures/" + name, tga ? content::encodeTga32(image) : content::encodeJpeg(image, 92));
  }
}

} // namespace

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    writeAll(out, nibbla_content::paintMeshTextures());
    writeAll(out, nibbla_content::paintEffectFrames());
    writeAll(out, nibbla_content::paintClouds());
    // Both font files come from this one atlas, so the widths belong to the glyphs drawn; write
    // them together.
    const nibbla_content::FontAtlas font = nibbla_content::paintFontAtlas();
    out.write("textures/font.tga", content::encodeTga32(font.atlas));
    out.write("textures/font_size.dat", nibbla_content::formatWidths(font.widths));
  } catch (const std::exception& e) {
    // Any exception from parsing, painting or writing ends here, and status 1 tells the caller
    // that the set may be incomplete.
    std::cerr << "nibbla textures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
