#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::filesystem::path executableDir();

// The game's data folder: --data if given, else beside the executable
// (build tree: bin/../data/<game>), else the install's share folder
// (bin/../share/games/<game>). The data stays out of share/<game> because
// with the prefix ~/.local that is the player's own folder (userFolder), and
// installed data and saved games must never mix. The folder must hold
// `markerFile`. On failure, `error` says which paths were tried and how to
// build the data.
std::optional<std::filesystem::path> findDataFolder(std::string_view game, const std::string& dataOverride,
                                                    std::string_view markerFile, std::string& error);

// $XDG_DATA_HOME/<game>, or ~/.local/share/<game>. Not created here.
std::filesystem::path userFolder(std::string_view game);

std::optional<std::vector<std::byte>> readFileBytes(const std::filesystem::path& path);

// Replaces `path` with `bytes` through an AtomicFile: a crash leaves either
// the old or the new file, never half of one, and concurrent writers never
// share a temporary file. Creates missing parent folders.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error);

} // namespace platform
