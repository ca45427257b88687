#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nibbla/shell/device_dialog.h"
#include "nibbla/shell/context_menu.h"
#include "nibbla/shell/imgui_layer.h"
#include "nibbla/shell/device_list.h"
#include "nibbla/shell/frame_timer.h"
#include "nibbla/shell/shell_errors.h"
#include "nibbla/shell/shell_messages.h"
#include "platform/common/session.h"
#include "platform/nibbla/device.h"
#include "platform/nibbla/direct3d.h"

namespace nibbla {

// Status of the shell's operations: negative is failure (a failure code
// read as a signed number), 0 success.
using Status = int32_t;
inline constexpr Status kOk = 0;
inline Status failed(uint32_t code) { return static_cast<Status>(code); }

// Back-buffer and depth settings the device is created and reset with.
struct PresentParameters {
  int width = 0, height = 0;
  nibbla_platform::Format format = nibbla_platform::Format::Unknown;
  int multiSample = 0;
  bool windowed = false;
  bool autoDepthStencil = false;
  nibbla_platform::Format depthFormat = nibbla_platform::Format::Unknown;
};

// The application shell: owns the device, chooses adapter, device and mode,
// runs the frame loop over the session, keeps the frame timer and reports
// its fixed errors. The game derives from it and fills the hooks (initOnce
// through shutdownOnce, and handleMessage); the session supplies window,
// clock and input.
//
// Frame loop: every pass gathers the frame's input from the session, turns
// it into shell messages (window events, accelerators, input) for
// handleMessage, runs renderStep while active and ready, then ends the
// session frame (screenshot, swap, pacing). A close message shuts the
// device down and ends the loop after the frame.
class AppShell {
public:
  AppShell(platform::Session& session, std::unique_ptr<nibbla_platform::Direct3D> d3d);
  virtual ~AppShell();
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  // Windowed or desktop full screen, as the shell's state says.
  virtual Status applyWindowStyle();
  // Whether the game can run on a device with these caps; a refused one is
  // left out of the device list.
  virtual Status acceptDevice(const nibbla_platform::DeviceCaps& caps, uint32_t behaviour,
                              nibbla_platform::Format format);
  // Once, before the first device: what needs no device.
  virtual Status initOnce() { return kOk; }
  // For each new device, then restoreDeviceResources.
  virtual Status createDeviceResources() { return kOk; }
  // After each device creation and reset: what a reset loses.
  virtual Status restoreDeviceResources() { return kOk; }
  // Once per frame: the game moves on, then draws.
  virtual Status updateFrame() { return kOk; }
  virtual Status drawFrame() { return kOk; }
  // Before a reset or the end of a device: what a reset loses.
  virtual Status releaseVolatileResources() { return kOk; }
  // When a device goes, after releaseVolatileResources.
  virtual Status destroyDeviceResources() { return kOk; }
  // Once, after the last device is gone.
  virtual Status shutdownOnce() { return kOk; }
  // Device list, initOnce and the first device; a failure is reported.
  virtual Status createApp();
  // The frame loop; returns the exit code.
  virtual int runLoop();
  virtual int64_t handleMessage(const ShellMessage& message);
  // Stops and restarts the frame timer around menus and dialogs.
  virtual void setPaused(bool pause);

  Status buildDeviceList();
  Status initDevice3D();
  Status resetDevice3D();
  Status toggleFullScreen();
  Status forceWindowed();
  // Opens the "Select Device" dialog. It runs inside the frame loop (its
  // input comes from the session like any frame's, so recordings replay
  // it); the choice is applied when it closes.
  Status chooseDevice();
  // The dialog or the context menu is up (drawn in the window; the game's
  // frames stop meanwhile).
  bool overlayOpen() const { return m_overlay != nullptr; }
  Status renderStep();
  void shutdownDevice3D();
  uint32_t showShellError(uint32_t code, ErrorKind kind);

  // How errors reach the player: SDL message boxes, or standard error
  // when there is no window. Tests replace it to read the messages.
  using MessageSink = std::function<void(const std::string& caption, const std::string& text, ErrorKind kind)>;
  void setMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }
  // Runs the "Select Device" dialog at once and says whether OK was
  // pressed, instead of showing it in the window. Tests script it.
  using DialogRunner = std::function<bool(DeviceDialog& dialog)>;
  void setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }

  nibbla_platform::Device* device() { return m_device.get(); }
  platform::Session& session() { return m_session; }
  FrameTimer& timer() { return m_timer; }
  const std::vector<AdapterRecord>& adapters() const { return m_adapters; }
  int currentAdapter() const { return m_currentAdapter; }
  const DeviceRecord* currentDevice() const;
  const ModeRecord* currentMode() const;
  const PresentParameters& presentParameters() const { return m_present; }
  bool windowed() const { return m_windowed; }
  bool active() const { return m_active; }
  bool ready() const { return m_ready; }
  bool frameMoving() const { return m_frameMoving; }
  bool singleStep() const { return m_singleStep; }
  int pauseCount() const { return m_pauseCount; }
  bool quitRequested() const { return m_quit; }
  float appTime() const { return m_appTime; }
  float elapsedTime() const { return m_elapsedTime; }
  float framesPerSecond() const { return m_framesPerSecond; }
  const std::string& deviceStats() const { return m_deviceStats; }
  const std::string& frameStats() const { return m_frameStats; }
  int backBufferWidth() const { return m_present.width; }
  int backBufferHeight() const { return m_present.height; }

protected:
  std::string m_windowTitle = "D3D8 Application";
  bool m_useDepthBuffer = false;
  int m_minDepthBits = 16;
  int m_minStencilBits = 0;
  int m_creationWidth = 400, m_creationHeight = 300;
  bool m_showCursorWhenFullscreen = false;

private:
  void buildPresentParameters();
  void releaseDevice();
  Status finishChooseDevice(bool ok);
  void runOverlayFrame(const std::vector<platform::InputEvent>& events);
  void closeOverlay();
  void showMessage(const std::string& caption, const std::string& text, ErrorKind kind);

  platform::Session& m_session;
  std::unique_ptr<nibbla_platform::Direct3D> m_d3d;
  std::vector<AdapterRecord> m_adapters;
  int m_currentAdapter = 0;
  bool m_windowed = false;
  bool m_active = false;
  bool m_ready = false;
  bool m_frameMoving = true;
  bool m_singleStep = false;
  PresentParameters m_present;
  std::unique_ptr<nibbla_platform::Device> m_device;
  uint32_t m_creationBehaviour = 0;
  int m_windowWidth = 0, m_windowHeight = 0; // client size when windowed
  float m_appTime = 0, m_elapsedTime = 0, m_framesPerSecond = 0;
  std::string m_deviceStats, m_frameStats;
  FrameTimer m_timer;
  int m_pauseCount = 0;
  double m_lastStatsTime = 0;
  int m_framesSinceStats = 0;
  bool m_quit = false;
  int m_exitCode = 0;
  MessageSink m_messageSink;
  DialogRunner m_dialogRunner;
  std::unique_ptr<DeviceDialog> m_dialog;
  std::unique_ptr<ImGuiLayer> m_overlay;
  std::optional<ContextMenu> m_contextMenu;
  int m_cursorX = 0, m_cursorY = 0; // last mouse position in back-buffer pixels
};

} // namespace nibbla
