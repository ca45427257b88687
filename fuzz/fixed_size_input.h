#pragma once
// For readers of files with one fixed size: arbitrary input alone would
// only ever meet the size check, so it is also laid into a file of that
// size (zeros around it, at an offset the first four bytes choose).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace fuzz {

inline std::span<const std::byte> layIntoFileOfSize(const uint8_t* data, size_t size, size_t fileSize) {
  static std::vector<std::byte> file;
  file.assign(fileSize, std::byte{0});
  uint32_t offset = 0;
  if (size >= 4) std::memcpy(&offset, data, 4);
  offset %= fileSize;
  std::memcpy(file.data() + offset, data, std::min<size_t>(size, file.size() - offset));
  return file;
}

} // namespace fuzz
