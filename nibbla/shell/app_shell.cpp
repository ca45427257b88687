/*
 * Keeps one device alive between the list of adapters and the game's hooks. The current choice is
 * a chain of indices, from m_currentAdapter to currentDevice to currentMode, from which
 * buildPresentParameters() fills m_present and initDevice3D() makes the device. A new size or a
 * switch of full screen goes through resetDevice3D(), a new device through a full release and
 * initDevice3D(). Frames are drawn only while m_active and m_ready are both set, so the paths that
 * change the device clear m_ready or run paused. With a window, an error marked MustExit sends
 * Close, which shuts the device down and stops runLoop().
 */
#include "nibbla/shell/app_shell.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>

#include "nibbla/shell/device_dialog_view.h"

namespace nibbla {

using namespace nibbla_platform;

namespace {

// Failure of device creation itself (no device of that kind).
constexpr uint32_t kErrorDeviceNotAvailable = 0x8876086A;
constexpr size_t kDeviceStatsCapacity = 90;
constexpr size_t kFrameStatsCapacity = 40;

// Keeps at most capacity - 1 characters: with a capacity of 40, a text of 39 stays whole and a
// longer one is cut to 39. The capacity must be at least 1, as 0 - 1 would wrap around.
std::string cut(std::string text, size_t capacity) {
  if (text.size() >= capacity) text.resize(capacity - 1);
  return text;
}

// Only the software case reads the same on both kinds of device. A value not listed adds nothing
// to the text.
std::string behaviourSuffix(uint32_t behaviour, bool hal) {
  switch (behaviour) {
  case Behaviour::PureHardware: return hal ? " (pure hw vp)" : " (simulated pure hw vp)";
  case Behaviour::Hardware: return hal ? " (hw vp)" : " (simulated hw vp)";
  case Behaviour::Mixed: return hal ? " (mixed vp)" : " (simulated mixed vp)";
  case Behaviour::Software: return " (sw vp)";
  default: return "";
  }
}

} // namespace

// The session is held by reference and must outlive the shell; the timer runs on the session's
// clock.
AppShell::AppShell(platform::Session& session, std::unique_ptr<Direct3D> d3d)
    : m_session(session), m_d3d(std::move(d3d)), m_timer(session.clock()) {}

AppShell::~AppShell() = default;

// Null when either index is out of range, as with an empty adapter list. The pointer goes into
// m_adapters and is no longer valid once buildDeviceList() replaces that list.
const DeviceRecord* AppShell::currentDevice() const {
  if (m_currentAdapter < 0 || m_currentAdapter >= static_cast<int>(m_adapters.size())) return nullptr;
  const AdapterRecord& adapter = m_adapters[m_currentAdapter];
  if (adapter.currentDevice < 0 || adapter.currentDevice >= static_cast<int>(adapter.devices.size())) return nullptr;
  return &adapter.devices[adapter.currentDevice];
}

const ModeRecord* AppShell::currentMode() const {
  const DeviceRecord* device = currentDevice();
  if (!device || device->currentMode < 0 || device->currentMode >= static_cast<int>(device->modes.size()))
    return nullptr;
  return &device->modes[device->currentMode];
}

Status AppShell::applyWindowStyle() {
  // A desktop window, or the desktop-sized borderless full screen onto which
  // the picture is scaled.
  if (platform::GameWindow* window = m_session.window())
    SDL_SetWindowFullscreen(window->sdlWindow(), m_windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  return kOk;
}

Status AppShell::acceptDevice(const DeviceCaps&, uint32_t, Format) { return kOk; }

Status AppShell::buildDeviceList() {
  DeviceRequirements requirements;
  requirements.useDepthBuffer = m_useDepthBuffer;
  requirements.minDepthBits = m_minDepthBits;
  requirements.minStencilBits = m_minStencilBits;
  // The call is virtual, so a derived class's refusal filters the list; a status of 0 or more
  // accepts the device.
  requirements.accept = [this](const DeviceCaps& caps, uint32_t behaviour, Format format) {
    return acceptDevice(caps, behaviour, format) >= 0;
  };
  DeviceListResult result = nibbla::buildDeviceList(*m_d3d, requirements);
  // The members are assigned only after this test, so a failed listing leaves the earlier adapters
  // and choice in place.
  if (result.failure) return failed(result.failure);
  m_adapters = std::move(result.adapters);
  m_currentAdapter = result.currentAdapter;
  m_windowed = result.windowed;
  if (result.warning) showShellError(result.warning, ErrorKind::SwitchedToReference);
  return kOk;
}

Status AppShell::createApp() {
  // showShellError() hands its code back, so a failure is reported and returned in one statement.
  // Codes with the top bit set, such as 0x8876086A, turn negative as a Status, which is what the
  // tests for less than 0 look for.
  if (!m_d3d) return static_cast<Status>(showShellError(kErrorNoDirect3D, ErrorKind::Warning));
  if (const Status s = buildDeviceList(); s < 0) {
    m_d3d.reset();
    return static_cast<Status>(showShellError(static_cast<uint32_t>(s), ErrorKind::MustExit));
  }
  // The session made the window at the game's logical size; that is the
  // client size a windowed device renders at.
  m_windowWidth = m_session.config().logicalWidth;
  m_windowHeight = m_session.config().logicalHeight;
  if (platform::GameWindow* window = m_session.window()) {
    SDL_SetWindowTitle(window->sdlWindow(), m_windowTitle.c_str());
    // This comes before initOnce(), so an overriding handleMessage() must cope with being called
    // that early.
    handleMessage({MessageType::GetMinMaxInfo, 0, {}});
  }
  // initOnce() goes first because initDevice3D() calls the device hooks, which may need what it
  // set up. A call through a member pointer is still virtual, so the derived class's initOnce()
  // runs.
  for (auto step : {&AppShell::initOnce, &AppShell::initDevice3D}) {
    if (const Status s = (this->*step)(); s < 0) {
      m_d3d.reset();
      return static_cast<Status>(showShellError(static_cast<uint32_t>(s), ErrorKind::MustExit));
    }
  }
  m_timer.command(TimerCommand::Start);
  m_ready = true;
  return kOk;
}

// In a window the picture takes the client size and the desktop's format, in full screen the size
// and format of the chosen mode. Without a current device or mode, m_present keeps its old values.
// The windowed flag comes from the device record, so code that flips m_windowed must update the
// record too.
void AppShell::buildPresentParameters() {
  const DeviceRecord* device = currentDevice();
  const ModeRecord* mode = currentMode();
  if (!device || !mode) return;
  if (m_windowed) {
    m_present.width = m_windowWidth;
    m_present.height = m_windowHeight;
    m_present.format = m_adapters[m_currentAdapter].desktop.format;
  } else {
    m_present.width = mode->width;
    m_present.height = mode->height;
    m_present.format = mode->format;
  }
  m_present.multiSample = device->multiSample;
  m_present.windowed = device->windowed;
  m_present.autoDepthStencil = m_useDepthBuffer;
  m_present.depthFormat = mode->depthFormat;
}

Status AppShell::initDevice3D() {
  const DeviceRecord* device = currentDevice();
  const ModeRecord* mode = currentMode();
  if (!device || !mode) return failed(kErrorNoCompatibleDevices);
  applyWindowStyle();
  buildPresentParameters();

  // Stands until a later step replaces it, so a refused createDevice() is reported with this code.
  Status status = failed(kErrorDeviceNotAvailable);
  if (m_d3d->createDevice(m_currentAdapter, device->type)) {
    m_device = std::make_unique<Device>(m_session.drawing());
    m_device->setBackBufferSize(m_present.width, m_present.height);
    m_session.setLogicalSize(m_present.width, m_present.height);
    m_creationBehaviour = mode->behaviour;
    const bool hal = device->type == DeviceType::Hal;
    std::string stats = device->description + behaviourSuffix(m_creationBehaviour, hal);
    if (hal) stats += ": " + m_adapters[m_currentAdapter].identifier.description;
    m_deviceStats = cut(stats, kDeviceStatsCapacity);
    if (!m_windowed && m_showCursorWhenFullscreen) SDL_ShowCursor(SDL_ENABLE);
    status = createDeviceResources();
    if (status >= 0) status = restoreDeviceResources();
    if (status >= 0) {
      m_active = true;
      return kOk;
    }
    // The hooks run here even when createDeviceResources() failed halfway, so they must cope with
    // resources that were never made.
    releaseVolatileResources();
    destroyDeviceResources();
    releaseDevice();
  }

  // Only a hardware device falls back. The second try uses a reference device, which fails this
  // test, so the recursion goes one level deep at most.
  if (device->type == DeviceType::Hal && !m_adapters.empty()) {
    // Fall back to the reference device of the first adapter.
    showShellError(static_cast<uint32_t>(status), ErrorKind::SwitchedToReference);
    m_currentAdapter = 0;
    AdapterRecord& first = m_adapters[0];
    for (size_t d = 0; d < first.devices.size(); ++d) {
      if (first.devices[d].type != DeviceType::Ref) continue;
      first.currentDevice = static_cast<int>(d);
      m_windowed = first.devices[d].windowed;
      return initDevice3D();
    }
  }
  return status;
}

void AppShell::releaseDevice() { m_device.reset(); }

// The device object stays: only its size changes, with the volatile resources released before and
// restored after. m_present must already hold the new size. toggleFullScreen() and the
// ExitSizeMove case clear m_ready before the call and set it again after a success.
Status AppShell::resetDevice3D() {
  releaseVolatileResources();
  if (!m_device) return failed(kErrorResetFailed);
  m_device->setBackBufferSize(m_present.width, m_present.height);
  m_session.setLogicalSize(m_present.width, m_present.height);
  if (!m_windowed && m_showCursorWhenFullscreen) SDL_ShowCursor(SDL_ENABLE);
  if (const Status s = restoreDeviceResources(); s < 0) return s;
  if (!m_frameMoving) {
    // Time is stopped: let exactly one frame update after the reset.
    m_singleStep = true;
    m_timer.command(TimerCommand::Start);
    m_timer.command(TimerCommand::Stop);
  }
  return kOk;
}

Status AppShell::toggleFullScreen() {
  // Both indices are used unchecked, so a device must have been chosen before this is called.
  AdapterRecord& adapter = m_adapters[m_currentAdapter];
  DeviceRecord& device = adapter.devices[adapter.currentDevice];
  // Leaving full screen on a device that can't draw in a window takes another device, which
  // forceWindowed() looks for.
  if (!m_windowed && !device.canDoWindowed) return forceWindowed();
  m_ready = false;
  m_windowed = !m_windowed;
  device.windowed = m_windowed;
  applyWindowStyle();
  buildPresentParameters();
  // m_windowed already holds the new state here. A failed switch to a window gets another try with
  // a new device; a failed switch to full screen goes back to the caller with m_ready still false.
  if (resetDevice3D() < 0) {
    if (m_windowed) return forceWindowed();
    return failed(kErrorResetFailed);
  }
  m_ready = true;
  return kOk;
}

Status AppShell::forceWindowed() {
  int adapterIndex = m_currentAdapter, deviceIndex = m_adapters[m_currentAdapter].currentDevice;
  if (!m_adapters[adapterIndex].devices[deviceIndex].canDoWindowed) {
    adapterIndex = -1;
    // The break leaves only the inner loop, and the test of adapterIndex ends the outer one, so
    // the first match in list order wins. If adapter 0 has no fitting device and adapter 1 has its
    // first at index 2, the result is adapter 1, device 2.
    for (size_t a = 0; a < m_adapters.size() && adapterIndex < 0; ++a)
      for (size_t d = 0; d < m_adapters[a].devices.size(); ++d)
        if (m_adapters[a].devices[d].canDoWindowed) {
          adapterIndex = static_cast<int>(a);
          deviceIndex = static_cast<int>(d);
          break;
        }
    if (adapterIndex < 0) return failed(kErrorNoWindowableDevice);
  }
  m_currentAdapter = adapterIndex;
  m_adapters[adapterIndex].currentDevice = deviceIndex;
  m_adapters[adapterIndex].devices[deviceIndex].windowed = true;
  m_windowed = true;
  m_ready = false;
  // A reset would not be enough, since the search may have moved to another device.
  releaseVolatileResources();
  destroyDeviceResources();
  releaseDevice();
  if (const Status s = initDevice3D(); s < 0) {
    showShellError(static_cast<uint32_t>(s), ErrorKind::MustExit);
    return s;
  }
  m_ready = true;
  return kOk;
}

// A runner that was set replaces the window dialog entirely. With no window or device to draw on,
// the answer is false, which chooseDevice() takes as no choice made.
bool AppShell::runDeviceDialog(DeviceDialog& dialog) {
  if (m_dialogRunner) return m_dialogRunner(dialog);
  if (!m_session.window() || !m_device) return false;
  const DialogOutcome outcome = runDeviceDialogWindow(m_session, *m_device, dialog);
  if (outcome == DialogOutcome::Close) m_quit = true; // closing the window while the dialog is up ends the program
  return outcome == DialogOutcome::Ok;
}

Status AppShell::chooseDevice() {
  // The dialog is shown in a window, so full screen is left first. Cancelling it does not go back
  // to full screen.
  if (!m_windowed && toggleFullScreen() < 0) {
    showShellError(kErrorResetFailed, ErrorKind::MustExit);
    return failed(kErrorResetFailed);
  }
  DeviceDialog dialog(m_adapters, m_currentAdapter, m_windowed, *m_d3d);
  // False stands for a cancelled dialog as well as a closed window, and m_quit tells them apart.
  // The negative status keeps the ChangeDevice command from resuming a shell that is ending.
  if (!runDeviceDialog(dialog)) return m_quit ? failed(kErrorResetFailed) : kOk;
  if (!dialog.apply(m_adapters, m_currentAdapter, m_windowed)) return kOk;
  releaseVolatileResources();
  destroyDeviceResources();
  releaseDevice();
  if (const Status s = initDevice3D(); s < 0) {
    showShellError(static_cast<uint32_t>(s), ErrorKind::MustExit);
    return s;
  }
  if (!m_frameMoving) {
    m_singleStep = true;
    m_timer.command(TimerCommand::Start);
    m_timer.command(TimerCommand::Stop);
  }
  return kOk;
}

Status AppShell::renderStep() {
  if (!m_device) return failed(kErrorResetFailed);
  const float appTime = m_timer.command(TimerCommand::ApplicationTime);
  const float elapsed = m_timer.command(TimerCommand::ElapsedTime);
  // No time has passed since the last frame, so there is nothing to update or draw, and this still
  // counts as success. While time is stopped the test doesn't apply and the picture is drawn
  // again.
  if (m_frameMoving && elapsed == 0) return kOk;
  // While time is stopped and no step is due, m_appTime and m_elapsedTime keep the values of the
  // last update.
  if (m_frameMoving || m_singleStep) {
    m_appTime = appTime;
    m_elapsedTime = elapsed;
    if (const Status s = updateFrame(); s < 0) return s;
    m_singleStep = false;
  }
  if (platform::GameWindow* window = m_session.window()) m_device->setTarget(window->viewport());
  if (const Status s = drawFrame(); s < 0) return s;

  ++m_framesSinceStats;
  const double now = m_timer.command(TimerCommand::AbsoluteTime);
  // The rate is an average over a little more than a second: 61 frames in 1.02 seconds give 59.80
  // fps. The text stays the same between two such moments.
  if (now - m_lastStatsTime > 1.0) {
    m_framesPerSecond = static_cast<float>(m_framesSinceStats / (now - m_lastStatsTime));
    m_lastStatsTime = now;
    m_framesSinceStats = 0;
    const Format desktop = m_adapters[m_currentAdapter].desktop.format;
    char text[64];
    std::snprintf(text, sizeof text, "%.02f fps (%dx%dx%d)", m_framesPerSecond, m_present.width, m_present.height,
                  desktop == Format::X8R8G8B8 ? 32 : 16);
    std::string stats = text;
    if (m_useDepthBuffer && currentMode()) stats += depthFormatSuffix(currentMode()->depthFormat);
    m_frameStats = cut(stats, kFrameStatsCapacity);
  }
  m_device->present();
  return kOk;
}

// Pauses nest: after two pauses and one resume the count is 1 and the shell is still not ready.
// Only the first pause stops the timer, and it starts again only with the count back at 0. While
// m_frameMoving is false the timer is left alone, so a game stopped by GoStop stays stopped when a
// menu closes.
void AppShell::setPaused(bool pause) {
  m_pauseCount += pause ? 1 : -1;
  if (m_pauseCount < 0) m_pauseCount = 0; // a resume without a pause changes nothing
  m_ready = m_pauseCount == 0;
  if (pause && m_pauseCount == 1 && m_frameMoving) m_timer.command(TimerCommand::Stop);
  if (!pause && m_pauseCount == 0 && m_frameMoving) m_timer.command(TimerCommand::Start);
}

// The release hooks run only if there is a device, but shutdownOnce() runs in either case, so it
// must not count on one having been made.
void AppShell::shutdownDevice3D() {
  m_active = false;
  m_ready = false;
  if (m_device) {
    releaseVolatileResources();
    destroyDeviceResources();
    releaseDevice();
    m_d3d.reset();
  }
  shutdownOnce();
}

int64_t AppShell::handleMessage(const ShellMessage& message) {
  platform::GameWindow* window = m_session.window();
  switch (message.type) {
  case MessageType::Paint:
    // Covers the time when runLoop() draws no frames, such as a pause: the last picture is
    // presented again.
    if (m_device && !m_ready && m_windowed) m_device->present();
    break;
  // A minimised or hidden window halts renderStep() through m_active, until a size message of
  // another kind sets it again.
  case MessageType::Size: m_active = message.param != kSizeMinimized && message.param != kSizeMaxHide; break;
  case MessageType::SetCursor:
    if (!m_windowed && m_active && m_ready) {
      SDL_ShowCursor(m_showCursorWhenFullscreen ? SDL_ENABLE : SDL_DISABLE);
      return 1;
    }
    break;
  case MessageType::GetMinMaxInfo:
    if (window) SDL_SetWindowMinimumSize(window->sdlWindow(), 100, 100);
    break;
  case MessageType::EnterSizeMove:
    // Without this, the time spent dragging the window would count as game time.
    if (m_frameMoving) m_timer.command(TimerCommand::Stop);
    break;
  case MessageType::ExitSizeMove:
    if (m_frameMoving) m_timer.command(TimerCommand::Start);
    if (m_active && m_windowed && window) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window->sdlWindow(), &w, &h);
      // A mere move leaves the size as it was and needs no reset, and a size of zero is never
      // passed on to the device.
      if (w > 0 && h > 0 && (w != m_windowWidth || h != m_windowHeight)) {
        m_ready = false;
        m_windowWidth = m_present.width = w;
        m_windowHeight = m_present.height = h;
        if (resetDevice3D() < 0) {
          showShellError(kErrorResetFailed, ErrorKind::MustExit);
          return 0;
        }
        m_ready = true;
      }
    }
    break;
  case MessageType::MouseMove: break; // the game draws its own cursor; there is no device cursor to move
  case MessageType::EnterMenuLoop: setPaused(true); break;
  case MessageType::ExitMenuLoop: setPaused(false); break;
  case MessageType::PowerBroadcast:
    if (message.param == 0 || message.param == 7) return 1;
    break;
  case MessageType::SysCommand:
    if (!m_windowed && (message.param == SysCommand::Size || message.param == SysCommand::Move ||
                        message.param == SysCommand::Maximize || message.param == SysCommand::KeyMenu ||
                        message.param == SysCommand::MonitorPower))
      return 1;
    break;
  case MessageType::NcHitTest:
    if (!m_windowed) return 1;
    break;
  case MessageType::ContextMenu: break; // no menus: the commands are keys
  case MessageType::Close:
    shutdownDevice3D();
    m_quit = true;
    m_exitCode = 0;
    return 0;
  case MessageType::Command:
    switch (message.param) {
    case Command::ChangeDevice:
      // While paused or minimised the command is dropped. A failed choice leaves the shell paused,
      // because resuming would set m_ready without a working device.
      if (m_active && m_ready) {
        setPaused(true);
        if (chooseDevice() >= 0) setPaused(false);
      }
      return 0;
    case Command::ToggleFullScreen:
      if (m_active && m_ready && toggleFullScreen() < 0) showShellError(kErrorResetFailed, ErrorKind::MustExit);
      return 0;
    case Command::GoStop:
      m_frameMoving = !m_frameMoving;
      m_timer.command(m_frameMoving ? TimerCommand::Start : TimerCommand::Stop);
      break;
    case Command::SingleStep:
      // A running game is stopped, while a stopped one has its timer moved on. Either way
      // m_singleStep makes the next renderStep() update once although m_frameMoving is false.
      m_timer.command(m_frameMoving ? TimerCommand::Stop : TimerCommand::Advance);
      m_frameMoving = false;
      m_singleStep = true;
      break;
    case Command::Exit:
      // The test keeps a second Exit from running the shutdown again.
      if (!m_quit) handleMessage({MessageType::Close, 0, {}});
      return 0;
    default: break;
    }
    break;
  case MessageType::Input: break;
  }
  return 0;
}

int AppShell::runLoop() {
  while (!m_quit) {
    const std::vector<platform::InputEvent> events = m_session.beginFrame();
    for (const platform::InputEvent& event : events)
      for (const ShellMessage& message : messagesFor(event)) {
        // Once a message has closed the shell, the rest of the frame's input is dropped.
        if (m_quit) break;
        handleMessage(message);
      }
    // m_quit is tested again because a message above may have released the device. A frame that
    // fails ends the program by the same path as closing the window.
    if (!m_quit && m_active && m_ready && renderStep() < 0) handleMessage({MessageType::Close, 0, {}});
    m_session.endFrame(m_quit);
    // The end of a scripted run (--frames, a replay) closes the window.
    if (m_session.finished() && !m_quit) handleMessage({MessageType::Close, 0, {}});
  }
  return m_exitCode;
}

void AppShell::showMessage(const std::string& caption, const std::string& text, ErrorKind kind) {
  if (m_messageSink) {
    m_messageSink(caption, text, kind);
    return;
  }
  platform::GameWindow* window = m_session.window();
  if (window && !m_session.options().headless) {
    const Uint32 flags = kind == ErrorKind::MustExit ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    // SDL returns 0 when the box was shown. Otherwise the text falls through to standard error, so
    // the message isn't lost.
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), window->sdlWindow()) == 0) return;
  }
  std::cerr << caption << ": " << text << "\n";
}

uint32_t AppShell::showShellError(uint32_t code, ErrorKind kind) {
  showMessage(m_windowTitle, shellErrorText(code, kind), kind);
  // Without a window no Close is sent, and the caller has the returned code to act on. With m_quit
  // already set, the shutdown isn't started a second time.
  if (kind == ErrorKind::MustExit && m_session.window() && !m_quit) handleMessage({MessageType::Close, 0, {}});
  return code;
}

} // namespace nibbla
