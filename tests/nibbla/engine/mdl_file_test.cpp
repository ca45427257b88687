/*
 * Tests the reading of model files, from raw bytes up to the table that shares loaded files. The
 * small model from mdl_test is written to bytes and parsed again, so writer and reader check each
 * other. parseMdl handles the bytes of one main file; loadMdlFile works on a folder and also
 * brings in the texture companion and the sequence group files; MdlFileTable keeps one loaded file
 * per name. The damage tests start from valid bytes, spoil one thing and require an error that
 * names the file and the fault.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "nibbla/engine/mdl_file_table.h"
#include "tests/nibbla/engine/mdl_test_model.h"
#include "tests/support/temp_folder.h"

namespace {

using nibbla::MdlError;

// The false keeps the textures in the main file, so these bytes can be parsed without a companion.
std::vector<std::byte> tinyBytes() { return nibbla::writeMdl(mdl_test::tinyModel(), false).main; }

// Copies the bytes out because an offset in the file need not be aligned for an int32_t. Nothing
// is bounds-checked, so the four bytes at the offset must lie inside the vector.
int32_t readInt(const std::vector<std::byte>& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The type T decides how many bytes are overwritten, which is why the calls below spell it out:
// writeAt<int16_t> changes two bytes and leaves the neighbouring field alone.
template <typename T> void writeAt(std::vector<std::byte>& b, size_t at, T v) { std::memcpy(b.data() + at, &v, sizeof v); }

std::filesystem::path scratchFolder(const std::string& name) {
  return test_support::makeTempFolder("mdl_file_" + name);
}

TEST(MdlFile, WrittenModelReadsBackTheSame) {
  const nibbla::MdlData original = mdl_test::tinyModel();
  const nibbla::MdlData read = nibbla::parseMdl(tinyBytes(), "tiny.mdl");
  ASSERT_EQ(read.bones.size(), 2u);
  EXPECT_EQ(read.bones[1].parent, 0);
  EXPECT_EQ(read.bones[1].value[nibbla::kMdlX], 10);
  ASSERT_EQ(read.sequences.size(), original.sequences.size());
  EXPECT_EQ(read.sequences[0].blends[0].bones[1][nibbla::kMdlYRot], original.sequences[0].blends[0].bones[1][nibbla::kMdlYRot]);
  EXPECT_EQ(read.sequences[3].blends.size(), 4u);
  EXPECT_TRUE(read.sequences[4].blends.empty()) << "group 1 waits for its group file";
  EXPECT_EQ(read.skinFamilies, original.skinFamilies);
  ASSERT_EQ(read.bodyParts.at(0).models.at(0).meshes.size(), 3u);
  EXPECT_TRUE(read.bodyParts[0].models[0].meshes[1].commands[0].fan);
  EXPECT_EQ(read.attachments.at(0).origin, glm::vec3(5, 0, 0));
}

// Runs that store fewer values than they cover repeat their last value.
TEST(MdlFile, RunLengthStreamsDecodeEveryFrame) {
  nibbla::MdlData m = mdl_test::tinyModel();
  // The list mixes held values, such as 2, 2, 2 and the closing -7, -7, -7, with values that
  // change on each frame, so both the repeating and the literal part of a run are decoded.
  const std::vector<int16_t> values{1, 2, 2, 2, 3, 3, 4, -7, -7, -7};
  m.sequences[0].blends[0].bones[0][nibbla::kMdlZ] = values;
  const nibbla::MdlData read = nibbla::parseMdl(nibbla::writeMdl(m, false).main, "tiny.mdl");
  EXPECT_EQ(read.sequences[0].blends[0].bones[0][nibbla::kMdlZ], values);
}

TEST(MdlFile, CompanionAndSequenceGroupAreLoadedWithTheModel) {
  const auto folder = scratchFolder("companion");
  mdl_test::writeTinyModel(folder, true);
  // For comparison, the model written in one piece carries its three textures itself. In the
  // folder they were split off, so finding three after the load shows that the companion was read.
  EXPECT_EQ(nibbla::parseMdl(tinyBytes(), "x").textures.size(), 3u);
  const nibbla::MdlFile file = nibbla::loadMdlFile(folder, "tiny.mdl");
  ASSERT_EQ(file.data.textures.size(), 3u) << "textures come from tinyT.mdl";
  EXPECT_EQ(file.data.textures[1].name, "cut.tga");
  EXPECT_EQ(file.data.skinFamilies.size(), 2u);
  ASSERT_EQ(file.data.sequences[4].blends.size(), 1u) << "\"away\" comes from tiny01.mdl";
  EXPECT_EQ(file.data.sequences[4].blends[0].bones[1][nibbla::kMdlX], std::vector<int16_t>{5});
}

TEST(MdlFile, CompanionAndGroupNames) {
  // The companion adds a T before the extension. A group adds its number, padded to two digits: 1
  // becomes 01, while 12 stays as it is.
  EXPECT_EQ(nibbla::mdlCompanionName("gun_post1.mdl"), "gun_post1T.mdl");
  EXPECT_EQ(nibbla::mdlGroupName("gun_post1.mdl", 1), "gun_post101.mdl");
  EXPECT_EQ(nibbla::mdlGroupName("a.mdl", 12), "a12.mdl");
}

TEST(MdlFile, MissingFilesNameTheFile) {
  const auto folder = scratchFolder("missing");
  mdl_test::writeTinyModel(folder, true);
  // The main file is still there and loads, so the exception has to name the companion that is
  // gone and not the model that was asked for.
  std::filesystem::remove(folder / "tinyT.mdl");
  EXPECT_THROW(nibbla::loadMdlFile(folder, "absent.mdl"), nibbla::MdlMissing);
  try {
    nibbla::loadMdlFile(folder, "tiny.mdl");
    FAIL() << "the companion is missing";
  } catch (const nibbla::MdlMissing& e) {
    EXPECT_STREQ(e.what(), "tinyT.mdl");
  }
}

// An empty file is refused before any of its bytes are touched.
TEST(MdlFile, EmptyFileIsRefused) {
  const auto folder = scratchFolder("empty");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "empty.mdl").close();
  try {
    nibbla::loadMdlFile(folder, "empty.mdl");
    FAIL() << "loaded an empty file";
  } catch (const MdlError& e) {
    EXPECT_STREQ(e.what(), "empty.mdl: empty file");
  }
}

TEST(MdlFileTable, MissingModelIsReportedByName) {
  nibbla::MdlFileTable table(scratchFolder("table_missing"));
  try {
    table.acquire("monster9.mdl");
    FAIL() << "a missing model must be refused";
  } catch (const nibbla::MdlLoadError& e) {
    EXPECT_STREQ(e.what(), "unable to open monster9.mdl");
  }
  // A failed load must leave no entry behind, or a later request for the name could find a model
  // that was never loaded.
  EXPECT_EQ(table.size(), 0u);
}

TEST(MdlFileTable, SharesOneFilePerName) {
  const auto folder = scratchFolder("table");
  mdl_test::writeTinyModel(folder, false);
  nibbla::MdlFileTable table(folder);
  const nibbla::MdlFile& a = table.acquire("tiny.mdl");
  // Comparing addresses shows that the second request returns the same object, not an equal copy,
  // and that the first reference still refers to it.
  EXPECT_EQ(&a, &table.acquire("tiny.mdl"));
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.textureNames(), (std::vector<std::string>{"skin.bmp", "cut.tga", "shine.bmp"}));
}

// Each damage to a good file, and the message it must give.
struct Damage {
  const char* name;
  // Receives the whole file, so a case can shorten it as well as overwrite a field.
  std::function<void(std::vector<std::byte>&)> apply;
  // Only a part of the expected text; the file name in front of it is checked separately for all
  // cases.
  const char* message;
};

TEST(MdlFile, DamagedFilesSayWhatIsWrong) {
  // These helpers find a record by following the offsets stored in the file, so they keep working
  // if the tiny model changes size. The header holds the start of the bone table at byte 144 and
  // each bone takes 112 bytes, so bone 1 lies 112 bytes after that start. Sequences and textures
  // work the same way with their own header fields and record sizes.
  auto bone = [](const std::vector<std::byte>& b, int i) { return size_t(readInt(b, 144)) + 112 * i; };
  auto seq = [](const std::vector<std::byte>& b, int i) { return size_t(readInt(b, 168)) + 176 * i; };
  auto texture = [](const std::vector<std::byte>& b, int i) { return size_t(readInt(b, 184)) + 80 * i; };
  // Takes two hops: the header leads to the body part, and the field 72 bytes into it leads to its
  // first model.
  auto model = [](const std::vector<std::byte>& b) { return size_t(readInt(b, readInt(b, 208) + 72)); };
  auto mesh = [&](const std::vector<std::byte>& b, int i) { return size_t(readInt(b, model(b) + 76)) + 20 * i; };
  auto firstStream = [&](const std::vector<std::byte>& b) {
    // Each bone has 12 bytes of two-byte channel offsets, so adding 12 skips the root and reaches
    // the arm, bone 1.
    const size_t record = readInt(b, seq(b, 0) + 124) + 12 + 2 * nibbla::kMdlYRot; // arm's y-rotation
    uint16_t offset;
    std::memcpy(&offset, b.data() + record, 2);
    // The stored offset counts from the start of the bone's record, not from the channel's own
    // slot, so the step to the slot is taken back. If the arm's record is at 1012 and the offset
    // is 40, the stream begins at 1052. Its first byte is the number of stored values and its
    // second the number of frames they cover, which the two run cases below overwrite.
    return record - 2 * nibbla::kMdlYRot + offset;
  };
  // Values are chosen just past a limit where one exists: 17 blends where 16 are allowed, or bone
  // 2 in a file with bones 0 and 1. The triangle count of mesh 0 is wrong in both directions, 2
  // and 100000000 against the 4 its commands make.
  const std::vector<Damage> cases = {
      {"WrongId", [](auto& b) { b[0] = std::byte{'X'}; }, "tiny.mdl: the file does not start with IDST"},
      {"WrongVersion", [](auto& b) { writeAt<int32_t>(b, 4, 9); }, "version 9 is not the supported version 10"},
      {"ShorterThanHeader", [](auto& b) { b.resize(100); }, "100 bytes, shorter than its header"},
      {"AbsurdBoneCount", [](auto& b) { writeAt<int32_t>(b, 140, 1000000); }, "the header gives 1000000 bones"},
      {"BonesPastTheEnd", [](auto& b) { writeAt<int32_t>(b, 144, int32_t(b.size()) - 8); }, "bones at offset"},
      {"ParentOutOfRange", [&](auto& b) { writeAt<int32_t>(b, bone(b, 1) + 32, 80); },
       "tiny.mdl: bone 1 has parent 80, but the file has 2 bones"},
      {"ParentAfterChild", [&](auto& b) { writeAt<int32_t>(b, bone(b, 0) + 32, 1); }, "bone 0 has parent 1, which comes after it"},
      {"BoneUsesMissingController", [&](auto& b) { writeAt<int32_t>(b, bone(b, 1) + 40, 7); },
       "bone 1 uses controller 7, but the file has 3 bone controllers"},
      {"ControllerOnMissingBone", [](auto& b) { writeAt<int32_t>(b, readInt(b, 152), 5); },
       "bone controller 0 refers to bone 5, but the file has 2 bones"},
      {"ControllerIndexOutOfRange", [](auto& b) { writeAt<int32_t>(b, readInt(b, 152) + 20, 9); }, "has index 9, outside 0..4"},
      {"NoFrames", [&](auto& b) { writeAt<int32_t>(b, seq(b, 0) + 56, 0); }, "sequence 0 (idle) has 0 frames"},
      {"SeventeenBlends", [&](auto& b) { writeAt<int32_t>(b, seq(b, 0) + 120, 17); }, "has 17 blends; 1 to 16"},
      {"NoBlends", [&](auto& b) { writeAt<int32_t>(b, seq(b, 0) + 120, 0); }, "has 0 blends"},
      {"MotionBoneOutOfRange", [&](auto& b) { writeAt<int32_t>(b, seq(b, 1) + 72, 2); }, "sequence 1 motion refers to bone 2"},
      {"GroupOutOfRange", [&](auto& b) { writeAt<int32_t>(b, seq(b, 0) + 156, 4); }, "is in sequence group 4, but the file has 2 groups"},
      {"AnimationPastTheEnd", [&](auto& b) { writeAt<int32_t>(b, seq(b, 0) + 124, int32_t(b.size()) - 4); }, "animation records"},
      {"RunWithoutValues", [&](auto& b) { b[firstStream(b)] = std::byte{0}; }, "has a run of 0 stored values covering"},
      {"RunStoresMoreThanItCovers", [&](auto& b) { b[firstStream(b) + 1] = std::byte{1}; }, "stored values covering 1 frames"},
      {"RunPastTheEnd", [&](auto& b) { writeAt<uint16_t>(b, readInt(b, seq(b, 0) + 124) + 12 + 6, 0xFFF0); },
       "runs past the end of the file"},
      {"EmptyTexture", [&](auto& b) { writeAt<int32_t>(b, texture(b, 0) + 68, 0); }, "texture 0 (skin.bmp) is 0 x 1 texels"},
      {"PixelsPastTheEnd", [&](auto& b) { writeAt<int32_t>(b, texture(b, 1) + 76, int32_t(b.size()) - 10); },
       "texture 1 (cut.tga) pixel data"},
      {"SkinNamesMissingTexture", [](auto& b) { writeAt<int16_t>(b, readInt(b, 200) + 2, 7); },
       "skin family 0 reference 1 names texture 7, but the file has 3 textures"},
      {"MeshSkinOutOfRange", [&](auto& b) { writeAt<int32_t>(b, mesh(b, 1) + 8, 3); }, "mesh 1 uses skin reference 3, but the file has 3"},
      {"VertexOnMissingBone", [&](auto& b) { b[readInt(b, model(b) + 84) + 2] = std::byte{9}; },
       "vertex 2 is bound to bone 9, but the file has 2 bones"},
      {"CommandUsesMissingVertex", [&](auto& b) { writeAt<uint16_t>(b, readInt(b, mesh(b, 0) + 4) + 2, 40); },
       "mesh 0 uses vertex 40, but its model has 8 vertices"},
      {"MoreTrianglesThanCounted", [&](auto& b) { writeAt<int32_t>(b, mesh(b, 0), 2); }, "more than its 2 triangles"},
      // Found by fuzzing: a vast count asked for gigabytes of vertex buffer.
      {"FewerTrianglesThanCounted", [&](auto& b) { writeAt<int32_t>(b, mesh(b, 0), 100000000); },
       "mesh 0 declares 100000000 triangles, but its commands make 4"},
      {"CommandRunsPastTheEnd", [&](auto& b) {
         // A strip or fan of 30000 vertices makes 29998 triangles, so the mesh's count is raised
         // to make room for them. With the old count the command could be refused for having too
         // many triangles, and the end of the file would not be tested.
         writeAt<int32_t>(b, mesh(b, 0), 30000);
         writeAt<int16_t>(b, readInt(b, mesh(b, 0) + 4), 30000);
       }, "triangle command at offset"},
      {"CommandTooShort", [&](auto& b) { writeAt<int16_t>(b, readInt(b, mesh(b, 0) + 4), 2); }, "a triangle command of 2 vertices"},
      {"BodyPartBaseZero", [](auto& b) { writeAt<int32_t>(b, readInt(b, 208) + 68, 0); }, "body part 0 has base 0"},
      {"AttachmentOnMissingBone", [](auto& b) { writeAt<int32_t>(b, readInt(b, 216) + 36, 2); },
       "attachment 0 refers to bone 2, but the file has 2 bones"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    // Every case starts from fresh bytes, so damage does not add up from one case to the next.
    std::vector<std::byte> bytes = tinyBytes();
    d.apply(bytes);
    try {
      nibbla::parseMdl(bytes, "tiny.mdl");
      // Unlike FAIL, ADD_FAILURE does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "the damage went unnoticed";
    } catch (const MdlError& e) {
      EXPECT_NE(std::string(e.what()).find(d.message), std::string::npos) << e.what();
      // Searching backwards from position 0 can only match at the very start, so this requires the
      // message to begin with the file name.
      EXPECT_EQ(std::string(e.what()).rfind("tiny.mdl: ", 0), 0u) << e.what();
    }
  }
}

// Long sequences that together unpack to more values than a model may hold
// are refused before they are decoded.
TEST(MdlFile, AnimationDataHasALimit) {
  nibbla::MdlData m = mdl_test::tinyModel();
  nibbla::MdlSequence endless = m.sequences[0];
  endless.numFrames = 65536;
  // A constant channel packs into few runs, so the file stays small although it unpacks to 65536
  // values per channel. The 24 copies below bring that to 1572864 values for each channel of the
  // root.
  for (auto& channel : endless.blends[0].bones[0]) channel.assign(65536, 3);
  // Clears the arm's channels copied from the short sequence, which do not have 65536 values.
  endless.blends[0].bones[1] = {};
  m.sequences.assign(24, endless);
  try {
    nibbla::parseMdl(nibbla::writeMdl(m, false).main, "big.mdl");
    FAIL() << "the animation data was unpacked whole";
  } catch (const MdlError& e) {
    EXPECT_NE(std::string(e.what()).find("takes the animation data past"), std::string::npos) << e.what();
  }
}

TEST(MdlFile, DamagedGroupFilesSayWhatIsWrong) {
  const nibbla::MdlWrittenFiles files = nibbla::writeMdl(mdl_test::tinyModel(), false);
  struct Case {
    const char* name;
    std::function<void(std::vector<std::byte>&)> apply;
    const char* message;
  };
  // Changing the last letter of IDSQ to T gives IDST, the mark of a main file, so the first case
  // also shows that one kind is not taken for the other. Cutting the group to 80 bytes removes
  // animation records that its sequence needs.
  const std::vector<Case> cases = {
      {"WrongId", [](auto& b) { b[3] = std::byte{'T'}; }, "tiny01.mdl: the file does not start with IDSQ"},
      {"Truncated", [](auto& b) { b.resize(80); }, "tiny01.mdl: sequence 4 (away) animation records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is parsed again for each case because attaching a group works on the model itself,
    // and a failed attempt must not influence the next case.
    nibbla::MdlData model = nibbla::parseMdl(files.main, "tiny.mdl");
    std::vector<std::byte> group = files.groups.at(0);
    c.apply(group);
    try {
      // Group 0 is the main file, so group 1 is the first entry in files.groups.
      nibbla::attachSequenceGroup(model, 1, group, "tiny01.mdl");
      ADD_FAILURE() << "the damage went unnoticed";
    } catch (const MdlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

} // namespace
