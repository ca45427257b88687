// Feeds arbitrary bytes to the HexCode800.vrl / HexCode1024.vrl reader.
// Inputs also go in as a file of the one valid size, to reach the index and
// list checks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/fixed_size_input.h"
#include "vorla/rules/data_files.h"

namespace {

void Parse(vorla::GameState& state, std::span<const std::byte> bytes) {
  try {
    vorla::ParseViewLists(state, bytes, "fuzz/HexCode800.vrl");
    const vorla::ViewListTable& t = state.ViewLists;
    for (const vorla::ViewListTable::Run& run : t.Runs)
      if (run.list >= t.kListCount) __builtin_trap();
  } catch (const vorla::DataFileError&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto state = std::make_unique<vorla::GameState>();
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  Parse(*state, std::span(bytes, size));
  Parse(*state, fuzz::layIntoFileOfSize(data, size, vorla::kViewListFileBytes));
  return 0;
}
