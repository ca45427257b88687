// The whole loop on a headless window, driven by a recording: F2 opens the
// device dialog (Esc cancels it), Alt+Enter goes full screen, Alt+X ends.
#include "nibbla/shell/app_shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fstream>

#include "tests/nibbla/shell/fake_direct3d.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

// The smallest shell that the loop can run: it counts the callbacks the tests care about, and each
// one reports success so that the loop goes on.
class CountingShell : public AppShell {
public:
  using AppShell::AppShell;
  Status restoreDeviceResources() override {
    ++restores;
    return kOk;
  }
  Status updateFrame() override {
    ++updates;
    return kOk;
  }
  Status drawFrame() override {
    device()->clear(nibbla_platform::ClearFlags::Target, 0xFF204060);
    return kOk;
  }
  int restores = 0, updates = 0;
};

TEST(ShellLoop, RecordedKeysDriveTheDialogTheWindowModeAndTheExit) {
  const std::filesystem::path replay = test_support::makeTempFolder("shell_loop") / "keys.replay";
  // The temporary stream closes at the end of this statement, so the recording is complete on disk
  // before the session starts. Each line begins with its frame number; clock lines set the time in
  // milliseconds, and the key lines fall on frames 2, 4, 6 and 9.
  std::ofstream(replay) << "replay nibbla test seed 1\n"
                           "0 clock 0\n1 clock 16\n2 clock 33\n2 key F2 down\n3 clock 50\n4 clock 66\n"
                           "4 key Escape down\n5 clock 83\n6 clock 100\n6 key Return down alt\n7 clock 116\n"
                           "8 clock 133\n9 clock 150\n9 key X down alt\n10 clock 166\n11 clock 183\n";
  platform::CommonOptions options;
  options.headless = true;
  options.replayFile = replay.string();
  platform::Session session({"nibbla", "test", 1024, 768, 60}, options);
  ASSERT_FALSE(session.start());

  CountingShell shell(session, std::make_unique<test::FakeDirect3D>(std::vector{test::standardAdapter()}));
  std::vector<std::string> messages;
  // Set before createApp() so that messages from start-up are collected as well.
  shell.setMessageSink([&](const std::string&, const std::string& text, ErrorKind) { messages.push_back(text); });
  ASSERT_EQ(shell.createApp(), kOk);
  EXPECT_EQ(shell.runLoop(), 0);
  std::filesystem::remove(replay);

  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(shell.windowed()) << "Alt+Enter went full screen";
  // Full screen takes the device's current mode, entry 0 of the sorted list, which is 800 x 600
  // here; the session itself was opened at 1024 wide.
  EXPECT_EQ(shell.backBufferWidth(), 800);
  EXPECT_EQ(shell.restores, 2) << "start-up and the full-screen reset; the cancelled dialog changed nothing";
  EXPECT_EQ(shell.pauseCount(), 0) << "the dialog's pause was lifted";
  EXPECT_TRUE(shell.quitRequested());
  // The recording continues to frame 11, so stopping at 10 shows that the key ended the loop and
  // not the end of the input.
  EXPECT_EQ(session.frame(), 10u) << "Alt+X on frame 9 ended the run";
  // Frame 0 has no elapsed time and frames 2-4 belong to the dialog.
  EXPECT_EQ(shell.updates, 5);
}

TEST(ShellLoop, TheContextMenuPausesAndItsItemsSendTheirCommands) {
  const std::filesystem::path replay = test_support::makeTempFolder("shell_menu") / "menu.replay";
  // Right-click at (300, 200), then click the first item, Go/stop, just below.
  std::ofstream(replay) << "replay nibbla test seed 1\n"
                           "0 clock 0\n1 clock 16\n1 mouse 300 200 0 0\n2 clock 33\n2 button right down\n"
                           "3 clock 50\n3 button right up\n4 clock 66\n5 clock 83\n5 mouse 320 212 20 12\n"
                           "6 clock 100\n6 button left down\n7 clock 116\n7 button left up\n8 clock 133\n"
                           "9 clock 150\n";
  platform::CommonOptions options;
  options.headless = true;
  options.replayFile = replay.string();
  platform::Session session({"nibbla", "test", 1024, 768, 60}, options);
  ASSERT_FALSE(session.start());
  CountingShell shell(session, std::make_unique<test::FakeDirect3D>(std::vector{test::standardAdapter()}));
  ASSERT_EQ(shell.createApp(), kOk);

  // No exit key is recorded here; the loop ends with the recording and still returns 0.
  EXPECT_EQ(shell.runLoop(), 0);
  std::filesystem::remove(replay);
  // Pausing and frame movement are separate states: the menu's pause is lifted, yet time stays
  // stopped because the chosen command switched it off.
  EXPECT_FALSE(shell.frameMoving()) << "Go/stop was chosen";
  EXPECT_EQ(shell.pauseCount(), 0) << "leaving the menu resumed";
  // Frames 1 and 2 ran; the menu held frames 3-7 and Go/stop then stopped time.
  EXPECT_EQ(shell.updates, 2);
}

} // namespace
} // namespace nibbla
