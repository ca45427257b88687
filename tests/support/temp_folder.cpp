/*
 * Gives tests scratch folders and cheap copies of data trees that they can alter file by file.
 */
#include "tests/support/temp_folder.h"

#include <string>
#include <unistd.h>

namespace test_support {

std::filesystem::path makeTempFolder(std::string_view name) {
  // The process id keeps test programs running in parallel out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + std::string(name));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void linkTree(const std::filesystem::path& source, const std::filesystem::path& copy) {
  namespace fs = std::filesystem;
  // copy_options::create_symlinks refuses folders, so the tree is walked here.
  const fs::path from = fs::absolute(source);
  fs::create_directories(copy);
  // `from` is absolute because a relative link target would be resolved from the link's own
  // folder.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = copy / entry.path().lexically_relative(from);
    // The iterator visits a folder before its contents, so the parent of each target already
    // exists.
    if (entry.is_directory()) fs::create_directory(target);
    else fs::create_symlink(entry.path(), target);
  }
}

} // namespace test_support
