// Feeds arbitrary bytes to the model parser: it must either parse or throw
// MdlError, never crash. A model that parses is then posed and skinned in
// every sequence, and the same bytes are tried as its sequence group file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "nibbla/engine/mdl_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  nibbla::MdlFile file{"fuzz.mdl", {}};
  try {
    file.data = nibbla::parseMdl(bytes, "fuzz.mdl");
  } catch (const nibbla::MdlError&) {
    return 0;
  }
  for (int group = 1; group < int(file.data.sequenceGroups.size()); ++group) {
    try {
      nibbla::attachSequenceGroup(file.data, group, bytes, "fuzz01.mdl");
    } catch (const nibbla::MdlError&) {
    }
  }
  nibbla::MdlModel model;
  model.create(file, {0, 0, 0});
  for (const nibbla::MdlSequence& seq : file.data.sequences) {
    model.setSequence(seq.label);
    model.setController(0, 33);
    model.setMouth(20);
    model.setBlending(0, 10);
    model.setBlending(1, -10);
    model.advanceFrame(0.07f);
    model.update(0.07f);
    model.computePose();
    model.buildVertices();
  }
  return 0;
}
