/*
 * Locates the program's data and the player's folder on disk, and reads or replaces whole files.
 * findDataFolder starts from executableDir, so the data is found whatever the current folder is.
 * Missing files come back as an empty optional.
 */
#include "platform/common/paths.h"

#include <cstdlib>
#include <fstream>

#include "platform/common/atomic_file.h"

namespace platform {
namespace fs = std::filesystem;

fs::path executableDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Where /proc cannot be read, the current folder stands in.
  return ec ? fs::current_path() : self.parent_path();
}

std::optional<fs::path> findDataFolder(std::string_view game, const std::string& dataOverride,
                                       std::string_view markerFile, std::string& error) {
  std::vector<fs::path> candidates;
  if (!dataOverride.empty()) {
    // An override is the only candidate: a wrong --data fails instead of falling back to the
    // built-in places.
    candidates.push_back(dataOverride);
  } else {
    const fs::path exe = executableDir();
    candidates.push_back(exe / ".." / "data" / game);
    candidates.push_back(exe / ".." / "share" / "games" / game);
  }
  for (const fs::path& dir : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(dir / markerFile, ec)) return fs::weakly_canonical(dir, ec);
  }
  const fs::path& first = candidates.front();
  std::error_code ec;
  if (!fs::is_directory(first, ec))
    error = "data folder " + first.lexically_normal().string() + " is missing";
  else
    error = "data file " + (first / markerFile).lexically_normal().string() + " is missing";
  error += "; build the data with './run " + std::string(game) + "' (or cmake --build build)";
  return std::nullopt;
}

fs::path userFolder(std::string_view game) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; an empty one counts as unset.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / game;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / game;
}

std::optional<std::vector<std::byte>> readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::byte> bytes;
  in.seekg(0, std::ios::end);
  // tellg gives -1 when the seek failed, which must not turn into a huge size_t.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // A short read sets the fail bit, so a half-filled buffer is not returned.
  if (!in) return std::nullopt;
  return bytes;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string& error) {
  AtomicFile file;
  return file.open(path, error) && file.append(bytes, error) && file.commit(error);
}

} // namespace platform
