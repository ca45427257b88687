/*
 * Checks a game's generated data files against a manifest with non-fatal expectations, so one bad
 * file doesn't hide the next.
 */
#include "tests/support/content_check.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace test_support {

void expectDataFilesExist(const std::string& game, const std::vector<std::string>& manifest) {
  const std::filesystem::path root = std::filesystem::path(GAMES_DATA_DIR) / game;
  // An empty manifest would otherwise pass without checking a file.
  EXPECT_FALSE(manifest.empty());
  for (const std::string& file : manifest) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(root / file, ec);
    EXPECT_FALSE(ec) << (root / file) << " was not generated";
    // On an error file_size returns the largest uintmax_t, so a missing file fails only the check
    // above.
    EXPECT_GT(size, 0u) << (root / file) << " is empty";
  }
}

} // namespace test_support
