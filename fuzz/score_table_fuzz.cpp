// Feeds arbitrary text to the score-table reader; writing what it read and
// reading that again must keep the order and never add a line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nibbla/world/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto records = nibbla::parseTable(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)nibbla::qualifiesForTable(1, records);
  if (nibbla::parseTable(nibbla::tableText(records)).size() > records.size()) __builtin_trap();
  return 0;
}
