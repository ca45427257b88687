/*
 * Saves generated files below a root folder, leaving identical ones untouched, and reads a
 * generator's two folder arguments.
 */
#include "content/common/output_folder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/common/paths.h"

namespace content {

void OutputFolder::write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path path = m_root / relative;
  // The sizes must be compared first, since std::equal reads as many existing bytes as there are
  // new ones.
  if (const auto existing = platform::readFileBytes(path);
      existing && existing->size() == bytes.size() &&
      std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const char*>(existing->data())))
    return;
  std::string error;
  if (!platform::writeFileAtomic(path, bytes, error)) throw std::runtime_error(error);
}

GeneratorArgs parseGeneratorArgs(int argc, char** argv) {
  // argc counts the program name too, so 3 means two arguments.
  if (argc != 3)
    throw GeneratorUsageError(std::string("usage: ") + (argc > 0 ? argv[0] : "generator") + " DATA_FOLDER SOURCE_FOLDER");
  return {argv[1], argv[2]};
}

} // namespace content
