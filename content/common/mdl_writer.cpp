/*
 * Lays a studio model out in memory as one or more byte buffers. The header goes first with its
 * counts and offsets still zero; each section then appends its records and patches its own count
 * and start into fixed header positions. Sequence records are written before their animation, so
 * the places of their animation indices are kept until writeMdl has laid out the streams, in the
 * main buffer or in a group's. That is why the main buffer is finished only after the groups.
 */
#include "content/common/mdl_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace nibbla {
namespace {

// Growing byte buffer that can also overwrite what it holds. Values are copied raw, one at a time,
// so they get the host's byte order and no padding between them.
class ByteWriter {
public:
  int size() const { return int(m_bytes.size()); }
  template <typename T> void put(T value) { putAt(size(), value, true); }
  // The patched bytes must already exist: a patch never grows the buffer, so room is reserved with
  // zeros first.
  template <typename T> void patch(int at, T value) { putAt(at, value, false); }
  void vec3(const glm::vec3& v) {
    put(v.x);
    put(v.y);
    put(v.z);
  }
  // Fills exactly `field` bytes and keeps the last one zero: a name of 40 characters in a field of
  // 32 keeps its first 31.
  void text(const std::string& s, int field) {
    for (int i = 0; i < field; ++i) put<char>(i < int(s.size()) && i < field - 1 ? s[i] : '\0');
  }
  void align4() {
    while (size() % 4) put<uint8_t>(0);
  }
  std::vector<std::byte> take() { return std::move(m_bytes); }

private:
  template <typename T> void putAt(int at, T value, bool append) {
    std::byte raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if (append) m_bytes.insert(m_bytes.end(), raw, raw + sizeof(T));
    else std::memcpy(m_bytes.data() + at, raw, sizeof(T));
  }
  std::vector<std::byte> m_bytes;
};

// Run-length encodes one channel: a run stores a stretch of changing values
// and then covers the frames that repeat its last one.
void writeStream(ByteWriter& w, const std::vector<int16_t>& v) {
  size_t i = 0;
  // The values 5 7 7 7 9 give the counts (2, 4) with 5 7, whose last value covers two more frames,
  // then (1, 1) with 9. Each count is stored in one byte, so a run ends at 255 frames: 300 equal
  // values become (1, 255) and (1, 45).
  while (i < v.size()) {
    size_t j = i + 1;
    int valid = 1;
    while (j < v.size() && valid < 255 && v[j] != v[j - 1]) ++valid, ++j;
    int total = valid;
    while (j < v.size() && total < 255 && v[j] == v[j - 1]) ++total, ++j;
    w.put<uint8_t>(uint8_t(valid));
    w.put<uint8_t>(uint8_t(total));
    for (int k = 0; k < valid; ++k) w.put<int16_t>(v[i + k]);
    i = j;
  }
}

// Writes the animation of a sequence (records, then the streams after them)
// and returns where its records start.
int writeAnimation(ByteWriter& w, const MdlSequence& seq, size_t numBones) {
  const int records = w.size();
  // Reserves all records before the first stream. An offset left at 0 marks a channel without a
  // stream.
  for (size_t k = 0; k < seq.blends.size() * numBones; ++k)
    for (int c = 0; c < kMdlChannels; ++c) w.put<uint16_t>(0);
  for (size_t blend = 0; blend < seq.blends.size(); ++blend)
    for (size_t bone = 0; bone < numBones; ++bone) {
      // The stride of 12 bytes holds six 16-bit offsets, so it relies on kMdlChannels being 6.
      // With 10 bones, bone 2 of blend 1 lies (10 + 2) * 12 = 144 bytes after the first record.
      const int record = records + int((blend * numBones + bone) * 12);
      for (int c = 0; c < kMdlChannels; ++c) {
        const auto& values = seq.blends[blend].bones[bone][c];
        if (values.empty()) continue;
        // Counts from this bone's own record, not from the start of the buffer; the streams of
        // earlier bones lie in between and use up the 16-bit range.
        const int offset = w.size() - record;
        if (offset > 0xFFFF) throw MdlError(seq.label + ": animation stream lies beyond 64 KB of its record");
        w.patch<uint16_t>(record + 2 * c, uint16_t(offset));
        writeStream(w, values);
      }
    }
  w.align4();
  return records;
}

void writeTextures(ByteWriter& w, const MdlData& m) {
  w.align4();
  const int textures = w.size();
  w.patch<int32_t>(180, int32_t(m.textures.size()));
  w.patch<int32_t>(184, textures);
  for (const MdlTexture& t : m.textures) {
    w.text(t.name, 64);
    w.put<int32_t>(t.flags);
    w.put<int32_t>(t.width);
    w.put<int32_t>(t.height);
    w.put<int32_t>(0); // pixel data index, patched below
  }
  const int skins = w.size();
  w.patch<int32_t>(192, m.numSkinRefs);
  w.patch<int32_t>(196, int32_t(m.skinFamilies.size()));
  w.patch<int32_t>(200, skins);
  // Families are stored back to back without offsets of their own, so each needs numSkinRefs
  // entries for its row to be found.
  for (const auto& family : m.skinFamilies)
    for (int16_t texture : family) w.put<int16_t>(texture);
  w.align4();
  w.patch<int32_t>(188, w.size());
  for (size_t i = 0; i < m.textures.size(); ++i) {
    // A texture record takes 64 + 4 * 4 = 80 bytes, with the pixel index as its last field at 76.
    w.patch<int32_t>(textures + int(i) * 80 + 76, w.size());
    for (uint8_t p : m.textures[i].pixels) w.put<uint8_t>(p);
    for (uint8_t p : m.textures[i].palette) w.put<uint8_t>(p);
    w.align4();
  }
}

void writeId(ByteWriter& w, const char* id) {
  uint32_t word;
  std::memcpy(&word, id, 4);
  w.put(word);
}

// The named fields end at byte 140, where writeBones patches the first count: 72 bytes up to the
// length, 4 for it, 60 for five vectors and 4 for the flags. The zeros after them are the room
// that later patches need.
void writeHeader(ByteWriter& w, const MdlData& m) {
  writeId(w, "IDST");
  w.put<int32_t>(10);
  w.text(m.name, 64);
  w.put<int32_t>(0); // length, patched at the end
  w.vec3(m.eyePosition);
  w.vec3(m.min);
  w.vec3(m.max);
  w.vec3(m.bbMin);
  w.vec3(m.bbMax);
  w.put<int32_t>(m.flags);
  while (w.size() < kMdlHeaderSize) w.put<int32_t>(0);
}

void writeBones(ByteWriter& w, const MdlData& m) {
  w.patch<int32_t>(140, int32_t(m.bones.size()));
  w.patch<int32_t>(144, w.size());
  for (const MdlBone& b : m.bones) {
    w.text(b.name, 32);
    w.put<int32_t>(b.parent);
    w.put<int32_t>(b.flags);
    for (int c : b.controller) w.put<int32_t>(c);
    for (float v : b.value) w.put(v);
    for (float v : b.scale) w.put(v);
  }
  w.patch<int32_t>(148, int32_t(m.controllers.size()));
  w.patch<int32_t>(152, w.size());
  for (const MdlBoneController& c : m.controllers) {
    w.put<int32_t>(c.bone);
    w.put<int32_t>(c.type);
    w.put(c.start);
    w.put(c.end);
    w.put<int32_t>(c.rest);
    w.put<int32_t>(c.index);
  }
  w.patch<int32_t>(156, int32_t(m.hitBoxes.size()));
  w.patch<int32_t>(160, w.size());
  for (const MdlHitBox& h : m.hitBoxes) {
    w.put<int32_t>(h.bone);
    w.put<int32_t>(h.group);
    w.vec3(h.min);
    w.vec3(h.max);
  }
}

// Writes the sequence records; returns where each record's animation index lies.
std::vector<int> writeSequences(ByteWriter& w, const MdlData& m) {
  w.patch<int32_t>(164, int32_t(m.sequences.size()));
  w.patch<int32_t>(168, w.size());
  std::vector<int> animIndexAt;
  for (const MdlSequence& s : m.sequences) {
    // Zeros fill the gaps up to fixed positions in the 176-byte record: the frame count belongs at
    // 56, the motion type at 68, the bounds at 96.
    const int at = w.size();
    w.text(s.label, 32);
    w.put(s.fps);
    w.put<int32_t>(s.flags);
    while (w.size() < at + 56) w.put<int32_t>(0);
    w.put<int32_t>(s.numFrames);
    while (w.size() < at + 68) w.put<int32_t>(0);
    w.put<int32_t>(s.motionType);
    w.put<int32_t>(s.motionBone);
    while (w.size() < at + 96) w.put<int32_t>(0);
    w.vec3(s.bbMin);
    w.vec3(s.bbMax);
    w.put<int32_t>(int32_t(s.blends.size()));
    // Byte 124 of the record; it is filled in later because the streams have no place yet and may
    // go to another buffer.
    animIndexAt.push_back(w.size());
    w.put<int32_t>(0);
    for (int b = 0; b < 2; ++b) w.put<int32_t>(s.blendType[b]);
    for (int b = 0; b < 2; ++b) w.put(s.blendStart[b]);
    for (int b = 0; b < 2; ++b) w.put(s.blendEnd[b]);
    w.put<int32_t>(0); // blend parent
    w.put<int32_t>(s.sequenceGroup);
    while (w.size() < at + 176) w.put<int32_t>(0);
  }
  w.patch<int32_t>(172, int32_t(m.sequenceGroups.size()));
  w.patch<int32_t>(176, w.size());
  for (const MdlSequenceGroup& g : m.sequenceGroups) {
    w.text(g.label, 32);
    w.text(g.name, 64);
    w.put<int32_t>(0);
    w.put<int32_t>(0);
  }
  return animIndexAt;
}

void writeCommands(ByteWriter& w, const MdlMesh& mesh) {
  for (const MdlTriangleCommand& cmd : mesh.commands) {
    const int n = int(cmd.vertices.size());
    // A fan stores its count negated, so 5 vertices give -5. A command must not be empty, since a
    // count of 0 ends the list, and its count must fit 16 bits.
    w.put<int16_t>(int16_t(cmd.fan ? -n : n));
    for (const MdlCommandVertex& v : cmd.vertices) {
      w.put(v.vertex);
      w.put(v.normal);
      w.put(v.s);
      w.put(v.t);
    }
  }
  w.put<int16_t>(0);
  w.align4();
}

// `record` is the absolute position of a 112-byte record reserved by writeBodyParts. Its first 72
// bytes are already filled; the counts and offsets after them are patched here.
void writeModel(ByteWriter& w, int record, const MdlSubModel& m) {
  w.align4();
  const int meshes = w.size();
  // Mesh records of 5 * 4 = 20 bytes must sit side by side, so all are reserved before the first
  // command list, whose length varies.
  for (size_t i = 0; i < m.meshes.size(); ++i)
    for (int k = 0; k < 5; ++k) w.put<int32_t>(0);
  for (size_t i = 0; i < m.meshes.size(); ++i) {
    const int at = meshes + int(i) * 20;
    w.patch<int32_t>(at, m.meshes[i].numTriangles);
    w.patch<int32_t>(at + 4, w.size());
    w.patch<int32_t>(at + 8, m.meshes[i].skinRef);
    w.patch<int32_t>(at + 12, m.meshes[i].numNormals);
    writeCommands(w, m.meshes[i]);
  }
  const int vertInfo = w.size();
  for (uint8_t b : m.vertexBones) w.put(b);
  w.align4();
  const int normInfo = w.size();
  for (uint8_t b : m.normalBones) w.put(b);
  w.align4();
  const int verts = w.size();
  for (const glm::vec3& v : m.vertices) w.vec3(v);
  const int norms = w.size();
  for (const glm::vec3& v : m.normals) w.vec3(v);
  w.patch<int32_t>(record + 72, int32_t(m.meshes.size()));
  w.patch<int32_t>(record + 76, meshes);
  w.patch<int32_t>(record + 80, int32_t(m.vertices.size()));
  w.patch<int32_t>(record + 84, vertInfo);
  w.patch<int32_t>(record + 88, verts);
  w.patch<int32_t>(record + 92, int32_t(m.normals.size()));
  w.patch<int32_t>(record + 96, normInfo);
  w.patch<int32_t>(record + 100, norms);
}

void writeBodyParts(ByteWriter& w, const MdlData& m) {
  w.align4();
  const int parts = w.size();
  w.patch<int32_t>(204, int32_t(m.bodyParts.size()));
  w.patch<int32_t>(208, parts);
  for (const MdlBodyPart& p : m.bodyParts) {
    w.text(p.name, 64);
    w.put<int32_t>(int32_t(p.models.size()));
    w.put<int32_t>(p.base);
    w.put<int32_t>(0);
  }
  // The part records are complete before any model, and a part's model records before any model
  // data, so both tables stay contiguous. A part record is 64 + 3 * 4 = 76 bytes, with its model
  // index at 72.
  for (size_t i = 0; i < m.bodyParts.size(); ++i) {
    const MdlBodyPart& p = m.bodyParts[i];
    const int models = w.size();
    w.patch<int32_t>(parts + int(i) * 76 + 72, models);
    for (const MdlSubModel& model : p.models) {
      w.text(model.name, 64);
      w.put<int32_t>(model.type);
      w.put(model.boundingRadius);
      for (int k = 0; k < 10; ++k) w.put<int32_t>(0);
    }
    for (size_t k = 0; k < p.models.size(); ++k) writeModel(w, models + int(k) * 112, p.models[k]);
  }
}

void writeAttachments(ByteWriter& w, const MdlData& m) {
  w.patch<int32_t>(212, int32_t(m.attachments.size()));
  w.patch<int32_t>(216, w.size());
  for (const MdlAttachment& a : m.attachments) {
    w.text(a.name, 32);
    w.put<int32_t>(a.type);
    w.put<int32_t>(a.bone);
    w.vec3(a.origin);
    for (const glm::vec3& v : a.vectors) w.vec3(v);
  }
}

// Must be the last step on a writer: the length covers all that was written, and take() moves the
// buffer away.
std::vector<std::byte> finish(ByteWriter& w, int lengthAt) {
  w.patch<int32_t>(lengthAt, w.size());
  return w.take();
}

} // namespace

MdlWrittenFiles writeMdl(const MdlData& model, bool texturesInCompanion) {
  MdlWrittenFiles out;
  ByteWriter w;
  writeHeader(w, model);
  writeBones(w, model);
  const std::vector<int> animIndexAt = writeSequences(w, model);
  w.align4();
  for (size_t i = 0; i < model.sequences.size(); ++i)
    if (model.sequences[i].sequenceGroup == 0)
      w.patch<int32_t>(animIndexAt[i], writeAnimation(w, model.sequences[i], model.bones.size()));
  writeBodyParts(w, model);
  writeAttachments(w, model);
  if (!texturesInCompanion) writeTextures(w, model);

  // Group 0 lives in the main buffer, so group files start at 1. The streams go into the group's
  // buffer, but their start is patched into w. A group's header puts its length at 4 + 4 + 64 =
  // 72, the same place as in the main header.
  for (size_t g = 1; g < model.sequenceGroups.size(); ++g) {
    ByteWriter group;
    writeId(group, "IDSQ");
    group.put<int32_t>(10);
    group.text(model.sequenceGroups[g].name, 64);
    group.put<int32_t>(0);
    for (size_t i = 0; i < model.sequences.size(); ++i)
      if (model.sequences[i].sequenceGroup == int(g))
        w.patch<int32_t>(animIndexAt[i], writeAnimation(group, model.sequences[i], model.bones.size()));
    out.groups.push_back(finish(group, 72));
  }
  out.main = finish(w, 72);

  if (texturesInCompanion) {
    ByteWriter t;
    // Setting only the name keeps the model's own bounds and flags out of the companion's header.
    MdlData textures;
    textures.name = model.name;
    writeHeader(t, textures);
    writeTextures(t, model);
    out.companion = finish(t, 72);
  }
  return out;
}

} // namespace nibbla
