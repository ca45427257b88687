// Feeds arbitrary text to the level layout, block file and lights readers:
// each either returns values or throws LevelFileError, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nibbla/world/level_files.h"
#include "nibbla/world/lights_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nibbla::LevelGrid grid = nibbla::parseLevelGrid(text, "fuzz.lev");
    int sum = 0;
    for (const auto& row : grid)
      for (int code : row) sum += nibbla::wallLayerCode(code) != 0;
    (void)sum;
  } catch (const nibbla::LevelFileError&) {
  }
  (void)nibbla::readBlockFile(nibbla::PropertyFile::parse(text, "fuzz_block.lev"));
  try {
    (void)nibbla::parseLights(text, "fuzz_lights.txt");
  } catch (const nibbla::LevelFileError&) {
  }
  return 0;
}
