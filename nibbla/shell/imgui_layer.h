#pragma once
#include <vector>

#include "platform/common/game_window.h"
#include "platform/common/input_event.h"

namespace nibbla {

// The shell's windows (device dialog, context menu) drawn with Dear ImGui
// over the back buffer. Owns the ImGui context and its GL2 renderer: make
// it while the window's GL context is current, drop it before the window.
class ImGuiLayer {
public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Starts a frame: the frame's mouse input, a `width` x `height` back
  // buffer shown at `viewport`.
  void beginFrame(const std::vector<platform::InputEvent>& events, int width, int height,
                  const platform::Rect& viewport);
  // Draws what the frame built.
  void endFrame();
};

// True when the events hold a press of `key` (an SDL keycode).
bool keyPressed(const std::vector<platform::InputEvent>& events, int32_t key);

} // namespace nibbla
