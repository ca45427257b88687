#pragma once
#include <optional>
#include <vector>

#include "nibbla/shell/device_dialog.h"
#include "platform/common/game_window.h"
#include "platform/common/input_event.h"
#include "platform/common/session.h"
#include "platform/nibbla/device.h"

namespace nibbla {

enum class DialogOutcome { Ok, Cancel, Close };

// The "Select Device" dialog drawn with Dear ImGui over the back buffer.
// One instance owns the ImGui context and its GL2 renderer; make it while
// the window's GL context is current.
class DeviceDialogView {
public:
  DeviceDialogView();
  ~DeviceDialogView();
  DeviceDialogView(const DeviceDialogView&) = delete;
  DeviceDialogView& operator=(const DeviceDialogView&) = delete;

  // One frame: takes the frame's input (mouse, Enter = OK, Esc = Cancel,
  // window close), draws the dialog into the `width` x `height` back buffer
  // shown at `viewport`, and returns the outcome once there is one.
  std::optional<DialogOutcome> frame(DeviceDialog& dialog, const std::vector<platform::InputEvent>& events,
                                     int width, int height, const platform::Rect& viewport);
};

// Runs the dialog modally over session frames (so a recording replays it)
// until OK, Cancel or the window closes.
DialogOutcome runDeviceDialogWindow(platform::Session& session, nibbla_platform::Device& device, DeviceDialog& dialog);

} // namespace nibbla
