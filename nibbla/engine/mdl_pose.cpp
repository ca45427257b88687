// Posing a skeleton:
//  1. controller settings become per-channel adjustments (radians for
//     rotations, units for positions);
//  2. each blend of the sequence gives every bone a rotation (quaternion,
//     spherically interpolated between the two frames around the current
//     one) and a position (interpolated linearly);
//  3. the posed blends (two, or a 2 x 2 corner of a square grid) are mixed
//     by the blending bytes;
//  4. the motion bone's cancelled axes are zeroed, so a walk stays in place;
//  5. bone matrices are built from the root down; the root bones are also
//     turned by the instance's frame, so the model faces the frame's right
//     axis with its top (model z) along the frame's up axis;
//  6. attachments are carried along by their bones.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "nibbla/engine/mdl_math.h"
#include "nibbla/engine/mdl_model.h"

namespace nibbla {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

} // namespace

float MdlModel::controllerValue(const MdlBoneController& c) const {
  float value;
  if (c.index == kMdlMouthController) {
    const float t = std::min(float(m_mouth) / 64.0f, 1.0f);
    value = (1 - t) * c.start + t * c.end;
  } else if (c.type & kMdlControlWraps) {
    value = c.start + float(m_controllers[c.index]) * 1.40625f;
  } else {
    const float t = std::clamp(float(m_controllers[c.index]) / 255.0f, 0.0f, 1.0f);
    value = (1 - t) * c.start + t * c.end;
  }
  return (c.type & kMdlControlRotations) ? value * kDegreesToRadians : value;
}

void MdlModel::poseAnimation(const MdlSequence& seq, const MdlAnimation& anim, std::vector<BonePose>& out) const {
  const MdlData& data = m_file->data;
  const int f0 = std::clamp(int(m_frame), 0, seq.numFrames - 1);
  const int f1 = std::min(f0 + 1, seq.numFrames - 1);
  const float s = std::clamp(m_frame - float(f0), 0.0f, 1.0f);
  const bool animated = anim.bones.size() == data.bones.size();

  for (size_t b = 0; b < data.bones.size(); ++b) {
    const MdlBone& bone = data.bones[b];
    float adjust[kMdlChannels] = {};
    for (int c = 0; c < kMdlChannels; ++c)
      if (bone.controller[c] >= 0) adjust[c] = controllerValue(data.controllers[bone.controller[c]]);

    glm::vec3 angles0, angles1, position;
    for (int c = 0; c < 3; ++c) {
      const float base = bone.value[c + 3] + adjust[c + 3];
      const auto* stream = animated ? &anim.bones[b][c + 3] : nullptr;
      const bool stored = stream && !stream->empty();
      assert((!stored || stream->size() == size_t(seq.numFrames)) &&
             "an animation stream holds one value per frame; parseMdl guarantees it for loaded files");
      angles0[c] = base + (stored ? (*stream)[f0] * bone.scale[c + 3] : 0.0f);
      angles1[c] = base + (stored ? (*stream)[f1] * bone.scale[c + 3] : 0.0f);

      const auto* posStream = animated ? &anim.bones[b][c] : nullptr;
      position[c] = bone.value[c] + adjust[c];
      assert((!posStream || posStream->empty() || posStream->size() == size_t(seq.numFrames)) &&
             "an animation stream holds one value per frame");
      if (posStream && !posStream->empty())
        position[c] += bone.scale[c] * ((1 - s) * (*posStream)[f0] + s * (*posStream)[f1]);
    }
    const glm::vec4 q0 = mdlAnglesToQuaternion(angles0);
    out[b].rotation = angles0 == angles1 ? q0 : mdlSlerp(q0, mdlAnglesToQuaternion(angles1), s);
    out[b].position = position;
  }
}

void MdlModel::computePose() {
  if (!m_file || m_file->data.sequences.empty() || m_bones.empty()) return;
  const MdlData& data = m_file->data;
  const MdlSequence& seq = currentSequence();
  // A sequence whose group was never attached keeps every bone at rest.
  static const MdlAnimation kRest;
  const bool decoded = int(seq.blends.size()) == seq.numBlends;
  const MdlPosedBlends posed = decoded ? mdlPosedBlends(seq.numBlends) : MdlPosedBlends{};
  const int blends = posed.count;
  for (int k = 0; k < blends; ++k)
    poseAnimation(seq, decoded ? seq.blends[posed.index[k]] : kRest, m_blendPoses[k]);

  auto mix = [&](std::vector<BonePose>& into, const std::vector<BonePose>& other, float t) {
    for (size_t b = 0; b < into.size(); ++b) {
      into[b].rotation = mdlSlerp(into[b].rotation, other[b].rotation, t);
      into[b].position = (1 - t) * into[b].position + t * other[b].position;
    }
  };
  if (blends >= 2) {
    const float s0 = m_blending[0] / 255.0f;
    mix(m_blendPoses[0], m_blendPoses[1], s0);
    if (blends == 4) {
      mix(m_blendPoses[2], m_blendPoses[3], s0);
      mix(m_blendPoses[0], m_blendPoses[2], m_blending[1] / 255.0f);
    }
  }
  std::vector<BonePose>& pose = m_blendPoses[0];
  for (int axis = 0; axis < 3; ++axis)
    if (seq.motionType & (1 << axis)) pose[seq.motionBone].position[axis] = 0;

  buildBoneMatrices(pose);
  const size_t attachments = std::min<size_t>(data.attachments.size(), kMdlMaxAttachments);
  for (size_t a = 0; a < attachments; ++a)
    m_attachments[a] = m_bones[data.attachments[a].bone].apply(data.attachments[a].origin);
}

void MdlModel::buildBoneMatrices(const std::vector<BonePose>& pose) {
  const MdlData& data = m_file->data;
  // The frame turned a quarter turn about its right axis: model x goes to
  // the frame's right, model y to its backward axis, model z to its up.
  const glm::mat3 orientation(frame.right, -frame.forward, frame.up);
  for (size_t b = 0; b < data.bones.size(); ++b) {
    const glm::mat3 rotation = mdlQuaternionMatrix(pose[b].rotation);
    const int parent = data.bones[b].parent;
    if (parent < 0) {
      m_bones[b] = {orientation * rotation, pose[b].position};
    } else {
      const MdlBoneTransform& p = m_bones[parent];
      m_bones[b] = {p.rotation * rotation, p.apply(pose[b].position)};
    }
  }
}

} // namespace nibbla
