// Feeds arbitrary bytes to the ".x" reader (text, binary and MSZIP alike):
// it must either read a mesh or throw XFileError, never crash. A mesh it
// reads also goes through the helpers the engine applies after loading.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nibbla/x_file.h"
#include "platform/nibbla/x_file_mesh_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    nibbla_platform::XMesh mesh =
        nibbla_platform::parseXFile(std::as_bytes(std::span(data, size)), "fuzz.x");
    nibbla_platform::optimizeByAttribute(mesh);
    nibbla_platform::computeNormals(mesh);
  } catch (const nibbla_platform::XFileError&) {
  }
  return 0;
}
