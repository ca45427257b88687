#pragma once
// A tiny model for the MDL tests, made in memory and written with the
// engine's writer: two bones ("root" and "arm" 10 units along x), three
// bone controllers (root z-rotation -90..165, a wrapping root x-rotation, and the
// mouth on the arm), one model whose vertex texture coordinate s is its
// vertex number (texture width 1), meshes with a strip, a fan and a chrome
// skin, one attachment on the arm, and sequences:
//   "idle"  10 frames at 10 fps, arm y-rotation 0..90 degrees;
//   "slide" 3 frames, root x position 0, 10, 20, motion cancelled on x;
//   "blend" 2 blends (root z-rotation 0 and 90 degrees), blend type z-rotation -90..90;
//   "four"  4 blends of arm x position 0, 10, 20, 30;
//   "away"  in sequence group 1, arm x position 5.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/common/mdl_writer.h"
#include "nibbla/engine/mdl_file.h"

namespace mdl_test {

inline nibbla::MdlAnimation still(size_t bones) {
  nibbla::MdlAnimation a;
  a.bones.resize(bones);
  return a;
}

inline nibbla::MdlData tinyModel() {
  using namespace nibbla;
  MdlData m;
  m.name = "tiny";
  MdlBone root;
  root.name = "root";
  root.scale = {1, 1, 1, 0.001f, 0.001f, 0.001f};
  root.controller[kMdlZRot] = 0;
  root.controller[kMdlXRot] = 1;
  MdlBone arm;
  arm.name = "arm";
  arm.parent = 0;
  arm.value[kMdlX] = 10;
  arm.scale = {1, 1, 1, 0.001f, 0.001f, 0.001f};
  arm.controller[kMdlYRot] = 2;
  m.bones = {root, arm};
  // Controller 0 spans 255 degrees, so whole degrees quantise exactly.
  m.controllers = {{0, 0x20, -90, 165, 0, 0},
                   {0, 0x8 | kMdlControlWraps, 0, 360, 0, 1},
                   {1, 0x10, 0, 45, 0, kMdlMouthController}};

  MdlSequence idle;
  idle.label = "idle";
  idle.fps = 10;
  idle.numFrames = 10;
  idle.blends = {still(2)};
  for (int f = 0; f < 10; ++f)
    idle.blends[0].bones[1][kMdlYRot].push_back(int16_t(std::lround(f * (1.5707963f / 9) / 0.001f)));
  MdlSequence slide;
  slide.label = "slide";
  slide.numFrames = 3;
  slide.motionType = 1;
  slide.blends = {still(2)};
  slide.blends[0].bones[0][kMdlX] = {0, 10, 20};
  slide.blends[0].bones[0][kMdlY] = {0, 10, 20};
  MdlSequence blend;
  blend.label = "blend";
  blend.numBlends = 2;
  blend.blendType = {0x20, 0};
  blend.blendStart = {-90, 0};
  blend.blendEnd = {90, 0};
  blend.blends = {still(2), still(2)};
  blend.blends[1].bones[0][kMdlZRot] = {1571};
  MdlSequence four;
  four.label = "four";
  four.numBlends = 4;
  four.blendType = {0x20, 0x20};
  four.blendStart = {0, 0};
  four.blendEnd = {90, 90};
  for (int k = 0; k < 4; ++k) {
    four.blends.push_back(still(2));
    four.blends[k].bones[1][kMdlX] = {int16_t(10 * k)};
  }
  MdlSequence away;
  away.label = "away";
  away.sequenceGroup = 1;
  away.blends = {still(2)};
  away.blends[0].bones[1][kMdlX] = {5};
  m.sequences = {idle, slide, blend, four, away};
  m.sequenceGroups = {{"default", ""}, {"away", "models/tiny01.mdl"}};

  for (const char* name : {"skin.bmp", "cut.tga", "shine.bmp"}) {
    MdlTexture t;
    t.name = name;
    t.width = t.height = 1;
    t.pixels = {7};
    m.textures.push_back(t);
  }
  m.textures[2].flags = kMdlTextureChrome;
  m.numSkinRefs = 3;
  m.skinFamilies = {{0, 1, 2}, {1, 0, 2}};

  MdlSubModel model;
  model.name = "tiny";
  for (int v = 0; v < 8; ++v) {
    model.vertexBones.push_back(v < 4 ? 0 : 1);
    model.vertices.push_back({float(v), 0, 0});
  }
  auto command = [](bool fan, std::initializer_list<int> vertices) {
    MdlTriangleCommand c;
    c.fan = fan;
    for (int v : vertices) c.vertices.push_back({uint16_t(v), 0, int16_t(v), 0});
    return c;
  };
  MdlMesh strip;
  strip.skinRef = 0;
  strip.commands = {command(false, {0, 1, 2, 3, 4, 5})};
  strip.numTriangles = 4;
  MdlMesh fan;
  fan.skinRef = 1;
  fan.commands = {command(true, {7, 6, 5, 4, 3})};
  fan.numTriangles = 3;
  MdlMesh chrome;
  chrome.skinRef = 2;
  chrome.commands = {command(false, {0, 1, 2})};
  chrome.numTriangles = 1;
  model.meshes = {strip, fan, chrome};
  m.bodyParts = {{"body", 1, {model}}};
  MdlAttachment hand;
  hand.name = "hand";
  hand.bone = 1;
  hand.origin = {5, 0, 0};
  m.attachments = {hand};
  return m;
}

// Writes the model (textures in a companion file when asked) into `folder`
// as tiny.mdl, tinyT.mdl and tiny01.mdl.
inline void writeTinyModel(const std::filesystem::path& folder, bool companion) {
  const nibbla::MdlWrittenFiles files = nibbla::writeMdl(tinyModel(), companion);
  std::filesystem::create_directories(folder);
  auto put = [&](const char* name, const std::vector<std::byte>& bytes) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  put("tiny.mdl", files.main);
  if (companion) put("tinyT.mdl", files.companion);
  put("tiny01.mdl", files.groups.at(0));
}

} // namespace mdl_test
