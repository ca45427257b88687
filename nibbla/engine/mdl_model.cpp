// Sequences, controller settings and the per-frame clock of a model instance.
#include "nibbla/engine/mdl_model.h"

#include <algorithm>
#include <cmath>

namespace nibbla {

// Turns a setting into a step from 0 to steps and reports the value that step stands for. Steps
// round down: with a full turn of 0 to 360 and 255 steps, -90 becomes 270, which scales to 191.25,
// so 191 is returned and represented is about 269.65. The step count must not exceed 255, or the
// result won't fit the byte.
uint8_t quantiseMdlSetting(float value, float start, float end, bool rotation, bool fullTurn, int steps,
                           float& represented) {
  if (rotation) {
    if (end < start) value = -value;
    if (fullTurn) {
      if (value > 360) value -= std::floor(value / 360) * 360;
      else if (value < 0) value += (std::floor(-value / 360) + 1) * 360;
    } else {
      // A single turn is added or taken away to bring the value nearer the middle: for -30 to 30,
      // 350 becomes -10.
      const float middle = (start + end) / 2;
      if (value > middle + 180) value -= 360;
      if (value < middle - 180) value += 360;
    }
  }
  int step = 0;
  // A range of zero width cannot be divided: every value maps to its start.
  if (end != start) {
    const float scaled = std::floor((value - start) * steps / (end - start));
    step = !(scaled > 0) ? 0 : scaled >= float(steps) ? steps : int(scaled); // NaN counts as 0
  }
  represented = start + (end - start) * float(step) / float(steps);
  return uint8_t(step);
}

void MdlModel::create(MdlFileTable& files, std::string_view fileName, glm::vec3 position) {
  create(files.acquire(fileName), position);
}

// The file is kept by pointer, so it must outlive the instance. m_file has to be set before the
// setters below, which do nothing without it.
void MdlModel::create(const MdlFile& file, glm::vec3 position) {
  *this = MdlModel();
  m_file = &file;
  frame.position = position;
  for (int c = 0; c < 4; ++c) setController(c, 0);
  setMouth(0);
  setSequence("idle");

  const MdlData& data = file.data;
  m_bones.resize(data.bones.size());
  for (auto& pose : m_blendPoses) pose.resize(data.bones.size());
  // Vertex and normal buffers fit the largest single sub-model, whereas the index reserve adds up
  // the heaviest sub-model of each body part: parts peaking at 300 and 50 triangles reserve 1050
  // indices.
  size_t vertices = 0, normals = 0, triangles = 0;
  for (const MdlBodyPart& part : data.bodyParts) {
    size_t partTriangles = 0;
    for (const MdlSubModel& model : part.models) {
      vertices = std::max(vertices, model.vertices.size());
      normals = std::max(normals, model.normals.size());
      size_t modelTriangles = 0;
      for (const MdlMesh& mesh : model.meshes) modelTriangles += mesh.numTriangles;
      partTriangles = std::max(partTriangles, modelTriangles);
    }
    triangles += partTriangles;
  }
  m_transformed.resize(vertices);
  m_transformedNormals.resize(normals);
  m_indices.reserve(triangles * 3);
}

// The first sequence with this exact label wins, and asking for the current one restarts it. An
// unknown name changes nothing. The whole name is compared; just the stored copy is cut to 19
// characters.
bool MdlModel::setSequence(std::string_view name) {
  if (!m_file) return false;
  const auto& seqs = m_file->data.sequences;
  for (size_t i = 0; i < seqs.size(); ++i) {
    if (seqs[i].label != name) continue;
    m_sequence = int(i);
    m_sequenceName = std::string(name.substr(0, 19));
    m_frame = 0;
    loopCompleted = false;
    return true;
  }
  return false;
}

void MdlModel::setStateName(std::string_view name) { m_stateName = std::string(name.substr(0, 19)); }

float MdlModel::setController(int controller, float degrees) {
  if (!m_file || controller < 0 || controller > 3) return degrees;
  for (const MdlBoneController& c : m_file->data.controllers) {
    if (c.index != controller) continue;
    float represented = 0;
    m_controllers[controller] = quantiseMdlSetting(degrees, c.start, c.end, c.type & kMdlControlRotations,
                                                   c.end > c.start + 359, 255, represented);
    return represented;
  }
  return degrees;
}

float MdlModel::setMouth(float value) {
  if (!m_file) return value;
  for (const MdlBoneController& c : m_file->data.controllers) {
    if (c.index != kMdlMouthController) continue;
    float represented = 0;
    m_mouth = quantiseMdlSetting(value, c.start, c.end, c.type & kMdlControlRotations, c.end > c.start + 359, 64,
                                 represented);
    return represented;
  }
  return value;
}

// The range comes from the current sequence, so that has to be chosen first. A blend type of 0
// leaves the stored byte alone.
float MdlModel::setBlending(int blend, float value) {
  if (!m_file || blend < 0 || blend > 1 || m_file->data.sequences.empty()) return value;
  const MdlSequence& seq = currentSequence();
  if (seq.blendType[blend] == 0) return value;
  const float start = seq.blendStart[blend], end = seq.blendEnd[blend];
  float represented = 0;
  m_blending[blend] = quantiseMdlSetting(value, start, end, seq.blendType[blend] & kMdlControlRotations,
                                         end > start + 359, 255, represented);
  return represented;
}

const MdlSequence& MdlModel::currentSequence() const {
  const auto& seqs = m_file->data.sequences;
  // The cast makes a negative index huge, so it too falls back to the first sequence. The list
  // must not be empty, which callers check.
  return seqs[size_t(m_sequence) < seqs.size() ? m_sequence : 0];
}

namespace {

// Wraps a frame number into 0 .. frames - 1; a one-frame sequence stays at 0.
float wrapFrame(float frame, int frames) {
  if (frames <= 1 || !std::isfinite(frame)) return 0;
  const float span = float(frames - 1);
  // Rounding down handles negative frames too: with 11 frames, -1 becomes 9. The last frame counts
  // as the first, so 10 becomes 0.
  return frame - span * std::floor(frame / span);
}

} // namespace

void MdlModel::setFrame(float frame) {
  if (m_file && !m_file->data.sequences.empty()) m_frame = wrapFrame(frame, currentSequence().numFrames);
}

void MdlModel::advanceFrame(float seconds) {
  if (!m_file || m_file->data.sequences.empty()) return;
  const MdlSequence& seq = currentSequence();
  const float old = m_frame;
  // The step is capped at 0.1 seconds. At 30 fps, 0.05 seconds takes frame 9.5 of an 11-frame
  // sequence to 11, which wraps to 1; being below 9.5, that sets loopCompleted.
  m_frame = wrapFrame(m_frame + seq.fps * std::min(seconds, 0.1f), seq.numFrames);
  loopCompleted = m_frame < old;
}

void MdlModel::update(float seconds, void* userData) {
  frame.move(seconds);
  frame.spin(seconds);
  if (m_callback) m_callback(seconds, userData, *this);
  // Running after the callback, this overwrites blend values it set for blends the current
  // sequence uses, while the draw origin below picks up a position it changed.
  setBlending(0, 0);
  setBlending(1, 0);
  m_drawOrigin = frame.position - offset;
  for (Countdown& countdown : countdowns) countdown.update(seconds);
  if (!m_file || m_file->data.sequences.empty()) return;
  // The file's box is kept as stored: minimum (x, y, z), maximum (x, z, y).
  const MdlSequence& seq = currentSequence();
  const glm::vec3 lo = seq.bbMin;
  const glm::vec3 hi{seq.bbMax.x, seq.bbMax.z, seq.bbMax.y};
  // The basis vectors are the matrix columns, so a corner becomes x * right + y * up + z *
  // forward.
  const glm::mat3 orientation(frame.right, frame.up, frame.forward);
  m_boundsMin = orientation * lo;
  m_boundsMax = orientation * hi;
  m_boundingRadius = 0.5f * std::hypot(hi.x - lo.x, hi.y - lo.z);
}

} // namespace nibbla
