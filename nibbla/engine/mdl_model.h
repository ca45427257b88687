#pragma once
// One animated instance of a loaded model file: it plays a named sequence,
// keeps its controller, mouth and blending settings as quantised bytes,
// poses its skeleton on the CPU and turns the selected body models into
// indexed triangles (position, colour, texture coordinates) that the drawing
// code hands to the device.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "nibbla/engine/countdown.h"
#include "nibbla/engine/mdl_file_table.h"
#include "nibbla/engine/moving_frame.h"

namespace nibbla {

// A bone's pose in model space: rotation then translation.
struct MdlBoneTransform {
  glm::mat3 rotation{1.0f};
  glm::vec3 origin{0, 0, 0};
  glm::vec3 apply(const glm::vec3& v) const { return rotation * v + origin; }
};

// One vertex of the triangles: position, packed colour (alpha, red, green,
// blue from the top byte down) and texture coordinates, 24 bytes.
struct MdlVertex {
  glm::vec3 position;
  uint32_t colour;
  float s, t;
};
static_assert(sizeof(MdlVertex) == 24);

// The triangles of one mesh: its vertices inside the vertex list, and its
// indices (relative to firstVertex, three per triangle) inside the index list.
struct MdlBatch {
  int firstVertex = 0;
  int vertexCount = 0;
  int firstIndex = 0;
  int indexCount = 0;
  int texture = -1;     // index into the file's textures
  bool cutout = false; // a "TGA"/"tga" skin: alpha-tested at 31
};

// Optional shading for viewers; the game draws its models white and lets
// the skin give the colour.
struct MdlShading {
  glm::vec3 towardLight{0, 1, 0}; // unit vector toward the light
  float ambient = 0.45f;
  float diffuse = 0.65f;
};

constexpr int kMdlMaxAttachments = 10;

class MdlModel {
public:
  using Callback = std::function<void(float seconds, void* userData, MdlModel& model)>;

  // Loads (or finds) the file in `files`, places the instance at `position`
  // and starts sequence "idle".
  void create(MdlFileTable& files, std::string_view fileName, glm::vec3 position);
  // The same for a file loaded elsewhere (tests, tools); `file` must outlive the instance.
  void create(const MdlFile& file, glm::vec3 position);

  // Switches to the first sequence labelled `name` and restarts it; an
  // unknown name changes nothing. Returns whether the name was found.
  bool setSequence(std::string_view name);
  void setStateName(std::string_view name);
  // Set a controller (0..3) in degrees, the mouth, or a blend (0 or 1); each
  // returns the value the quantised byte stands for.
  float setController(int controller, float degrees);
  float setMouth(float value);
  float setBlending(int blend, float value);
  void setBody(int body) { m_body = body; }
  void setSkin(int skin) { m_skin = skin; }
  // Far detail draws each body part's far stand-in where the part has one.
  void setFarDetail(bool far) { m_farDetail = far; }
  void setCallback(Callback callback) { m_callback = std::move(callback); }

  // Jumps to `frame`, wrapped into the current sequence's frames.
  void setFrame(float frame);
  // Moves the frame number on by fps x seconds (at most 0.1 s counts) and
  // wraps it; sets loopCompleted when it wrapped.
  void advanceFrame(float seconds);
  // The per-frame step: the frame moves and spins, then the callback, blends
  // back to 0, draw origin, bounds, and the owner's countdowns run down.
  void update(float seconds, void* userData = nullptr);

  // Poses the skeleton for the current sequence and frame.
  void computePose();
  // Transforms the selected body models by the pose and writes the vertices;
  // the indices and batches are rebuilt when the body or skin changed. Call
  // after computePose.
  void buildVertices(const MdlShading* shading = nullptr);

  MovingFrame frame;
  glm::vec3 offset{0, 0, 0};
  glm::vec3 spare{0, 0, 0};
  bool visible = true;
  bool loopCompleted = false;
  // Timers of whoever owns the instance (cooldowns, death, protection),
  // advanced by update.
  std::array<Countdown, 10> countdowns{};

  const MdlFile* file() const { return m_file; }
  int sequence() const { return m_sequence; }
  const std::string& sequenceName() const { return m_sequenceName; }
  const std::string& stateName() const { return m_stateName; }
  float currentFrame() const { return m_frame; }
  int body() const { return m_body; }
  int skin() const { return m_skin; }
  bool farDetail() const { return m_farDetail; }
  uint8_t controllerByte(int controller) const { return m_controllers[controller]; }
  uint8_t mouthByte() const { return m_mouth; }
  uint8_t blendingByte(int blend) const { return m_blending[blend]; }
  glm::vec3 drawOrigin() const { return m_drawOrigin; }
  glm::vec3 boundsMin() const { return m_boundsMin; }
  glm::vec3 boundsMax() const { return m_boundsMax; }
  float boundingRadius() const { return m_boundingRadius; }
  // Attachment positions of the last pose, relative to the frame position.
  const std::array<glm::vec3, kMdlMaxAttachments>& attachments() const { return m_attachments; }
  const std::vector<MdlBoneTransform>& bones() const { return m_bones; }
  const std::vector<MdlVertex>& vertices() const { return m_vertices; }
  const std::vector<uint32_t>& indices() const { return m_indices; }
  const std::vector<MdlBatch>& batches() const { return m_batches; }
  int triangleCount() const { return int(m_indices.size() / 3); }

private:
  struct BonePose {
    glm::vec4 rotation; // quaternion x, y, z, w
    glm::vec3 position;
  };
  const MdlSequence& currentSequence() const;
  float controllerValue(const MdlBoneController& controller) const;
  void poseAnimation(const MdlSequence& seq, const MdlAnimation& anim, std::vector<BonePose>& out) const;
  void buildBoneMatrices(const std::vector<BonePose>& pose);
  // Where each vertex of the list comes from: a vertex and a normal of its
  // sub-model.
  struct Corner {
    uint16_t vertex, normal;
  };
  // The vertices one body part's selected sub-model contributes.
  struct PartVertices {
    const MdlSubModel* model;
    int first, end;
  };
  void buildTriangles(const std::vector<int16_t>& skins);
  void appendMesh(const MdlMesh& mesh, const std::vector<int16_t>& skins);

  const MdlFile* m_file = nullptr;
  int m_sequence = 0;
  float m_frame = 0;
  int m_body = 0;
  int m_skin = 0;
  bool m_farDetail = false;
  std::array<uint8_t, 4> m_controllers{};
  uint8_t m_mouth = 0;
  std::array<uint8_t, 2> m_blending{};
  std::string m_sequenceName;
  std::string m_stateName;
  glm::vec3 m_drawOrigin{0, 0, 0};
  glm::vec3 m_boundsMin{0, 0, 0}, m_boundsMax{0, 0, 0};
  float m_boundingRadius = 0;
  std::array<glm::vec3, kMdlMaxAttachments> m_attachments{};
  Callback m_callback;

  // Per-frame working data, sized once at create.
  std::vector<MdlBoneTransform> m_bones;
  std::array<std::vector<BonePose>, 4> m_blendPoses;
  std::vector<glm::vec3> m_transformed;
  std::vector<glm::vec3> m_transformedNormals;
  // The triangles depend only on the body, skin and detail selection, so
  // they are unrolled once per selection; each frame only moves the vertices.
  struct Selection {
    int body, skin;
    bool far;
    bool operator==(const Selection&) const = default;
  };
  Selection selection() const { return {m_body, m_skin, m_farDetail}; }
  std::optional<Selection> m_builtFor; // empty until built, or after the model lost its data
  std::vector<Corner> m_corners; // parallel to m_vertices
  std::vector<PartVertices> m_parts;
  std::vector<MdlVertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<MdlBatch> m_batches;
};

// Quantises `value` into `steps` steps of a controller-like range
// (start..end, rotation flag), applying the rotation wrap rules first.
// Returns the byte; `represented` receives the value the byte stands for.
uint8_t quantiseMdlSetting(float value, float start, float end, bool rotation, bool fullTurn, int steps,
                           float& represented);

} // namespace nibbla
