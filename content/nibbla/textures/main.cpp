// Paints nibbla's textures into textures/: the ones the meshes name, the
// effect frame sequences, the cloud layers and the bitmap font with its widths.
#include <exception>
#include <iostream>

#include "content/common/image_encoders.h"
#include "content/common/output_folder.h"
#include "content/nibbla/textures/mesh_textures.h"

int main(int argc, char** argv) {
  const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
  try {
    const content::OutputFolder out(args.dataFolder);
    for (const auto& [name, image] : nibbla_content::paintMeshTextures())
      out.write("textures/" + name, content::encodeJpeg(image, 92));
  } catch (const std::exception& e) {
    std::cerr << "nibbla textures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
