/*
 * Builds the list of files the data folder must hold and finds the first one that is absent. The
 * fixed names come first and the sound files are appended from the sound module's own list, so the
 * check walks both in one pass.
 */
#include "vorla/data_manifest.h"

#include "vorla/io/sound_mod.h"

namespace vorla {
namespace {

// The music loop count content/vorla/files/Config.vrl gives.
constexpr int kConfiguredMusicLoops = 3;

} // namespace

// The lambda runs on the first call only; later calls return a reference to the same list, which
// lives until the program ends.
const std::vector<std::string>& dataManifest() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> list = {
        "images/Title_texture.bmp",
        "images/Target_Hex.bmp",
        "images/Mouse_Texture.bmp",
        "images/Text_Texture.bmp",
        "images/Ball_Texture.bmp",
        "images/Effect_StandardGlow.bmp",
        "images/effect_leftArrow.bmp",
        "images/effect_RightArrow.bmp",
        "images/effect_PlayerGlow.bmp",
        "images/Winner.bmp",
        "images/Gamecursor_texture.bmp",
        "images/Text1_Texture.bmp",
        "images/Text2_Texture.bmp",
        "images/Special_NewStar.bmp",
        "images/EFFECT_EXPLOSION.bmp",
        "images/effect_Light&Fire.bmp",
        "images/Effect_Water.bmp",
        "images/Team.bmp",
        "images/Keystroke.bmp",
        "images/PLAYER_COMPHUMAN.bmp",
        "images/vorlatextures.bmp",
        "images/Button_Standard.bmp",
        "images/P_Button_Up.bmp",
        "images/arrows.bmp",
        "images/arrows1.bmp",
        "images/vorlamap.bmp",
        "images/playerlist.bmp",
        "images/Special_1.bmp",
        "images/items.bmp",
        "images/Credits.bmp",
        "images/backdrop/backdrop1.bmp",
        "images/backdrop/backdrop2.bmp",
        "images/backdrop/backdrop3.bmp",
        "images/backdrop/backdrop4.bmp",
        "fonts/DejaVuSans-Bold.ttf",
        "Config.vrl",
        "AI/Custom.AI",
        "data/Data1.vrl",
        "data/HexCode800.vrl",
        "data/HexCode1024.vrl",
    };
    // The loop count must agree with the configuration file, since it is passed to the function
    // that names the sound files.
    for (const std::string& sound : soundDataFiles(kConfiguredMusicLoops)) list.push_back(sound);
    return list;
  }();
  return files;
}

std::string firstMissingDataFile(const std::filesystem::path& folder) {
  for (const std::string& file : dataManifest()) {
    std::error_code ec;
    // With the error code this overload does not throw: a path that cannot be queried counts as
    // missing, and so does a directory of that name.
    if (!std::filesystem::is_regular_file(folder / file, ec)) return file;
  }
  return {};
}

} // namespace vorla
