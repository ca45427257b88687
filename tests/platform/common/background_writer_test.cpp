// Files handed to the background writer reach the disk in order, are there
// after flush, and are all written before the writer is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/common/background_writer.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// A file that cannot be opened yields an empty string, so a missing file fails the comparison
// instead of throwing.
std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BackgroundWriter, WritesInOrderAndFlushWaits) {
  const auto folder = test_support::makeTempFolder("background_writer_order");
  std::vector<std::string> errors;
  // The error list is declared before the writer, so it outlives the callback that refers to it.
  BackgroundWriter writer([&](const std::string& error) { errors.push_back(error); });
  // All twenty posts go to one path, so only work done in order leaves "version 19" there.
  for (int i = 0; i < 20; ++i) writer.post(folder / "save.dat", "version " + std::to_string(i));
  writer.post(folder / "new" / "options.dat", "made with its folder");
  writer.flush();
  EXPECT_EQ(contentsOf(folder / "save.dat"), "version 19");
  EXPECT_EQ(contentsOf(folder / "new" / "options.dat"), "made with its folder");
  EXPECT_TRUE(errors.empty());
}

TEST(BackgroundWriter, FinishesItsWorkWhenDestroyedAndReportsFailures) {
  const auto folder = test_support::makeTempFolder("background_writer_end");
  // A folder already has the name the second post wants, so that write must fail.
  std::filesystem::create_directories(folder / "taken");
  std::vector<std::string> errors;
  {
    // Nothing calls flush here: the writer's destructor at the end of the block has to finish both
    // posts before the checks run.
    BackgroundWriter writer([&](const std::string& error) { errors.push_back(error); });
    writer.post(folder / "table.dat", "last words");
    writer.post(folder / "taken", "a folder is in the way");
  }
  EXPECT_EQ(contentsOf(folder / "table.dat"), "last words");
  EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace platform
