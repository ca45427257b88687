#pragma once
// A record file over a seeded generator whose messages are kept, and a
// private folder for the files a test writes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "nibbla/world/record_file.h"
#include "tests/support/temp_folder.h"

namespace nibbla {

struct RecordFixture {
  explicit RecordFixture(std::string_view folderName) : folder(test_support::makeTempFolder(folderName)) {}

  // Lines said on the message stream so far.
  int messageLines() const {
    const std::string said = messages.str();
    return static_cast<int>(std::count(said.begin(), said.end(), '\n'));
  }
  static std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void putBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  platform::Random random{1};
  std::ostringstream messages;
  RecordFile records{kDefaultRecordKey, random, messages};
  std::filesystem::path folder;
};

} // namespace nibbla
