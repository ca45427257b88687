#include "vorla/data_manifest.h"

namespace vorla {

const std::vector<std::string>& dataManifest() {
  static const std::vector<std::string> files = {
      "images/Title_texture.bmp",
      "fonts/DejaVuSans-Bold.ttf",
  };
  return files;
}

} // namespace vorla
