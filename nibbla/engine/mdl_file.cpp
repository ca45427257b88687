/*
 * Turns the bytes of a version 10 model file into an MdlData and refuses damaged input with an
 * MdlError. parseMdl reads the header at fixed offsets and follows it to the tables, taking bones
 * and sequence groups before the tables that refer to them. Reads go through a Reader that checks
 * them against the file's size, and counts are capped before memory is sized by them. Data kept in
 * other files joins later: attachSequenceGroup fills in the animations of one group, and
 * attachTextures supplies the skins. checkSkins ties meshes, skin families and textures together
 * once the textures are there.
 */
#include "nibbla/engine/mdl_file.h"

#include <cstring>
#include <limits>

#include "platform/common/escaped_text.h"

namespace nibbla {
namespace {

// Caps that keep a damaged count from asking for absurd memory before the
// range checks would refuse it anyway.
constexpr int kMaxBones = 128; // vertex bone numbers are bytes
constexpr int kMaxBlends = 16;
constexpr int kMaxFrames = 65536;
// Bounds one texture at 4096 x 4096, or 16777216 texels.
constexpr int kMaxTextureSide = 4096;
// Streams may share their runs, so a small file could ask for far more
// decoded values than it holds; this bounds what one file may unpack.
constexpr int64_t kMaxAnimationValues = 8 << 20;

// Bounds-checked little-endian reads from one file; every failure throws an
// MdlError that names the file.
class Reader {
public:
  // Keeps only views, so the bytes and the name must outlive the reader.
  Reader(std::span<const std::byte> bytes, std::string_view name) : m_bytes(bytes), m_name(name) {}

  size_t size() const { return m_bytes.size(); }

  [[noreturn]] void fail(const std::string& what) const { throw MdlError(std::string(m_name) + ": " + what); }

  // Checks that count records of recordSize bytes at offset lie inside the file.
  void requireRange(int64_t offset, int64_t count, int64_t recordSize, const std::string& what) const {
    if (count < 0) fail(what + " has a negative count " + std::to_string(count));
    if (offset < 0) fail(what + " has a negative offset " + std::to_string(offset));
    // The sum is made in 64 bits so that 32-bit counts and offsets from the file can't wrap it. In
    // a file of 1000 bytes, two records of 50 at offset 900 end at 1000 and pass; three end at
    // 1050 and fail. Even a count of zero needs an offset inside the file or at its end.
    const int64_t end = offset + count * recordSize;
    if (end > int64_t(m_bytes.size()))
      fail(what + " at offset " + std::to_string(offset) + " runs past the end of the file (" +
           std::to_string(m_bytes.size()) + " bytes)");
  }

  template <typename T> T read(int64_t offset) const {
    requireRange(offset, 1, sizeof(T), "value");
    T value;
    // The copy allows fields at unaligned offsets. It takes the bytes in the machine's own order,
    // so the host must be little-endian.
    std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
    return value;
  }
  int32_t i32(int64_t offset) const { return read<int32_t>(offset); }
  float f32(int64_t offset) const { return read<float>(offset); }
  int16_t i16(int64_t offset) const { return read<int16_t>(offset); }
  uint16_t u16(int64_t offset) const { return read<uint16_t>(offset); }
  uint8_t u8(int64_t offset) const { return read<uint8_t>(offset); }
  glm::vec3 vec3(int64_t offset) const { return {f32(offset), f32(offset + 4), f32(offset + 8)}; }

  // A fixed text field: up to the first NUL.
  std::string text(int64_t offset, int size) const {
    // The whole field must lie in the file, even when its text is short. A field without a NUL
    // gives all of its `size` characters.
    requireRange(offset, 1, size, "name");
    const char* start = reinterpret_cast<const char*>(m_bytes.data() + offset);
    return std::string(start, strnlen(start, size));
  }

  // Counts values about to be decoded against the file's allowance.
  void spendAnimationValues(int64_t count, const std::string& who) const {
    // Counted before decoding, so a file over the limit is refused before memory is reserved for
    // the stream. The limit of 8388608 values equals 128 streams of the longest length, 65536
    // frames.
    m_animationValues += count;
    if (m_animationValues > kMaxAnimationValues)
      fail(who + " takes the animation data past " + std::to_string(kMaxAnimationValues) + " values");
  }

private:
  std::span<const std::byte> m_bytes;
  std::string_view m_name;
  // Mutable because the decoders receive the reader as const. The tally belongs to one reader, so
  // a sequence group file starts again from zero.
  mutable int64_t m_animationValues = 0;
};

// A count and offset pair from the header, checked to fit the file.
struct Table {
  int count;
  int offset;
};

Table readTable(const Reader& r, int countAt, int offsetAt, int recordSize, int maxCount, const char* what) {
  const Table t{r.i32(countAt), r.i32(offsetAt)};
  if (t.count < 0 || t.count > maxCount)
    r.fail(std::string("the header gives ") + std::to_string(t.count) + " " + what);
  // An empty table may carry any offset, since nothing will be read from it.
  if (t.count > 0) r.requireRange(t.offset, t.count, recordSize, what);
  return t;
}

void checkBoneIndex(const Reader& r, int bone, size_t numBones, const std::string& who) {
  if (bone < 0 || size_t(bone) >= numBones)
    r.fail(who + " refers to bone " + std::to_string(bone) + ", but the file has " + std::to_string(numBones) +
           " bones");
}

// Reads the table the other readers depend on: its size is the limit for the bone numbers they
// check. The controller numbers stored here are checked later by checkBoneControllers, when the
// number of controllers is known.
std::vector<MdlBone> readBones(const Reader& r) {
  const Table t = readTable(r, 140, 144, 112, kMaxBones, "bones");
  std::vector<MdlBone> bones(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 112;
    MdlBone& b = bones[i];
    b.name = r.text(at, 32);
    b.parent = r.i32(at + 32);
    // A parent of -1 marks a root. Together with the order check below, bone 0 can only have -1,
    // while bone 3 may have -1, 0, 1 or 2.
    if (b.parent < -1 || b.parent >= t.count)
      r.fail("bone " + std::to_string(i) + " has parent " + std::to_string(b.parent) + ", but the file has " +
             std::to_string(t.count) + " bones");
    // Poses are built in one pass from the root down, so a parent must come first.
    if (b.parent >= i) r.fail("bone " + std::to_string(i) + " has parent " + std::to_string(b.parent) + ", which comes after it");
    b.flags = r.i32(at + 36);
    // Controllers, values and scales are three arrays of 4-byte entries, not one record per
    // channel: channel 2 has its controller at 48, its value at 72 and its scale at 96.
    for (int c = 0; c < kMdlChannels; ++c) {
      b.controller[c] = r.i32(at + 40 + c * 4);
      b.value[c] = r.f32(at + 64 + c * 4);
      b.scale[c] = r.f32(at + 88 + c * 4);
    }
  }
  return bones;
}

// Needs the bone count, so it runs after readBones.
std::vector<MdlBoneController> readControllers(const Reader& r, size_t numBones) {
  const Table t = readTable(r, 148, 152, 24, 64, "bone controllers");
  std::vector<MdlBoneController> controllers(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 24;
    MdlBoneController& c = controllers[i];
    c.bone = r.i32(at);
    c.type = r.i32(at + 4);
    c.start = r.f32(at + 8);
    c.end = r.f32(at + 12);
    c.rest = r.i32(at + 16);
    c.index = r.i32(at + 20);
    const std::string who = "bone controller " + std::to_string(i);
    checkBoneIndex(r, c.bone, numBones, who);
    if (c.index < 0 || c.index > kMdlMouthController)
      r.fail(who + " has index " + std::to_string(c.index) + ", outside 0..4");
  }
  return controllers;
}

// Bones name controllers and controllers name bones, so this half of the check has to wait until
// both tables are read. A controller of -1 means the channel has none.
void checkBoneControllers(const Reader& r, const std::vector<MdlBone>& bones, size_t numControllers) {
  for (size_t i = 0; i < bones.size(); ++i)
    for (int c = 0; c < kMdlChannels; ++c) {
      const int controller = bones[i].controller[c];
      if (controller < -1 || controller >= int(numControllers))
        r.fail("bone " + std::to_string(i) + " uses controller " + std::to_string(controller) +
               ", but the file has " + std::to_string(numControllers) + " bone controllers");
    }
}

std::vector<MdlHitBox> readHitBoxes(const Reader& r, size_t numBones) {
  const Table t = readTable(r, 156, 160, 32, 1024, "hit boxes");
  std::vector<MdlHitBox> boxes(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 32;
    // Filled by position, so the order here has to follow the order of the fields in MdlHitBox.
    boxes[i] = {r.i32(at), r.i32(at + 4), r.vec3(at + 8), r.vec3(at + 20)};
    checkBoneIndex(r, boxes[i].bone, numBones, "hit box " + std::to_string(i));
  }
  return boxes;
}

// Decodes one run-length stream into `frames` values. A run is a header
// (stored values, frames covered) and the stored values; frames past the
// stored ones repeat the last stored value.
std::vector<int16_t> decodeStream(const Reader& r, int64_t at, int frames, const std::string& who) {
  r.spendAnimationValues(frames, who);
  std::vector<int16_t> values;
  values.reserve(frames);
  // A run (2, 5) storing 10 and 20 gives 10, 20, 20, 20, 20 and takes 6 bytes of the file. Each
  // accepted run adds at least one value, so the loop ends, and a run reaching past `frames` is
  // cut off there.
  while (int(values.size()) < frames) {
    const int valid = r.u8(at);
    const int total = r.u8(at + 1);
    // With no stored value there would be nothing to repeat: valid - 1 would be -1 and the read
    // below would land ahead of the run's values.
    if (valid == 0 || total == 0 || valid > total)
      r.fail(who + " has a run of " + std::to_string(valid) + " stored values covering " + std::to_string(total) +
             " frames");
    // Checks the stored values as a block, so that a short file is reported under the stream's
    // name.
    r.requireRange(at + 2, valid, 2, who + " run");
    for (int k = 0; k < total && int(values.size()) < frames; ++k)
      values.push_back(r.i16(at + 2 + 2 * std::min(k, valid - 1)));
    at += 2 + 2 * int64_t(valid);
  }
  return values;
}

// Decodes numBlends animation record sets (12 bytes per bone each) at `at`.
std::vector<MdlAnimation> decodeAnimations(const Reader& r, const MdlSequence& seq, size_t numBones, int64_t at,
                                           const std::string& who) {
  // Covers the records of all blends at once: 2 blends of 10 bones need 240 bytes. The streams
  // they point to are checked as they are decoded.
  r.requireRange(at, int64_t(seq.numBlends) * int64_t(numBones), 12, who + " animation records");
  std::vector<MdlAnimation> blends(seq.numBlends);
  for (int blend = 0; blend < seq.numBlends; ++blend) {
    blends[blend].bones.resize(numBones);
    for (size_t bone = 0; bone < numBones; ++bone) {
      // Records run bone by bone within each blend: with 10 bones, blend 1 bone 2 is record 12, at
      // byte 144.
      const int64_t record = at + (int64_t(blend) * numBones + bone) * 12;
      for (int c = 0; c < kMdlChannels; ++c) {
        const uint16_t offset = r.u16(record + 2 * c);
        // An offset of 0 means the channel has no stream, and its list stays empty. Code that
        // poses bones has to expect that.
        if (offset == 0) continue;
        // Stream offsets count from the bone's own record, neither from the start of the file nor
        // from `at`.
        blends[blend].bones[bone][c] = decodeStream(
            r, record + offset, seq.numFrames,
            who + " blend " + std::to_string(blend) + " bone " + std::to_string(bone) + " channel " + std::to_string(c));
      }
    }
  }
  return blends;
}

// Reads the sequence descriptions and, for group 0 only, their animations. It needs the number of
// groups, so readSequenceGroups runs first although its table comes later in the header.
std::vector<MdlSequence> readSequences(const Reader& r, size_t numBones, int numGroups) {
  const Table t = readTable(r, 164, 168, 176, 512, "sequences");
  std::vector<MdlSequence> seqs(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 176;
    MdlSequence& s = seqs[i];
    const std::string who = "sequence " + std::to_string(i);
    s.label = r.text(at, 32);
    s.fps = r.f32(at + 32);
    s.flags = r.i32(at + 36);
    s.numFrames = r.i32(at + 56);
    s.motionType = r.i32(at + 68);
    s.motionBone = r.i32(at + 72);
    s.bbMin = r.vec3(at + 96);
    s.bbMax = r.vec3(at + 108);
    s.numBlends = r.i32(at + 120);
    s.animIndex = r.i32(at + 124);
    for (int b = 0; b < 2; ++b) {
      s.blendType[b] = r.i32(at + 128 + 4 * b);
      s.blendStart[b] = r.f32(at + 136 + 4 * b);
      s.blendEnd[b] = r.f32(at + 144 + 4 * b);
    }
    s.sequenceGroup = r.i32(at + 156);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(s.fps >= 0 && s.fps <= 1000)) r.fail(who + " (" + platform::escapedText(s.label) + ") has " + std::to_string(s.fps) + " frames per second");
    // At least one frame means that a decoded stream is never empty, which keeps it distinct from
    // a channel without a stream. The upper limit bounds what one stream can reserve.
    if (s.numFrames < 1 || s.numFrames > kMaxFrames)
      r.fail(who + " (" + platform::escapedText(s.label) + ") has " + std::to_string(s.numFrames) + " frames");
    if (s.numBlends < 1 || s.numBlends > kMaxBlends)
      r.fail(who + " (" + platform::escapedText(s.label) + ") has " + std::to_string(s.numBlends) + " blends; 1 to " +
             std::to_string(kMaxBlends) + " are possible");
    // Without bones no index could pass, so the motion bone is then left unchecked.
    if (numBones > 0) checkBoneIndex(r, s.motionBone, numBones, who + " motion");
    // A file without a group table still has group 0, its own data, hence the limit of at least 1.
    if (s.sequenceGroup < 0 || s.sequenceGroup >= std::max(numGroups, 1))
      r.fail(who + " (" + platform::escapedText(s.label) + ") is in sequence group " + std::to_string(s.sequenceGroup) + ", but the file has " +
             std::to_string(numGroups) + " groups");
    // Other groups keep their animations in separate files, where animIndex is an offset into that
    // file. Their blends stay empty until attachSequenceGroup is called.
    if (s.sequenceGroup == 0) s.blends = decodeAnimations(r, s, numBones, s.animIndex, who + " (" + platform::escapedText(s.label) + ")");
  }
  return seqs;
}

// A group's number is its place in this table. Only the first 96 of the 104 bytes of a record are
// used.
std::vector<MdlSequenceGroup> readSequenceGroups(const Reader& r) {
  const Table t = readTable(r, 172, 176, 104, 100, "sequence groups");
  std::vector<MdlSequenceGroup> groups(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 104;
    groups[i] = {r.text(at, 32), r.text(at + 32, 64)};
  }
  return groups;
}

std::vector<MdlTexture> readTextures(const Reader& r) {
  const Table t = readTable(r, 180, 184, 80, 1024, "textures");
  std::vector<MdlTexture> textures(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 80;
    MdlTexture& tex = textures[i];
    tex.name = r.text(at, 64);
    tex.flags = r.i32(at + 64);
    tex.width = r.i32(at + 68);
    tex.height = r.i32(at + 72);
    const int index = r.i32(at + 76);
    const std::string who = "texture " + std::to_string(i) + " (" + platform::escapedText(tex.name) + ")";
    if (tex.width < 1 || tex.height < 1 || tex.width > kMaxTextureSide || tex.height > kMaxTextureSide)
      r.fail(who + " is " + std::to_string(tex.width) + " x " + std::to_string(tex.height) + " texels");
    const int64_t texels = int64_t(tex.width) * tex.height;
    // One byte per texel is followed at once by a palette of 768 bytes: a 64 x 32 texture needs
    // 2048 + 768 = 2816 bytes from index. The side limits above keep the pixel array within bounds
    // before it is sized.
    r.requireRange(index, texels + 768, 1, who + " pixel data");
    tex.pixels.resize(texels);
    for (int64_t p = 0; p < texels; ++p) tex.pixels[p] = r.u8(index + p);
    for (int p = 0; p < 768; ++p) tex.palette[p] = r.u8(index + texels + p);
  }
  return textures;
}

// Reads the table that turns a mesh's skin reference into a texture number, one row per family.
// The numbers aren't compared with the textures here, because those may come from a companion
// file; checkSkins does it later.
void readSkins(const Reader& r, MdlData& data) {
  data.numSkinRefs = r.i32(192);
  const int families = r.i32(196);
  const int index = r.i32(200);
  if (data.numSkinRefs < 0 || data.numSkinRefs > 1024 || families < 0 || families > 256)
    r.fail("the header gives " + std::to_string(data.numSkinRefs) + " skin references in " + std::to_string(families) +
           " skin families");
  // The family list stays empty here even if numSkinRefs is positive, which is why checkSkins
  // tests both.
  if (data.numSkinRefs == 0 || families == 0) return;
  // Rows lie one after another: with 3 references per family, family 1 reference 2 is entry 5, at
  // byte 10 of the table.
  r.requireRange(index, int64_t(families) * data.numSkinRefs, 2, "skin table");
  data.skinFamilies.assign(families, std::vector<int16_t>(data.numSkinRefs));
  for (int f = 0; f < families; ++f)
    for (int s = 0; s < data.numSkinRefs; ++s)
      data.skinFamilies[f][s] = r.i16(index + (int64_t(f) * data.numSkinRefs + s) * 2);
}

// Reads the triangle commands of a mesh: a signed count (strip if positive,
// fan if negative, 0 ends), then that many vertices of four 16-bit values.
std::vector<MdlTriangleCommand> readCommands(const Reader& r, int64_t at, int numTriangles, const MdlSubModel& model,
                                             int numNormals, const std::string& who) {
  std::vector<MdlTriangleCommand> commands;
  int triangles = 0;
  for (;;) {
    const int count = r.i16(at);
    at += 2;
    if (count == 0) break;
    // The count was widened to int, so even -32768 can be negated.
    const int n = count < 0 ? -count : count;
    if (n < 3) r.fail(who + " has a triangle command of " + std::to_string(n) + " vertices");
    // A strip or fan of n vertices makes n - 2 triangles: a count of -6 is a fan of 6 vertices
    // with 4 triangles.
    triangles += n - 2;
    // Tested at each command, so a list longer than the mesh declares stops before its vertices
    // are stored.
    if (triangles > numTriangles)
      r.fail(who + " has triangle commands for more than its " + std::to_string(numTriangles) + " triangles");
    r.requireRange(at, n, 8, who + " triangle command");
    MdlTriangleCommand& cmd = commands.emplace_back();
    cmd.fan = count < 0;
    cmd.vertices.resize(n);
    for (int k = 0; k < n; ++k, at += 8) {
      MdlCommandVertex& v = cmd.vertices[k];
      v = {r.u16(at), r.u16(at + 2), r.i16(at + 4), r.i16(at + 6)};
      // The model's vertices and normals must be loaded already, as their sizes are the limits
      // here.
      if (v.vertex >= model.vertices.size())
        r.fail(who + " uses vertex " + std::to_string(v.vertex) + ", but its model has " +
               std::to_string(model.vertices.size()) + " vertices");
      // A model without normals skips this test, so v.normal can then be any number and must not
      // be used as an index.
      if (v.normal >= model.normals.size() && numNormals > 0)
        r.fail(who + " uses normal " + std::to_string(v.normal) + ", but its model has " +
               std::to_string(model.normals.size()) + " normals");
    }
  }
  // The count sizes vertex buffers, so it must be the real one.
  if (triangles != numTriangles)
    r.fail(who + " declares " + std::to_string(numTriangles) + " triangles, but its commands make " +
           std::to_string(triangles));
  return commands;
}

// Reads one model of a body part: vertices and normals with the bone each is bound to, then the
// meshes. The order matters, since readCommands checks its indices against the arrays filled
// before it.
MdlSubModel readSubModel(const Reader& r, int64_t at, size_t numBones, const std::string& who) {
  MdlSubModel m;
  m.name = r.text(at, 64);
  m.type = r.i32(at + 64);
  m.boundingRadius = r.f32(at + 68);
  const Table meshes{r.i32(at + 72), r.i32(at + 76)};
  const int numVerts = r.i32(at + 80), vertInfo = r.i32(at + 84), vertIndex = r.i32(at + 88);
  const int numNorms = r.i32(at + 92), normInfo = r.i32(at + 96), normIndex = r.i32(at + 100);
  if (numVerts < 0 || numVerts > 65536) r.fail(who + " has " + std::to_string(numVerts) + " vertices");
  if (numNorms < 0 || numNorms > 65536) r.fail(who + " has " + std::to_string(numNorms) + " normals");
  if (meshes.count < 0 || meshes.count > 4096) r.fail(who + " has " + std::to_string(meshes.count) + " meshes");
  // The ranges are checked before the arrays are sized, so the counts are known to fit the file.
  // Unlike in readTable, an offset is checked even when its count is zero.
  r.requireRange(vertInfo, numVerts, 1, who + " vertex bones");
  r.requireRange(vertIndex, numVerts, 12, who + " vertices");
  r.requireRange(normInfo, numNorms, 1, who + " normal bones");
  r.requireRange(normIndex, numNorms, 12, who + " normals");
  r.requireRange(meshes.offset, meshes.count, 20, who + " meshes");
  m.vertexBones.resize(numVerts);
  m.vertices.resize(numVerts);
  for (int v = 0; v < numVerts; ++v) {
    m.vertexBones[v] = r.u8(vertInfo + v);
    if (numBones == 0 || m.vertexBones[v] >= numBones)
      r.fail(who + " vertex " + std::to_string(v) + " is bound to bone " + std::to_string(m.vertexBones[v]) +
             ", but the file has " + std::to_string(numBones) + " bones");
    m.vertices[v] = r.vec3(vertIndex + int64_t(v) * 12);
  }
  m.normalBones.resize(numNorms);
  m.normals.resize(numNorms);
  for (int v = 0; v < numNorms; ++v) {
    m.normalBones[v] = r.u8(normInfo + v);
    if (m.normalBones[v] >= numBones)
      r.fail(who + " normal " + std::to_string(v) + " is bound to bone " + std::to_string(m.normalBones[v]) +
             ", but the file has " + std::to_string(numBones) + " bones");
    m.normals[v] = r.vec3(normIndex + int64_t(v) * 12);
  }
  m.meshes.resize(meshes.count);
  for (int i = 0; i < meshes.count; ++i) {
    const int64_t mat = meshes.offset + int64_t(i) * 20;
    MdlMesh& mesh = m.meshes[i];
    mesh.numTriangles = r.i32(mat);
    const int triIndex = r.i32(mat + 4);
    mesh.skinRef = r.i32(mat + 8);
    mesh.numNormals = r.i32(mat + 12);
    const std::string meshWho = who + " mesh " + std::to_string(i);
    if (mesh.numTriangles < 0) r.fail(meshWho + " has " + std::to_string(mesh.numTriangles) + " triangles");
    // Only the lower bound can be tested now; the number of skin references may still come from a
    // companion file, so checkSkins tests the upper one.
    if (mesh.skinRef < 0) r.fail(meshWho + " uses skin reference " + std::to_string(mesh.skinRef));
    mesh.commands = readCommands(r, triIndex, mesh.numTriangles, m, numNorms, meshWho);
  }
  return m;
}

std::vector<MdlBodyPart> readBodyParts(const Reader& r, size_t numBones) {
  const Table t = readTable(r, 204, 208, 76, 64, "body parts");
  std::vector<MdlBodyPart> parts(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 76;
    MdlBodyPart& p = parts[i];
    const std::string who = "body part " + std::to_string(i);
    p.name = r.text(at, 64);
    // The model count and the model offset are not neighbours: the base lies between them, at 68.
    const Table models{r.i32(at + 64), r.i32(at + 72)};
    p.base = r.i32(at + 68);
    // The body number picks a model by division and remainder, so both must be non-zero.
    if (models.count < 1 || models.count > 64) r.fail(who + " has " + std::to_string(models.count) + " models");
    if (p.base < 1) r.fail(who + " has base " + std::to_string(p.base));
    r.requireRange(models.offset, models.count, 112, who + " models");
    // The name grows on the way down, so an error deep in a mesh reads like "body part 0 model 1
    // mesh 2".
    for (int m = 0; m < models.count; ++m)
      p.models.push_back(readSubModel(r, models.offset + int64_t(m) * 112, numBones, who + " model " + std::to_string(m)));
  }
  return parts;
}

std::vector<MdlAttachment> readAttachments(const Reader& r, size_t numBones) {
  const Table t = readTable(r, 212, 216, 88, 64, "attachments");
  std::vector<MdlAttachment> attachments(t.count);
  for (int i = 0; i < t.count; ++i) {
    const int64_t at = t.offset + int64_t(i) * 88;
    MdlAttachment& a = attachments[i];
    a.name = r.text(at, 32);
    a.type = r.i32(at + 32);
    a.bone = r.i32(at + 36);
    a.origin = r.vec3(at + 40);
    // The three vectors lie at 52, 64 and 76 and end the 88-byte record.
    for (int v = 0; v < 3; ++v) a.vectors[v] = r.vec3(at + 52 + 12 * v);
    checkBoneIndex(r, a.bone, numBones, "attachment " + std::to_string(i));
  }
  return attachments;
}

// Accepts a file by length, then its four-letter mark, then its version. The length comes first so
// that a cut-off file is reported as such and not as a failed read.
void requireHeader(const Reader& r, const char* id, int headerSize) {
  if (r.size() < size_t(headerSize)) r.fail("the file is " + std::to_string(r.size()) + " bytes, shorter than its header");
  if (r.text(0, 4) != id) r.fail(std::string("the file does not start with ") + id);
  const int version = r.i32(4);
  if (version != 10) r.fail("version " + std::to_string(version) + " is not the supported version 10");
}

} // namespace

// Picks which blends a pose mixes. Two blends are both used; a square number is treated as a grid,
// of which the first two entries of the first two rows are taken. Other counts give a default
// MdlPosedBlends.
MdlPosedBlends mdlPosedBlends(int numBlends) {
  if (numBlends == 2) return {2, {0, 1, 0, 0}};
  // 9 blends give side 3 and the entries 0, 1, 3, 4; 16 give side 4 and 0, 1, 4, 5. A count of 3
  // matches no side and falls through.
  for (int side = 2; side * side <= numBlends; ++side)
    if (side * side == numBlends) return {4, {0, 1, side, side + 1}};
  return {};
}

MdlData parseMdl(std::span<const std::byte> bytes, std::string_view name) {
  const Reader r(bytes, name);
  requireHeader(r, "IDST", kMdlHeaderSize);
  MdlData data;
  data.name = r.text(8, 64);
  data.eyePosition = r.vec3(76);
  data.min = r.vec3(88);
  data.max = r.vec3(100);
  data.bbMin = r.vec3(112);
  data.bbMax = r.vec3(124);
  data.flags = r.i32(136);
  data.bones = readBones(r);
  data.controllers = readControllers(r, data.bones.size());
  checkBoneControllers(r, data.bones, data.controllers.size());
  data.hitBoxes = readHitBoxes(r, data.bones.size());
  // Read ahead of the sequences, which are checked against the number of groups.
  data.sequenceGroups = readSequenceGroups(r);
  data.sequences = readSequences(r, data.bones.size(), int(data.sequenceGroups.size()));
  data.textures = readTextures(r);
  readSkins(r, data);
  data.bodyParts = readBodyParts(r, data.bones.size());
  data.attachments = readAttachments(r, data.bones.size());
  // Without textures of its own a model takes its skins from the companion
  // file, so any skin table here means nothing.
  if (data.textures.empty()) {
    data.numSkinRefs = 0;
    data.skinFamilies.clear();
  } else {
    // Needs the textures, the skin table and the body parts, so it comes after all three are read.
    checkSkins(data, name);
  }
  return data;
}

// Decodes the sequences of one group from that group's own file; call it once for each group other
// than 0. The record size follows from the model's bone count, so the file must belong to this
// model. If a stream is bad, the sequences before it have already been filled when the MdlError is
// thrown.
void attachSequenceGroup(MdlData& model, int group, std::span<const std::byte> bytes, std::string_view name) {
  const Reader r(bytes, name);
  requireHeader(r, "IDSQ", kMdlGroupHeaderSize);
  for (size_t i = 0; i < model.sequences.size(); ++i) {
    MdlSequence& s = model.sequences[i];
    if (s.sequenceGroup != group) continue;
    s.blends = decodeAnimations(r, s, model.bones.size(), s.animIndex, "sequence " + std::to_string(i) + " (" + platform::escapedText(s.label) + ")");
  }
}

// Replaces the model's textures and skin table with the companion's; the companion's bones, meshes
// and sequences are dropped. The check has to follow the moves, because it compares this model's
// meshes with the new table. If it throws, the model already holds the companion's tables.
void attachTextures(MdlData& model, MdlData companion, std::string_view name) {
  model.textures = std::move(companion.textures);
  model.numSkinRefs = companion.numSkinRefs;
  model.skinFamilies = std::move(companion.skinFamilies);
  checkSkins(model, name);
}

// Checks both steps of a skin lookup: each family entry must name an existing texture, and each
// mesh's reference must lie within a family row. Rows hold numSkinRefs entries and readSubModel
// has refused negative references, so once this passes, any family can be combined with any mesh
// without leaving the arrays.
void checkSkins(const MdlData& model, std::string_view name) {
  const std::string file(name);
  for (size_t f = 0; f < model.skinFamilies.size(); ++f)
    for (size_t s = 0; s < model.skinFamilies[f].size(); ++s) {
      const int texture = model.skinFamilies[f][s];
      if (texture < 0 || size_t(texture) >= model.textures.size())
        throw MdlError(file + ": skin family " + std::to_string(f) + " reference " + std::to_string(s) +
                       " names texture " + std::to_string(texture) + ", but the file has " +
                       std::to_string(model.textures.size()) + " textures");
    }
  for (size_t p = 0; p < model.bodyParts.size(); ++p)
    for (size_t m = 0; m < model.bodyParts[p].models.size(); ++m)
      for (size_t i = 0; i < model.bodyParts[p].models[m].meshes.size(); ++i) {
        const int ref = model.bodyParts[p].models[m].meshes[i].skinRef;
        // With 4 references, 0 to 3 pass. A mesh also fails when there are no families, since
        // there would be no row to look in.
        if (ref >= model.numSkinRefs || model.skinFamilies.empty())
          throw MdlError(file + ": body part " + std::to_string(p) + " model " + std::to_string(m) + " mesh " +
                         std::to_string(i) + " uses skin reference " + std::to_string(ref) + ", but the file has " +
                         std::to_string(model.numSkinRefs) + " skin references");
      }
}

} // namespace nibbla
