#pragma once
// Builds a skeletal model from rounded primitives and keyframe functions.
//
// Shapes are placed in model space at the rest pose (x front, y left, z up)
// and bound whole to one bone; the builder stores them in that bone's space.
// A sequence is a function from the loop phase (0..1) to per-bone angle and
// position offsets from the rest pose; it is sampled once per frame and
// quantised to 16-bit values with one scale per bone channel.
#include <functional>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "nibbla/engine/mdl_file.h"
#include "platform/common/image.h"

namespace models {

// A rectangle of the skin image, in texels.
struct UvCell {
  int x = 0, y = 0, w = 64, h = 64;
};

// An ellipsoid (or a band of one): radii along the columns of `axes`, the
// third column being the pole. `taper` widens the +pole end (> 0) or narrows
// it (< 0). latitude runs 0 (+pole) to 1 (-pole); the texture cell maps
// longitude across and latitude down.
struct Shape {
  int bone = 0;
  int skin = 0;
  UvCell cell;
  glm::vec3 centre{0, 0, 0};
  glm::vec3 radii{1, 1, 1};
  glm::mat3 axes{1.0f};
  float taper = 0;
  float latitudeFrom = 0, latitudeTo = 1;
  int rings = 10, segments = 16;
  bool flipV = false; // the texture cell runs from the band's far edge
};

// Offsets from the rest pose for every bone at one moment of a sequence.
struct Pose {
  std::vector<glm::vec3> angles;   // radians about x, y, z
  std::vector<glm::vec3> position; // model units, in the parent's space
};
using PoseFunction = std::function<void(float phase, Pose& pose)>;

// Axes whose pole points along `direction` (any length).
glm::mat3 poleAlong(glm::vec3 direction);

// A rounded limb from `from` to `to` (its +pole end), `taper` < 0 narrowing
// toward `to`.
Shape limb(int bone, int skin, const UvCell& cell, glm::vec3 from, glm::vec3 to, float radius, float taper = 0);
// An ellipsoid standing upright at `centre`.
Shape ball(int bone, int skin, const UvCell& cell, glm::vec3 centre, glm::vec3 radii);

class ModelBuilder {
public:
  explicit ModelBuilder(std::string name) : m_name(std::move(name)) {}

  int addBone(const std::string& name, int parent, glm::vec3 position, glm::vec3 angles = {});
  // Adds a skin texture and returns its skin reference.
  int addSkin(const std::string& name, const platform::Image& image);
  void addController(int bone, nibbla::MdlChannel channel, float start, float end, int index);
  void addAttachment(const std::string& name, int bone, glm::vec3 modelPoint);
  void addShape(const Shape& shape);
  // A sequence of `frames` frames; the last frame repeats the first so loops
  // are seamless. `group` > 0 puts it in a sequence group file.
  void addSequence(const std::string& label, float fps, int frames, const PoseFunction& pose, int group = 0);

  nibbla::MdlData build() const;
  size_t boneCount() const { return m_bones.size(); }

private:
  struct Bone {
    std::string name;
    int parent;
    glm::vec3 position, angles;
    glm::mat3 worldRotation;
    glm::vec3 worldOrigin;
  };
  struct SequenceSource {
    std::string label;
    float fps;
    int group;
    std::vector<Pose> frames;
  };
  // The shapes as one sub-model; with `farPixelsPerUnit` (the scale of the
  // largest far view) above 0, the far stand-in. `lo` and `hi` widen to
  // take in its vertices (model space).
  nibbla::MdlSubModel buildSubModel(const std::string& name, float farPixelsPerUnit, glm::vec3& lo,
                                    glm::vec3& hi) const;

  std::string m_name;
  std::vector<Bone> m_bones;
  std::vector<nibbla::MdlBoneController> m_controllers;
  std::vector<nibbla::MdlAttachment> m_attachments;
  std::vector<nibbla::MdlTexture> m_textures;
  std::vector<Shape> m_shapes;
  std::vector<SequenceSource> m_sequences;
};

} // namespace models
