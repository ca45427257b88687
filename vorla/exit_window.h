#pragma once
// The window that stays after the player leaves the game: the credits
// picture with the program's version, shown until the player closes it.
#include <filesystem>
#include <string>

#include "platform/common/command_line.h"
#include "platform/common/game_window.h"
#include "platform/common/image.h"

namespace vorla {

inline constexpr int kExitWindowWidth = 450;
inline constexpr int kExitWindowHeight = 338;

// "images/Credits.bmp" of the data folder (scaled to 450 x 338 if it is not)
// with `version` written in the lower right corner in the game's bold face.
// Throws std::runtime_error naming the picture or font that cannot be read.
platform::Image ComposeExitPicture(const std::filesystem::path& dataFolder, const std::string& version);

// Only a player at a real screen gets the window: not in headless, simulated,
// computer-driven or replayed runs.
bool WantsExitWindow(const platform::CommonOptions& options);

// Hides the game's window and shows the picture in a window captioned
// "VORLA"; returns when the player closes it (its close button, Esc, Enter,
// Space or a mouse click). A picture that cannot be made is reported on
// stderr and nothing is shown.
void ShowExitWindow(const std::filesystem::path& dataFolder, platform::GameWindow* gameWindow);

} // namespace vorla
