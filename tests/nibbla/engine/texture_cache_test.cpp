/*
 * Loads tiny textures from scratch folders and checks the slot numbers, the limits, the error
 * reports and the fallback to a second folder. A new name takes the next slot even when its file
 * cannot be read, so slots depend on the order of loads and not on what is on disk. For an absent
 * name slotOf gives the count, while find gives null both for absent names and for slots without a
 * picture. The tests at the end need no scratch files: they check the set of four caches and the
 * lists of frame names.
 */
#include "nibbla/engine/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fstream>

#include "tests/support/headless_gl.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

namespace fs = std::filesystem;

// A scratch data folder with a few 1 x 1 Targa textures, one damaged file,
// and a media folder holding one more texture.
class TextureCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = test_support::makeTempFolder("texture_cache");
    fs::create_directories(root / "data/textures");
    fs::create_directories(root / "media");
    for (const char* name : {"a.tga", "b.tga", "c.tga"}) writeTga(root / "data/textures" / name);
    writeTga(root / "media/only_in_media.tga");
    std::ofstream(root / "data/textures/broken.tga") << "not a picture";
    // The order matters: the data folder comes first and the media folder second, as the fallback.
    folders = {root / "data", root / "media"};
    window = test_support::openHeadlessWindow(16, 16);
  }
  void TearDown() override { fs::remove_all(root); }
  static void writeTga(const fs::path& path) {
    const unsigned char tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28, 10, 20, 30, 255};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tga), sizeof tga);
  }

  fs::path root;
  MediaFolders folders;
  std::unique_ptr<platform::GameWindow> window;
  // Built with the fixture, before SetUp opens the window. Members are destroyed in reverse order,
  // so the device also goes before the window declared above it.
  nibbla_platform::Device device{true};
};

// The second load of b.tga adds nothing, so the count stays at 2. That count is also the answer
// for a name that is not listed, such as A.tga.
TEST_F(TextureCacheTest, SlotsFollowLoadOrderAndRepeatsAreIgnored) {
  TextureCache cache(10, "textures", folders);
  cache.load("b.tga", device);
  cache.load("a.tga", device);
  cache.load("b.tga", device);
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_EQ(cache.slotOf("b.tga"), 0u);
  EXPECT_EQ(cache.slotOf("a.tga"), 1u);
  EXPECT_EQ(cache.slotOf("A.tga"), 2u) << "names are case-sensitive";
  EXPECT_NE(cache.find("a.tga"), nullptr);
  EXPECT_EQ(cache.find("never.tga"), nullptr) << "absent names give the empty slot after the last";
}

// A failed load keeps its name with no texture, so later names do not move up: a.tga is loaded
// third and gets slot 2.
TEST_F(TextureCacheTest, UnreadableFilesStillTakeASlot) {
  TextureCache cache(10, "textures", folders);
  cache.load("missing.tga", device);
  cache.load("broken.tga", device);
  cache.load("a.tga", device);
  EXPECT_EQ(cache.count(), 3u);
  EXPECT_EQ(cache.find("missing.tga"), nullptr);
  EXPECT_EQ(cache.find("broken.tga"), nullptr);
  EXPECT_EQ(cache.slotOf("a.tga"), 2u);
  EXPECT_NE(cache.find("a.tga"), nullptr);
}

// The game carries on with an empty slot, but a damaged picture (the intro
// screen once went blank without a word) is named on standard error.
TEST_F(TextureCacheTest, UnreadablePicturesAreNamedOnStandardError) {
  // This file exists, so its load fails in the decoder, while missing.tga fails in the search. The
  // two messages differ accordingly.
  std::ofstream(root / "data/textures/intro.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 cut short";
  TextureCache cache(10, "textures", folders);
  // GoogleTest allows one capture of standard error at a time, so it is ended before the checks
  // below.
  testing::internal::CaptureStderr();
  cache.load("intro.jpg", device);
  cache.load("missing.tga", device);
  cache.load("a.tga", device);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("textures/intro.jpg: not a readable JPEG"), std::string::npos) << said;
  EXPECT_NE(said.find("missing.tga: not found"), std::string::npos) << said;
  // This is a plain substring search. Neither missing.tga nor intro.jpg contains "a.tga", but
  // another failing name that ended in it would break the check.
  EXPECT_EQ(said.find("a.tga"), std::string::npos) << "only failures are reported: " << said;
}

TEST_F(TextureCacheTest, TheMediaFolderIsTheFallback) {
  TextureCache cache(10, "textures", folders);
  cache.load("only_in_media.tga", device);
  EXPECT_NE(cache.find("only_in_media.tga"), nullptr);
  // The same name fails once no media folder is given, which shows that the first cache found it
  // there.
  TextureCache withoutMedia(10, "textures", {root / "data", {}});
  withoutMedia.load("only_in_media.tga", device);
  EXPECT_EQ(withoutMedia.find("only_in_media.tga"), nullptr);
  EXPECT_NE(withoutMedia.lastError().find("only_in_media.tga"), std::string::npos);
}

TEST_F(TextureCacheTest, CapacityAndNameLengthLimitLoads) {
  TextureCache cache(2, "textures", folders);
  cache.load("a.tga", device);
  cache.load("b.tga", device);
  cache.load("c.tga", device);
  // The third load is dropped at the capacity of 2, so c.tga gets the answer for absent names,
  // which is again the count.
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_EQ(cache.slotOf("c.tga"), 2u);
  TextureCache roomy(10, "textures", folders);
  roomy.load(std::string(52, 'x'), device);
  // A file that is merely missing would still have taken a slot, so a count of 0 shows that the
  // name itself was refused for its length of 52.
  EXPECT_EQ(roomy.count(), 0u);
}

TEST_F(TextureCacheTest, ReleaseAllEmptiesAndTheNextLoadTakesSlotZero) {
  TextureCaches caches(folders);
  caches.effects.load("a.tga", device);
  caches.effects.load("b.tga", device);
  caches.pictures.load("c.tga", device);
  caches.releaseAll();
  EXPECT_EQ(caches.effects.count(), 0u);
  EXPECT_EQ(caches.pictures.count(), 0u);
  caches.effects.load("b.tga", device);
  // b.tga had slot 1 before the release and has slot 0 now, so a slot number must not be kept
  // across releaseAll.
  EXPECT_EQ(caches.effects.slotOf("b.tga"), 0u);
}

TEST_F(TextureCacheTest, ANullDeviceListsNamesWithoutReadingFiles) {
  const nibbla_platform::Device nullDevice(false);
  TextureCache cache(10, "textures", folders);
  // This file exists, yet find gives null for it below: with a null device only the name is
  // recorded, and a missing file is no error.
  cache.load("a.tga", nullDevice);
  cache.load("missing.tga", nullDevice);
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_EQ(cache.slotOf("missing.tga"), 1u);
  EXPECT_EQ(cache.find("a.tga"), nullptr);
  EXPECT_TRUE(cache.lastError().empty());
}

TEST(TextureCaches, FourCachesWithTheirCapacitiesAndFolders) {
  const TextureCaches caches;
  EXPECT_EQ(caches.effects.capacity(), 500u);
  EXPECT_EQ(caches.models.capacity(), 100u);
  EXPECT_EQ(caches.widgets.capacity(), 50u);
  EXPECT_EQ(caches.pictures.capacity(), 100u);
  EXPECT_EQ(caches.effects.folder(), "textures");
  EXPECT_EQ(caches.models.folder(), "model");
  EXPECT_EQ(caches.widgets.folder(), "int");
  EXPECT_EQ(caches.pictures.folder(), "textures");
}

// A count of 0 or 1 gives the plain name without a number. A count of 13 gives the numbers 0 to
// 12.
TEST(AnimatedFrames, NamesCountFromZeroUnlessThereIsOneFrame) {
  EXPECT_EQ(animatedFrameNames("sled1", "tga", 1), std::vector<std::string>{"sled1.tga"});
  EXPECT_EQ(animatedFrameNames("sled1", "tga", 0), std::vector<std::string>{"sled1.tga"});
  const auto smoke = animatedFrameNames("smoka", "jpg", 13);
  ASSERT_EQ(smoke.size(), 13u);
  EXPECT_EQ(smoke.front(), "smoka0.jpg");
  EXPECT_EQ(smoke.back(), "smoka12.jpg");
}

// The probes sit where one series gives way to the next, so a frame added or dropped shifts the
// later ones. For example, me_0 at 65 and me_15 at 80 make 16 frames and close the list at 81.
TEST(PreloadFrames, EightyOneFramesInOrder) {
  const auto& names = preloadFrameNames();
  ASSERT_EQ(names.size(), 81u);
  EXPECT_EQ(names[0], "nm10.jpg");
  EXPECT_EQ(names[9], "nm19.jpg");
  EXPECT_EQ(names[10], "p10.jpg");
  EXPECT_EQ(names[32], "smoka12.jpg");
  EXPECT_EQ(names[33], "blow0010.jpg");
  EXPECT_EQ(names[34], "born_effect0.jpg");
  EXPECT_EQ(names[38], "fx1_0.jpg");
  EXPECT_EQ(names[47], "e1_a0.jpg");
  EXPECT_EQ(names[55], "ea0.jpg");
  EXPECT_EQ(names[65], "me_0.jpg");
  EXPECT_EQ(names[80], "me_15.jpg");
}

} // namespace
} // namespace nibbla
