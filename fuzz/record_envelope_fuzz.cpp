// Feeds arbitrary bytes to the record envelope's reader, as a damaged or
// foreign options, save or table file would arrive; the same bytes as a
// text must come back whole through the writer and the reader.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "nibbla/world/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Random random(1);
  static std::ostringstream messages;
  static nibbla::RecordFile records(nibbla::kDefaultRecordKey, random, messages);
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const nibbla::RecordText text = records.decipher(file);
  if (text.text.size() > file.size()) __builtin_trap();
  const nibbla::RecordText back = records.decipher(records.encipher(file));
  if (!back.ok() || back.text != file) __builtin_trap();
  return 0;
}
