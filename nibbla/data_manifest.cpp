#include "nibbla/data_manifest.h"

namespace nibbla {

const std::vector<std::string>& dataManifest() {
  static const std::vector<std::string> files = {
      "textures/intro.jpg",
  };
  return files;
}

} // namespace nibbla
