#include "vorla/data_manifest.h"

#include "vorla/rules/sound_mod.h"

namespace vorla {
namespace {

// The music loop count content/vorla/files/Config.vrl gives.
constexpr int kConfiguredMusicLoops = 3;

} // namespace

const std::vector<std::string>& dataManifest() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> list = {
        "images/Title_texture.bmp",
        "fonts/DejaVuSans-Bold.ttf",
        "Config.vrl",
        "AI/Custom.AI",
        "data/Data1.vrl",
        "data/HexCode800.vrl",
        "data/HexCode1024.vrl",
    };
    for (const std::string& sound : soundDataFiles(kConfiguredMusicLoops)) list.push_back(sound);
    return list;
  }();
  return files;
}

} // namespace vorla
