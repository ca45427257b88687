// Feeds arbitrary text to the name = value reader and reads it back the way
// the level loader does; the reader must stay linear in the text's size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nibbla/world/level_files.h"
#include "nibbla/world/property_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nibbla::PropertyFile file = nibbla::PropertyFile::parse(text, "fuzz_block.lev");
  (void)nibbla::readBlockFile(file);
  for (const char* key : {"a", "a.b", "Block1.Pos", "Block1.Rotate", "Monster1.Dalnozor", ""}) {
    (void)file.getString(key, "d");
    (void)file.getInt(key, 0);
    (void)file.getVector(key, {});
    (void)file.getRotation(key, {});
    (void)file.hasSection(key);
  }
  return 0;
}
