#include "tests/support/temp_folder.h"

#include <string>
#include <unistd.h>

namespace test_support {

std::filesystem::path makeTempFolder(std::string_view name) {
  const auto folder = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + std::string(name));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

} // namespace test_support
