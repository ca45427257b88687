#include "vorla/data_manifest.h"

namespace vorla {

const std::vector<std::string>& dataManifest() {
  static const std::vector<std::string> files = {
      "images/Title_texture.bmp",
      "fonts/DejaVuSans-Bold.ttf",
      "Config.vrl",
      "AI/Custom.AI",
      "data/Data1.vrl",
      "data/HexCode800.vrl",
      "data/HexCode1024.vrl",
  };
  return files;
}

} // namespace vorla
