/*
 * Drives the application shell through start-up, pauses, device resets, messages and shutdown,
 * with a fake Direct3D in place of a real one. LoggingShell records the hooks as they run, counts
 * frame updates and collects the messages meant for the user. The fixture supplies a session that
 * draws nothing and can hand out a shell already started, with its log emptied, so a test sees
 * only what its own messages and frames cause. The order of the hooks is the main thing checked.
 * The last two tests need no shell: they cover the error texts and the translation of input
 * events.
 */
#include "nibbla/shell/app_shell.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/nibbla/shell/fake_direct3d.h"

namespace nibbla {
namespace {

using test::FakeAdapter;
using test::FakeDirect3D;
using test::standardAdapter;

// A shell whose hooks write their names into a log.
class LoggingShell : public AppShell {
public:
  LoggingShell(platform::Session& session, std::vector<FakeAdapter> adapters)
      : AppShell(session, std::make_unique<FakeDirect3D>(std::move(adapters))) {
    // Set before createApp chooses the device. The frame statistics further down show the
    // resulting depth format as D16.
    m_useDepthBuffer = true;
    // The sink keeps a pointer to this object, so a shell must stay where it was built. The tests
    // hold it as a local or behind a unique_ptr and do not move it.
    setMessageSink([this](const std::string& caption, const std::string& text, ErrorKind kind) {
      messages.push_back({caption, text, kind});
    });
  }
  Status initOnce() override { return log("initOnce"); }
  Status createDeviceResources() override { return log("create"); }
  Status restoreDeviceResources() override { return log("restore"); }
  // Counted and not logged, so that running frames does not disturb the exact comparisons of
  // `calls`.
  Status updateFrame() override {
    ++updates;
    return kOk;
  }
  Status releaseVolatileResources() override { return log("release"); }
  Status destroyDeviceResources() override { return log("destroy"); }
  Status shutdownOnce() override { return log("shutdownOnce"); }

  struct Message {
    std::string caption, text;
    ErrorKind kind;
  };
  std::vector<std::string> calls;
  std::vector<Message> messages;
  int updates = 0;

private:
  Status log(const char* name) {
    calls.push_back(name);
    return kOk;
  }
};

class AppShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::CommonOptions options;
    options.noDraw = true;
    session = std::make_unique<platform::Session>(platform::SessionConfig{"nibbla", "test", 1024, 768, 60}, options);
    ASSERT_FALSE(session->start());
  }
  std::unique_ptr<LoggingShell> started(std::vector<FakeAdapter> adapters = {standardAdapter()}) {
    auto shell = std::make_unique<LoggingShell>(*session, std::move(adapters));
    EXPECT_EQ(shell->createApp(), kOk);
    // Drops initOnce, create and restore from the log, so that tests compare only the hooks that
    // run after start-up.
    shell->calls.clear();
    return shell;
  }
  // One frame as the loop runs it.
  void frame(AppShell& shell) {
    session->beginFrame();
    shell.renderStep();
    session->endFrame();
  }

  // Shells refer to this session. A test's own shell is a local, so it is gone before the fixture
  // destroys the session.
  std::unique_ptr<platform::Session> session;
};

TEST_F(AppShellTest, StartUpCreatesTheDeviceAndRunsTheHooksInOrder) {
  LoggingShell shell(*session, {standardAdapter()});
  ASSERT_EQ(shell.createApp(), kOk);
  // Restore also runs at the first start, so resources made there need no second path for
  // start-up.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"initOnce", "create", "restore"}));
  EXPECT_TRUE(shell.ready());
  EXPECT_TRUE(shell.active());
  EXPECT_TRUE(shell.windowed());
  EXPECT_EQ(shell.deviceStats(), "HAL (hw vp): Fake adapter");
  EXPECT_EQ(shell.backBufferWidth(), 1024) << "windowed: the window's client size";
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(AppShellTest, AHardwareDeviceThatFailsFallsBackToTheReference) {
  FakeAdapter adapter = standardAdapter();
  adapter.halCreates = false;
  LoggingShell shell(*session, {adapter});
  // Start-up still succeeds. The failed hardware device shows only in the device text and in a
  // single message.
  ASSERT_EQ(shell.createApp(), kOk);
  EXPECT_EQ(shell.deviceStats(), "REF (sw vp)");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].kind, ErrorKind::SwitchedToReference);
  EXPECT_EQ(shell.messages[0].caption, "D3D8 Application");
  EXPECT_NE(shell.messages[0].text.find("Switching to the reference rasterizer"), std::string::npos);
}

TEST_F(AppShellTest, StartUpWithoutDevicesFailsWithTheExitWording) {
  FakeAdapter small;
  small.modes = {{640, 480, 60, nibbla_platform::Format::X8R8G8B8}};
  LoggingShell shell(*session, {small});
  // The error codes are unsigned values, so the status is cast to match before comparing.
  EXPECT_EQ(static_cast<uint32_t>(shell.createApp()), kErrorNoCompatibleDevices);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            "Could not find any compatible Direct3D\ndevices.\n\nThis sample will now exit.");
  EXPECT_TRUE(shell.calls.empty()) << "initOnce never ran";
}

TEST_F(AppShellTest, NestedPausesNeedAsManyResumes) {
  auto shell = started();
  // Pauses are counted: after two of them the first resume leaves one outstanding, and both the
  // shell and its timer wait for the second.
  shell->setPaused(true);
  shell->setPaused(true);
  EXPECT_FALSE(shell->ready());
  EXPECT_TRUE(shell->timer().stopped());
  shell->setPaused(false);
  EXPECT_FALSE(shell->ready());
  EXPECT_TRUE(shell->timer().stopped());
  shell->setPaused(false);
  EXPECT_TRUE(shell->ready());
  EXPECT_FALSE(shell->timer().stopped());
}

TEST_F(AppShellTest, StoppedTimeStillUpdatesExactlyOneFrameAfterAReset) {
  auto shell = started();
  frame(*shell);
  frame(*shell);
  const int before = shell->updates;
  // How many of the first frames update is left open, so the later checks compare with `before`
  // and not with a fixed number.
  EXPECT_GE(before, 1);
  shell->handleMessage({MessageType::Command, Command::GoStop, {}});
  EXPECT_FALSE(shell->frameMoving());
  frame(*shell);
  EXPECT_EQ(shell->updates, before) << "time stopped";
  ASSERT_EQ(shell->resetDevice3D(), kOk);
  // A reset keeps the device, so only the volatile resources are released and restored. Destroy
  // and create do not run.
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"release", "restore"}));
  frame(*shell);
  frame(*shell);
  // Two frames ran after the reset and only one updated: the reset grants a single update while
  // time stays stopped.
  EXPECT_EQ(shell->updates, before + 1);
}

TEST_F(AppShellTest, SingleStepStopsTimeAndUpdatesOnce) {
  auto shell = started();
  // One message does two things: it stops the time and grants one update. The first frame uses
  // that up and the second has none left.
  shell->handleMessage({MessageType::Command, Command::SingleStep, {}});
  EXPECT_FALSE(shell->frameMoving());
  EXPECT_TRUE(shell->timer().stopped());
  frame(*shell);
  frame(*shell);
  EXPECT_EQ(shell->updates, 1);
  // Time is already stopped here, so this only grants another update and does not start the clock
  // again.
  shell->handleMessage({MessageType::Command, Command::SingleStep, {}});
  frame(*shell);
  EXPECT_EQ(shell->updates, 2);
  EXPECT_NEAR(shell->elapsedTime(), 0.1f, 1e-4f) << "a stopped timer advances by a tenth";
}

TEST_F(AppShellTest, DeviceDialogOkWithoutAChangeKeepsTheDevice) {
  auto shell = started();
  // Returning true stands for OK. With nothing chosen, no hook may run.
  shell->setDialogRunner([](DeviceDialog&) { return true; });
  shell->handleMessage({MessageType::Command, Command::ChangeDevice, {}});
  EXPECT_TRUE(shell->calls.empty());
  // A pause left over from the dialog would show here as a count above 0.
  EXPECT_EQ(shell->pauseCount(), 0);
  EXPECT_TRUE(shell->ready());

  // Mode 1 of the standard adapter is 1024 x 768, as the sizes below confirm.
  shell->setDialogRunner([](DeviceDialog& dialog) {
    dialog.chooseWindowed(false);
    dialog.chooseMode(1);
    return true;
  });
  shell->handleMessage({MessageType::Command, Command::ChangeDevice, {}});
  // A device chosen in the dialog goes through the whole cycle, with destroy and create between
  // release and restore, while a toggle to full screen only resets.
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"release", "destroy", "create", "restore"}));
  EXPECT_FALSE(shell->windowed());
  EXPECT_EQ(shell->backBufferWidth(), 1024);
  EXPECT_EQ(shell->backBufferHeight(), 768);
}

TEST_F(AppShellTest, ToggleFullScreenUsesTheModeThenTheWindowSize) {
  auto shell = started();
  shell->handleMessage({MessageType::Command, Command::ToggleFullScreen, {}});
  EXPECT_FALSE(shell->windowed());
  EXPECT_EQ(shell->backBufferWidth(), 800) << "the default mode";
  shell->handleMessage({MessageType::Command, Command::ToggleFullScreen, {}});
  EXPECT_TRUE(shell->windowed());
  EXPECT_EQ(shell->backBufferWidth(), 1024);
  // Each switch costs one release and one restore, and the device itself is kept both ways.
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"release", "restore", "release", "restore"}));
  EXPECT_EQ(shell->handleMessage({MessageType::NcHitTest, 0, {}}), 0) << "windowed: default handling";
}

TEST_F(AppShellTest, FrameStatisticsChangeAtMostOncePerSecond) {
  auto shell = started();
  std::vector<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    frame(*shell);
    // Collects only changes: first the earliest text that is not empty, then each text that
    // differs from the one before. back() is reached only once `seen` has an entry.
    if (seen.empty() ? !shell->frameStats().empty() : seen.back() != shell->frameStats())
      seen.push_back(shell->frameStats());
  }
  // 200 frames at 60 per second span 3.3 seconds: at most three updates.
  ASSERT_FALSE(seen.empty());
  EXPECT_LE(seen.size(), 3u);
  // regex_match must match the whole text, so anything added to the statistics line, even at its
  // end, fails this check.
  EXPECT_TRUE(std::regex_match(seen.back(), std::regex(R"(\d+\.\d\d fps \(1024x768x32\) \(D16\))"))) << seen.back();
}

TEST_F(AppShellTest, CloseShutsDownAndEndsTheLoop) {
  auto shell = started();
  EXPECT_EQ(shell->handleMessage({MessageType::Close, 0, {}}), 0);
  // Shutdown undoes start-up in reverse: release answers restore, destroy answers create, and
  // shutdownOnce answers initOnce.
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"release", "destroy", "shutdownOnce"}));
  EXPECT_TRUE(shell->quitRequested());
  EXPECT_EQ(shell->device(), nullptr);
  // The device is already gone, so the loop must return at once without attempting a frame.
  EXPECT_EQ(shell->runLoop(), 0);
}

TEST_F(AppShellTest, MinimisingMakesTheShellInactive) {
  auto shell = started();
  shell->handleMessage({MessageType::Size, kSizeMinimized, {}});
  EXPECT_FALSE(shell->active());
  // Becoming active again needs only this message. No reset or other call comes between the two.
  shell->handleMessage({MessageType::Size, kSizeRestored, {}});
  EXPECT_TRUE(shell->active());
  EXPECT_EQ(shell->handleMessage({MessageType::PowerBroadcast, 0, {}}), 1);
  EXPECT_EQ(shell->handleMessage({MessageType::PowerBroadcast, 4, {}}), 0);
}

TEST(ShellErrorText, EveryCodeHasItsTextAndEveryKindItsTail) {
  struct Case {
    uint32_t code;
    const char* starts;
  };
  // The prefixes must be long enough to tell similar texts apart: two of them agree up to "render
  // into a window" and differ only after it. The last row is a code without a text of its own
  // here, which gets the generic one.
  const Case cases[] = {
      {kErrorNoDirect3D, "Could not initialize Direct3D. You may\n"},
      {kErrorNoCompatibleDevices, "Could not find any compatible Direct3D\ndevices."},
      {kErrorNoWindowableDevice, "This sample cannot run in a desktop\n"},
      {kErrorNoHardwareDevice, "No hardware-accelerated Direct3D devices\nwere found."},
      {kErrorNoCompatibleHardware, "This sample requires functionality that is\nnot available on your Direct3D "
                                   "hardware\naccelerator."},
      {kErrorHardwareCannotWindow, "Your Direct3D hardware accelerator cannot\nrender into a window.\n"},
      {kErrorHardwareCannotWindowDesktop, "Your Direct3D hardware accelerator cannot\nrender into a window with"},
      {kErrorHardwareLacksFunctionality, "This sample requires functionality that is\nnot available on your "
                                         "Direct3D hardware\naccelerator with the current desktop display\n"},
      {kErrorNonZeroRefCount, "A D3D object has a non-zero reference\n"},
      {kErrorMediaNotFound, "Could not load required media."},
      {kErrorResetFailed, "Could not reset the Direct3D device."},
      {kErrorOutOfMemory, "Not enough memory."},
      {kErrorOutOfVideoMemory, "Not enough video memory."},
      {0x80004005, "Generic application error. Enable\ndebug output for detailed information."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // text begins with the expected words.
    EXPECT_EQ(shellErrorText(c.code, ErrorKind::Warning).rfind(c.starts, 0), 0u);
  }
  // The kind adds its tail after a blank line. The same code is used twice, so only the tail can
  // differ.
  EXPECT_EQ(shellErrorText(kErrorMediaNotFound, ErrorKind::MustExit),
            "Could not load required media.\n\nThis sample will now exit.");
  EXPECT_EQ(shellErrorText(kErrorMediaNotFound, ErrorKind::SwitchedToReference),
            "Could not load required media.\n\nSwitching to the reference rasterizer,\na software device that "
            "implements the entire\nDirect3D feature set, but runs very slowly.");
}

TEST(ShellMessages, WindowEventsAndAcceleratorsBecomeMessages) {
  using platform::InputEvent;
  auto key = [](int32_t code, uint16_t modifiers) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = code;
    e.down = true;
    e.modifiers = modifiers;
    return e;
  };
  auto window = [](InputEvent::Window w) {
    InputEvent e;
    e.type = InputEvent::Type::Window;
    e.window = w;
    return e;
  };
  struct Case {
    const char* name;
    InputEvent event;
    MessageType first;
    uint32_t param;
  };
  // Enter and x appear with and without a modifier: with 0x0100 they are commands, and with 0 they
  // stay plain input. The Mouse row relies on a default InputEvent being a mouse movement.
  const Case cases[] = {
      {"CtrlO", key('o', 0x0040), MessageType::Command, Command::OpenFile},
      {"F1", key(0x4000003A, 0), MessageType::Command, Command::Help},
      {"F2", key(0x4000003B, 0), MessageType::Command, Command::ChangeDevice},
      {"AltEnter", key('\r', 0x0100), MessageType::Command, Command::ToggleFullScreen},
      {"AltX", key('x', 0x0100), MessageType::Command, Command::Exit},
      {"PlainEnterIsInput", key('\r', 0), MessageType::Input, 0},
      {"PlainXIsInput", key('x', 0), MessageType::Input, 0},
      {"Close", window(InputEvent::Window::Close), MessageType::Close, 0},
      {"Minimise", window(InputEvent::Window::Minimized), MessageType::Size, kSizeMinimized},
      {"Restore", window(InputEvent::Window::Restored), MessageType::Size, kSizeRestored},
      {"Mouse", InputEvent{}, MessageType::MouseMove, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto messages = messagesFor(c.event);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].type, c.first);
    EXPECT_EQ(messages[0].param, c.param);
    // A shortcut is used up by its command, so no input message follows it. Other events end with
    // an input message, so closing the window, for example, gives Close first and Input last.
    EXPECT_EQ(messages.back().type, c.first == MessageType::Command ? MessageType::Command : MessageType::Input);
  }
}

} // namespace
} // namespace nibbla
