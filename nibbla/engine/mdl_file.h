#pragma once
// The studio model format, version 10: a skeleton of bones, bone
// controllers, hit boxes, animation sequences (per-bone channels of
// run-length-compressed 16-bit values), textures, skin families, body parts
// with models and meshes drawn from triangle strips and fans, attachments.
//
// parseMdl checks every offset, count, index and length against the file
// and decodes the animation streams into plain per-frame values, so posing
// never reads outside what was loaded. Sequences kept in sequence group
// files (NN.mdl) are decoded when their group file is attached.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace nibbla {

// A damaged model file. The message names the file and what is wrong.
class MdlError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Channels of a bone, in file order.
enum MdlChannel { kMdlX, kMdlY, kMdlZ, kMdlXRot, kMdlYRot, kMdlZRot, kMdlChannels };

// Bone controller type bits.
constexpr int kMdlControlX = 0x1, kMdlControlY = 0x2, kMdlControlZ = 0x4;
constexpr int kMdlControlRotations = 0x38;
constexpr int kMdlControlWraps = 0x8000;
constexpr int kMdlMouthController = 4;
constexpr int kMdlTextureChrome = 0x2;
constexpr int kMdlHeaderSize = 244;
constexpr int kMdlGroupHeaderSize = 76;

struct MdlBone {
  std::string name;
  int parent = -1;
  int flags = 0;
  std::array<int, kMdlChannels> controller{-1, -1, -1, -1, -1, -1};
  std::array<float, kMdlChannels> value{};
  std::array<float, kMdlChannels> scale{};
};

struct MdlBoneController {
  int bone = 0;
  int type = 0;
  float start = 0, end = 0;
  int rest = 0;
  int index = 0; // 0..3, or kMdlMouthController
};

struct MdlHitBox {
  int bone = 0;
  int group = 0;
  glm::vec3 min{}, max{};
};

// One blend of a sequence: per bone, per channel, one stored value per
// frame, or none when the channel keeps the bone's default.
struct MdlAnimation {
  std::vector<std::array<std::vector<int16_t>, kMdlChannels>> bones;
};

struct MdlSequence {
  std::string label;
  float fps = 30;
  int flags = 0;
  int numFrames = 1;
  int motionType = 0;
  int motionBone = 0;
  glm::vec3 bbMin{}, bbMax{};
  int numBlends = 1;
  std::array<int, 2> blendType{};
  std::array<float, 2> blendStart{}, blendEnd{};
  int sequenceGroup = 0;
  int animIndex = 0;                // where the animation records start (in its group's file)
  std::vector<MdlAnimation> blends; // numBlends entries once decoded
};

// The blends posing mixes. Two are mixed by the first blending setting; a
// square grid of n x n blends (rows by the second setting, columns by the
// first) is mixed over its 2 x 2 corner, blends 0, 1, n and n + 1; any other
// count is posed by its first blend alone.
struct MdlPosedBlends {
  int count = 1;
  std::array<int, 4> index{};
};
MdlPosedBlends mdlPosedBlends(int numBlends);

struct MdlSequenceGroup {
  std::string label;
  std::string name;
};

struct MdlTexture {
  std::string name;
  int flags = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels; // width x height palette indices
  std::array<uint8_t, 768> palette{};
};

struct MdlCommandVertex {
  uint16_t vertex = 0, normal = 0;
  int16_t s = 0, t = 0;
};

struct MdlTriangleCommand {
  bool fan = false;
  std::vector<MdlCommandVertex> vertices;
};

struct MdlMesh {
  int numTriangles = 0;
  int skinRef = 0;
  int numNormals = 0;
  std::vector<MdlTriangleCommand> commands;
};

struct MdlSubModel {
  std::string name;
  int type = 0;
  float boundingRadius = 0;
  std::vector<uint8_t> vertexBones;
  std::vector<glm::vec3> vertices;
  std::vector<uint8_t> normalBones;
  std::vector<glm::vec3> normals;
  std::vector<MdlMesh> meshes;
};

// A sub-model of this name is its body part's coarser stand-in, drawn for
// instances too small on screen to show the full mesh: those whose model box
// (min to max) spans fewer pixels on screen, corner to corner, than
// kMdlFarDetailPixels. Stand-ins are made to look right up to that size.
inline constexpr std::string_view kMdlFarModelName = "far";
inline constexpr float kMdlFarDetailPixels = 64.0f;

struct MdlBodyPart {
  std::string name;
  int base = 1;
  std::vector<MdlSubModel> models;
};

struct MdlAttachment {
  std::string name;
  int type = 0;
  int bone = 0;
  glm::vec3 origin{};
  std::array<glm::vec3, 3> vectors{};
};

// Everything one file holds.
struct MdlData {
  std::string name; // the name stored in the header
  glm::vec3 eyePosition{}, min{}, max{}, bbMin{}, bbMax{};
  int flags = 0;
  std::vector<MdlBone> bones;
  std::vector<MdlBoneController> controllers;
  std::vector<MdlHitBox> hitBoxes;
  std::vector<MdlSequence> sequences;
  std::vector<MdlSequenceGroup> sequenceGroups;
  std::vector<MdlTexture> textures;
  int numSkinRefs = 0;
  std::vector<std::vector<int16_t>> skinFamilies; // families x skin references
  std::vector<MdlBodyPart> bodyParts;
  std::vector<MdlAttachment> attachments;
};

// Parses a whole model (or texture companion) file. Sequences of group 0 are
// decoded; those of other groups wait for attachSequenceGroup. Throws
// MdlError naming `name` on the first inconsistency.
MdlData parseMdl(std::span<const std::byte> bytes, std::string_view name);

// Decodes the sequences of `group` from that group's file ("IDSQ" header).
void attachSequenceGroup(MdlData& model, int group, std::span<const std::byte> bytes, std::string_view name);

// Takes the textures and skins of a texture companion file and checks every
// mesh's skin reference against them.
void attachTextures(MdlData& model, MdlData companion, std::string_view name);

// Checks that every mesh's skin reference and every skin entry is in range.
void checkSkins(const MdlData& model, std::string_view name);

} // namespace nibbla
