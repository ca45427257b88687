// Feeds arbitrary bytes to the Data1.vrl reader.
// Inputs also go in as a file of the one valid size, to reach the cell checks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/fixed_size_input.h"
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
  Parse(*state, fuzz::layIntoFileOfSize(data, size, vorla::kCellHitMapBytes));
  return 0;
}
