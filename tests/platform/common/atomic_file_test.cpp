/*
 * Checks that files are replaced whole or not at all, through writeFileAtomic, through AtomicFile
 * directly and through ReplayWriter. New data gathers in a temporary file beside the target and
 * takes the target's place only when the write is completed. Every test works in its own temporary
 * folder, and several count its entries at the end to show that no temporary file was left.
 */
#include "platform/common/atomic_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "platform/common/paths.h"
#include "platform/common/replay_file.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = test_support::makeTempFolder("atomic_file");
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // A file that cannot be read gives a marker text instead of an empty string, so a missing file
  // and an empty one stay distinct in comparisons.
  std::string read(const fs::path& path) const {
    const auto bytes = readFileBytes(path);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : "<unreadable>";
  }
  // Counts the folder's direct entries only; a default directory_iterator is the end of the range.
  size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {})); }

  fs::path m_folder;
};

// Two writers replace one file many times while a reader watches: every read
// sees one writer's whole file, and no write fails for the other's sake.
TEST_F(AtomicFileTest, ConcurrentWritersNeverLeaveATornFile) {
  const fs::path path = m_folder / "shared.dat";
  constexpr size_t kSize = 256 * 1024;
  constexpr int kRounds = 15;
  std::atomic<int> failures{0}, writersLeft{2}, torn{0};
  // Each writer fills its file with a single letter, so a mixture of two writes can be recognised
  // from the bytes alone.
  auto writer = [&](char fill) {
    const std::string bytes(kSize, fill);
    for (int round = 0; round < kRounds; ++round) {
      std::string error;
      if (!writeFileAtomic(path, bytes, error)) {
        ++failures;
        ADD_FAILURE() << error;
      }
    }
    // Counted down even when writes failed, so the reading loop below always comes to an end.
    --writersLeft;
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  while (writersLeft > 0) {
    const std::string seen = read(path);
    if (seen == "<unreadable>") continue; // not written yet
    // The size is compared first, so seen[0] is looked at only when the text has its full length.
    if (seen.size() != kSize || seen.find_first_not_of(seen[0]) != std::string::npos) ++torn;
  }
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  const std::string last = read(path);
  EXPECT_TRUE(last == std::string(kSize, 'a') || last == std::string(kSize, 'b'));
  EXPECT_EQ(entries(), 1u) << "no temporary file stays behind";
}

TEST_F(AtomicFileTest, KeepsTheReplacedFilesPermissions) {
  const fs::path path = m_folder / "options.ini";
  std::string error;
  ASSERT_TRUE(writeFileAtomic(path, "old", error)) << error;
  // chmod is not filtered by the umask, so the old file has exactly this mode before it is
  // replaced.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(writeFileAtomic(path, "new", error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(read(path), "new");
}

TEST_F(AtomicFileTest, UncommittedFileLeavesTheOldOneAndNoTemporary) {
  const fs::path path = m_folder / "save.dat";
  std::string error;
  ASSERT_TRUE(writeFileAtomic(path, "old", error)) << error;
  {
    // The file is never committed; leaving this block destroys it, which has to remove the
    // temporary file.
    AtomicFile file;
    ASSERT_TRUE(file.open(path, error)) << error;
    ASSERT_TRUE(file.append("half of the new", error)) << error;
    // A rename replaces a file in one step only within one file system, so the temporary file must
    // sit in the target's folder.
    EXPECT_EQ(file.temporaryPath().parent_path(), m_folder);
    EXPECT_EQ(read(path), "old");
  }
  EXPECT_EQ(read(path), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, WritesIntoAMissingFolder) {
  const fs::path path = m_folder / "a" / "b" / "file.txt";
  std::string error;
  ASSERT_TRUE(writeFileAtomic(path, "x", error)) << error;
  EXPECT_EQ(read(path), "x");
}

// A recording in progress never touches the file it will replace: a crash
// keeps the old recording, and the new frames wait in the temporary file.
TEST_F(AtomicFileTest, RecordingReplacesAnOldOneOnlyWhenClosed) {
  const fs::path path = m_folder / "run.replay";
  // The old recording has one frame and the new one gets three, so the two cannot be confused.
  const std::string old = formatReplayHeader("vorla", "0.1.0", 1) + "0 clock 0\n";
  std::string error;
  ASSERT_TRUE(writeFileAtomic(path, old, error)) << error;

  ReplayWriter writer;
  ASSERT_TRUE(writer.open(path.string(), "vorla", "0.1.0", 7, error)) << error;
  for (uint64_t frame = 0; frame < 3; ++frame) writer.write({frame, frame * 16.0, {}});
  EXPECT_EQ(read(path), old);
  // Parsing before close shows that frames reach the temporary file as they are written.
  const Replay sofar = parseReplay(read(writer.temporaryPath()), "partial");
  EXPECT_EQ(sofar.frames.size(), 3u);

  ASSERT_TRUE(writer.close(error)) << error;
  const Replay written = parseReplay(read(path), path.string());
  EXPECT_EQ(written.seed, 7u);
  EXPECT_EQ(written.frames.size(), 3u);
  EXPECT_EQ(entries(), 1u);
}

} // namespace
} // namespace platform
