// Builds nibbla's skeletal models into model/: each .mdl file (with its
// texture companion and sequence group files where a model has them) and
// the skin images its texture records name.
#include <cmath>
#include <exception>
#include <iostream>
#include <string>

#include "content/common/image_encoders.h"
#include "content/common/mdl_writer.h"
#include "content/common/output_folder.h"
#include "content/nibbla/models/models.h"
#include "nibbla/engine/mdl_file_table.h"

namespace models {

// Phase and shift count in turns: phase 0.25 with one cycle and no shift gives 1. Whole cycles
// return to their starting value at phase 1, which keeps loops seamless.
float wave(float phase, float cycles, float shift) {
  return std::sin(6.28318531f * (phase * cycles + shift));
}

} // namespace models

namespace {

std::string_view asText(const std::vector<std::byte>& bytes) {
  // The view borrows the bytes, so the vector must outlive it. Passing the size keeps zero bytes
  // from ending the text early.
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void writeModel(const content::OutputFolder& out, const models::BuiltModel& model) {
  const nibbla::MdlWrittenFiles files = nibbla::writeMdl(model.data, model.texturesInCompanion);
  out.write("model/" + model.fileName, asText(files.main));
  if (model.texturesInCompanion) out.write("model/" + nibbla::mdlCompanionName(model.fileName), asText(files.companion));
  // Group 0 is the main file's own, so the first entry here is named as group 1.
  for (size_t g = 0; g < files.groups.size(); ++g)
    out.write("model/" + nibbla::mdlGroupName(model.fileName, int(g) + 1), asText(files.groups[g]));
  for (const auto& [name, image] : model.skins) {
    // The length check comes first because substr would throw on a name shorter than four
    // characters. The match is case-sensitive, and other names are written as 24-bit BMP, without
    // alpha.
    const bool tga = name.size() > 4 && name.substr(name.size() - 4) == ".tga";
    out.write("model/" + name, tga ? content::encodeTga32(image) : content::encodeBmp24(image));
  }
}

} // namespace

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    // Each model is written before the next is built, so a failure leaves the earlier models'
    // files in place.
    for (auto build : {models::buildPac, models::buildMonster1, models::buildMonster2, models::buildMonster3,
                       models::buildMonster4, models::buildGun, models::buildGunPost})
      writeModel(out, build());
  } catch (const std::exception& e) {
    std::cerr << "nibbla models: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
