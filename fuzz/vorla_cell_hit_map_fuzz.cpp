// Feeds arbitrary bytes to the Data1.vrl reader. The file has one fixed
// size, so the input is also laid into a file of that size (zeros around it,
// at an offset the first four bytes choose) to reach the cell checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "vorla/rules/data_files.h"

namespace {

void Parse(vorla::GameState& state, std::span<const std::byte> bytes) {
  try {
    vorla::ParseCellHitMap(state, bytes, "fuzz/Data1.vrl");
    if (state.CellHitMap.size() != vorla::kCellHitMapBytes) __builtin_trap();
    for (const uint8_t cell : state.CellHitMap)
      if (cell > vorla::kCellCount) __builtin_trap();
  } catch (const vorla::DataFileError&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto state = std::make_unique<vorla::GameState>();
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  Parse(*state, std::span(bytes, size));

  static std::vector<std::byte> file(vorla::kCellHitMapBytes);
  std::fill(file.begin(), file.end(), std::byte{0});
  uint32_t offset = 0;
  if (size >= 4) std::memcpy(&offset, data, 4);
  offset %= vorla::kCellHitMapBytes;
  std::memcpy(file.data() + offset, bytes, std::min<size_t>(size, file.size() - offset));
  Parse(*state, file);
  return 0;
}
