#pragma once
#include <optional>
#include <vector>

#include "nibbla/shell/device_dialog.h"
#include "platform/common/input_event.h"

namespace nibbla {

enum class DialogOutcome { Ok, Cancel };

// Builds one frame of the "Select Device" dialog inside an ImGuiLayer
// frame; Enter presses OK and Esc Cancel. Returns the outcome once there
// is one.
std::optional<DialogOutcome> drawDeviceDialog(DeviceDialog& dialog, const std::vector<platform::InputEvent>& events);

} // namespace nibbla
