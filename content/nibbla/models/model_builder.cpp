#include "content/nibbla/models/model_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "nibbla/engine/mdl_math.h"

namespace models {
namespace {

constexpr float kPi = 3.14159265358979f;

// The file also carries each skin as 8-bit palette indices (3-3-2 colour
// cube), so tools without the image file still see the colours.
void embedPixels(nibbla::MdlTexture& texture, const platform::Image& image) {
  texture.pixels.resize(size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      texture.pixels[size_t(y) * image.width + x] = uint8_t((p[0] & 0xE0) | ((p[1] & 0xE0) >> 3) | (p[2] >> 6));
    }
  for (int i = 0; i < 256; ++i) {
    texture.palette[i * 3 + 0] = uint8_t((i >> 5) * 255 / 7);
    texture.palette[i * 3 + 1] = uint8_t(((i >> 2) & 7) * 255 / 7);
    texture.palette[i * 3 + 2] = uint8_t((i & 3) * 255 / 3);
  }
}

// Far stand-in facets stray at most this far from the full surface, in
// pixels, at the largest size the engine draws a stand-in.
constexpr float kFarFacetPixels = 1.0f;

// Chords along an arc of `angle` radians and `radiusPixels` that keep within
// kFarFacetPixels of it.
int arcSteps(float angle, float radiusPixels) {
  if (radiusPixels <= kFarFacetPixels) return 1;
  return int(std::ceil(angle / (2 * std::acos(1 - kFarFacetPixels / radiusPixels))));
}

// Twice the area of a regular polygon of `sides` inscribed in the unit circle.
float polygonArea(float sides) { return sides * std::sin(2 * kPi / sides); }

// The far stand-in of a shape: the same surface and texture cell with no
// more than half the rings and segments, and fewer where the shape is thin
// enough on screen not to show them (`pixelsPerUnit` at the largest far
// size): a leg keeps four sides, a body about half of its own. A limb's
// outline along its length bends with both its length and its thickness,
// so rings follow their geometric mean. Fewer facets lie further inside the
// surface, so the radii grow until the cross-section and the outline along
// the pole enclose as much as the full shape's: from afar the stand-in
// covers the same pixels.
Shape coarser(Shape shape, float pixelsPerUnit) {
  const float around = std::max(shape.radii.x, shape.radii.y) * (1 + std::fabs(shape.taper)) * pixelsPerUnit;
  const float along = std::sqrt(around * shape.radii.z * pixelsPerUnit);
  const int halfSegments = std::max(4, (shape.segments + 1) / 2), halfRings = std::max(2, (shape.rings + 1) / 2);
  const int segments = std::clamp(arcSteps(2 * kPi, around), 4, halfSegments);
  const int rings = std::clamp(arcSteps(kPi * (shape.latitudeTo - shape.latitudeFrom), along), 2, halfRings);
  // Rings over the pole-to-pole arc would outline it with 2 x rings sides.
  const float span = std::max(shape.latitudeTo - shape.latitudeFrom, 0.1f);
  const float aroundGrowth = std::sqrt(polygonArea(float(shape.segments)) / polygonArea(float(segments)));
  const float alongGrowth = std::sqrt(polygonArea(2 * float(shape.rings) / span) / polygonArea(2 * float(rings) / span));
  shape.radii *= glm::vec3(aroundGrowth, aroundGrowth, alongGrowth);
  shape.segments = segments;
  shape.rings = rings;
  return shape;
}

int16_t texel(int origin, int size, float fraction) {
  return int16_t(std::lround(origin + 0.5f + (size - 1) * fraction));
}

} // namespace

glm::mat3 poleAlong(glm::vec3 direction) {
  const glm::vec3 pole = glm::normalize(direction);
  const glm::vec3 helper = std::fabs(pole.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  const glm::vec3 a = glm::normalize(glm::cross(helper, pole));
  return glm::mat3(a, glm::cross(pole, a), pole);
}

Shape limb(int bone, int skin, const UvCell& cell, glm::vec3 from, glm::vec3 to, float radius, float taper) {
  Shape s{.bone = bone, .skin = skin, .cell = cell};
  s.centre = (from + to) * 0.5f;
  s.axes = poleAlong(to - from);
  s.radii = {radius, radius, glm::length(to - from) * 0.5f + radius * 0.3f};
  s.taper = taper;
  s.rings = 8;
  s.segments = 10;
  return s;
}

Shape ball(int bone, int skin, const UvCell& cell, glm::vec3 centre, glm::vec3 radii) {
  return {.bone = bone, .skin = skin, .cell = cell, .centre = centre, .radii = radii, .rings = 8, .segments = 14};
}

int ModelBuilder::addBone(const std::string& name, int parent, glm::vec3 position, glm::vec3 angles) {
  const glm::mat3 local = nibbla::mdlQuaternionMatrix(nibbla::mdlAnglesToQuaternion(angles));
  Bone bone{name, parent, position, angles, local, position};
  if (parent >= 0) {
    const Bone& p = m_bones[parent];
    bone.worldRotation = p.worldRotation * local;
    bone.worldOrigin = p.worldRotation * position + p.worldOrigin;
  }
  m_bones.push_back(bone);
  return int(m_bones.size()) - 1;
}

int ModelBuilder::addSkin(const std::string& name, const platform::Image& image) {
  nibbla::MdlTexture& texture = m_textures.emplace_back();
  texture.name = name;
  texture.width = image.width;
  texture.height = image.height;
  embedPixels(texture, image);
  return int(m_textures.size()) - 1;
}

void ModelBuilder::addController(int bone, nibbla::MdlChannel channel, float start, float end, int index) {
  const int types[nibbla::kMdlChannels] = {1, 2, 4, 8, 16, 32};
  m_controllers.push_back({bone, types[channel], start, end, 0, index});
  m_bones.at(bone); // the bone must exist
}

void ModelBuilder::addAttachment(const std::string& name, int bone, glm::vec3 modelPoint) {
  const Bone& b = m_bones.at(bone);
  nibbla::MdlAttachment a;
  a.name = name;
  a.bone = bone;
  a.origin = glm::transpose(b.worldRotation) * (modelPoint - b.worldOrigin);
  a.vectors = {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
  m_attachments.push_back(a);
}

void ModelBuilder::addShape(const Shape& shape) { m_shapes.push_back(shape); }

void ModelBuilder::addSequence(const std::string& label, float fps, int frames, const PoseFunction& pose, int group) {
  SequenceSource seq{label, fps, group, {}};
  for (int f = 0; f < frames; ++f) {
    Pose p{std::vector<glm::vec3>(m_bones.size()), std::vector<glm::vec3>(m_bones.size())};
    pose(frames > 1 ? float(f) / float(frames - 1) : 0.0f, p);
    seq.frames.push_back(std::move(p));
  }
  m_sequences.push_back(std::move(seq));
}

nibbla::MdlData ModelBuilder::build() const {
  nibbla::MdlData data;
  data.name = m_name;
  data.controllers = m_controllers;
  data.attachments = m_attachments;
  data.textures = m_textures;
  data.numSkinRefs = int(m_textures.size());
  data.skinFamilies.push_back({});
  for (size_t i = 0; i < m_textures.size(); ++i) data.skinFamilies[0].push_back(int16_t(i));

  // Bones with one scale per channel, wide enough for every sequence.
  for (size_t b = 0; b < m_bones.size(); ++b) {
    nibbla::MdlBone bone;
    bone.name = m_bones[b].name;
    bone.parent = m_bones[b].parent;
    for (int c = 0; c < 3; ++c) {
      bone.value[c] = m_bones[b].position[c];
      bone.value[c + 3] = m_bones[b].angles[c];
    }
    for (const auto& seq : m_sequences)
      for (const Pose& p : seq.frames)
        for (int c = 0; c < 3; ++c) {
          bone.scale[c] = std::max(bone.scale[c], std::fabs(p.position[b][c]));
          bone.scale[c + 3] = std::max(bone.scale[c + 3], std::fabs(p.angles[b][c]));
        }
    for (float& s : bone.scale) s = s > 1e-6f ? s / 32000.0f : 0.0f;
    for (size_t c = 0; c < m_controllers.size(); ++c)
      for (int ch = 0; ch < nibbla::kMdlChannels; ++ch)
        if (m_controllers[c].bone == int(b) && m_controllers[c].type == (1 << ch)) bone.controller[ch] = int(c);
    data.bones.push_back(bone);
  }

  // One body part: the model as built, then its far stand-in. One mesh per
  // skin, each shape a run of strips.
  glm::vec3 lo(1e9f), hi(-1e9f);
  nibbla::MdlSubModel model = buildSubModel(m_name, 0.0f, lo, hi);
  const float farPixelsPerUnit = nibbla::kMdlFarDetailPixels / std::max(glm::distance(lo, hi), 1e-3f);
  nibbla::MdlSubModel farModel = buildSubModel(std::string(nibbla::kMdlFarModelName), farPixelsPerUnit, lo, hi);
  data.bodyParts.push_back({"body", 1, {std::move(model), std::move(farModel)}});
  data.min = data.bbMin = lo;
  data.max = data.bbMax = hi;
  data.hitBoxes.push_back({m_bones.size() > 1 ? 1 : 0, 0, lo, hi});

  // Sequences, sampled and quantised.
  int groups = 1;
  for (const auto& src : m_sequences) {
    nibbla::MdlSequence seq;
    seq.label = src.label;
    seq.fps = src.fps;
    seq.numFrames = int(src.frames.size());
    seq.bbMin = lo;
    seq.bbMax = hi;
    seq.sequenceGroup = src.group;
    groups = std::max(groups, src.group + 1);
    nibbla::MdlAnimation anim;
    anim.bones.resize(m_bones.size());
    for (size_t b = 0; b < m_bones.size(); ++b)
      for (int c = 0; c < nibbla::kMdlChannels; ++c) {
        const float scale = data.bones[b].scale[c];
        if (scale == 0) continue;
        std::vector<int16_t> values;
        bool moves = false;
        for (const Pose& p : src.frames) {
          const float offset = c < 3 ? p.position[b][c] : p.angles[b][c - 3];
          values.push_back(int16_t(std::lround(offset / scale)));
          moves = moves || values.back() != 0;
        }
        if (moves) anim.bones[b][c] = std::move(values);
      }
    seq.blends.push_back(std::move(anim));
    data.sequences.push_back(std::move(seq));
  }
  data.sequenceGroups.push_back({"default", ""});
  for (int g = 1; g < groups; ++g) {
    char name[96];
    std::snprintf(name, sizeof name, "models/%s%02d.mdl", m_name.c_str(), g);
    data.sequenceGroups.push_back({"group", name});
  }
  return data;
}

nibbla::MdlSubModel ModelBuilder::buildSubModel(const std::string& name, float farPixelsPerUnit, glm::vec3& lo,
                                               glm::vec3& hi) const {
  nibbla::MdlSubModel model;
  model.name = name;
  std::vector<nibbla::MdlMesh> meshes(m_textures.size());
  glm::vec3 modelLo(1e9f), modelHi(-1e9f);
  for (const Shape& source : m_shapes) {
    const Shape shape = farPixelsPerUnit > 0 ? coarser(source, farPixelsPerUnit) : source;
    const Bone& bone = m_bones.at(shape.bone);
    const glm::mat3 toBone = glm::transpose(bone.worldRotation);
    const int first = int(model.vertices.size());
    for (int i = 0; i <= shape.rings; ++i) {
      const float lat = shape.latitudeFrom + (shape.latitudeTo - shape.latitudeFrom) * float(i) / float(shape.rings);
      const float theta = kPi * lat;
      const float widen = 1.0f + shape.taper * std::cos(theta);
      for (int j = 0; j <= shape.segments; ++j) {
        const float phi = 2 * kPi * float(j) / float(shape.segments);
        const glm::vec3 d{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        const glm::vec3 local{d.x * widen * shape.radii.x, d.y * widen * shape.radii.y, d.z * shape.radii.z};
        const glm::vec3 p = shape.centre + shape.axes * local;
        const glm::vec3 n = glm::normalize(shape.axes * (d / shape.radii));
        modelLo = glm::min(modelLo, p);
        modelHi = glm::max(modelHi, p);
        model.vertexBones.push_back(uint8_t(shape.bone));
        model.vertices.push_back(toBone * (p - bone.worldOrigin));
        model.normalBones.push_back(uint8_t(shape.bone));
        model.normals.push_back(toBone * n);
      }
    }
    nibbla::MdlMesh& mesh = meshes.at(shape.skin);
    auto vertexAt = [&](int ring, int j) { return uint16_t(first + ring * (shape.segments + 1) + j); };
    auto cellV = [&](int ring) { return shape.flipV ? 1.0f - float(ring) / float(shape.rings) : float(ring) / float(shape.rings); };
    auto latitudeAt = [&](int ring) {
      return shape.latitudeFrom + (shape.latitudeTo - shape.latitudeFrom) * float(ring) / float(shape.rings);
    };
    for (int i = 0; i < shape.rings; ++i) {
      // A band that starts or ends at a pole is a fan around the pole: no
      // zero-area triangles.
      const bool poleAbove = latitudeAt(i) == 0.0f || latitudeAt(i) == 1.0f;
      const bool poleBelow = latitudeAt(i + 1) == 0.0f || latitudeAt(i + 1) == 1.0f;
      if (poleAbove || poleBelow) {
        const int pole = poleAbove ? i : i + 1, ring = poleAbove ? i + 1 : i;
        nibbla::MdlTriangleCommand fan;
        fan.fan = true;
        const int16_t poleT = texel(shape.cell.y, shape.cell.h, cellV(pole));
        fan.vertices.push_back({vertexAt(pole, 0), vertexAt(pole, 0), texel(shape.cell.x, shape.cell.w, 0.5f), poleT});
        // Around the ring in the sense that keeps the fan's front outward.
        for (int k = 0; k <= shape.segments; ++k) {
          const int j = poleAbove ? shape.segments - k : k;
          fan.vertices.push_back({vertexAt(ring, j), vertexAt(ring, j),
                                  texel(shape.cell.x, shape.cell.w, float(j) / float(shape.segments)),
                                  texel(shape.cell.y, shape.cell.h, cellV(ring))});
        }
        mesh.numTriangles += int(fan.vertices.size()) - 2;
        mesh.commands.push_back(std::move(fan));
        continue;
      }
      nibbla::MdlTriangleCommand strip;
      for (int j = 0; j <= shape.segments; ++j)
        for (int k = 0; k < 2; ++k) {
          const int ring = i + 1 - k; // lower ring first: fronts face outward
          const uint16_t index = vertexAt(ring, j);
          strip.vertices.push_back({index, index, texel(shape.cell.x, shape.cell.w, float(j) / float(shape.segments)),
                                    texel(shape.cell.y, shape.cell.h, cellV(ring))});
        }
      mesh.numTriangles += int(strip.vertices.size()) - 2;
      mesh.commands.push_back(std::move(strip));
    }
  }
  if (model.vertices.size() > 65535) throw std::runtime_error(m_name + ": too many vertices");
  for (size_t s = 0; s < meshes.size(); ++s) {
    if (meshes[s].commands.empty()) continue;
    meshes[s].skinRef = int(s);
    meshes[s].numNormals = int(model.normals.size());
    model.meshes.push_back(std::move(meshes[s]));
  }
  model.boundingRadius = glm::length(modelHi - modelLo) / 2;
  lo = glm::min(lo, modelLo);
  hi = glm::max(hi, modelHi);
  return model;
}

} // namespace models
