/*
 * Wraps a Dear ImGui frame so that callers can build their windows inside it: beginFrame passes on
 * the mouse and back buffer size and opens the frame, endFrame renders it. Widgets belong between
 * the two calls. Keys are not passed to ImGui here; keyPressed looks them up in an event list
 * instead.
 */
#include "nibbla/shell/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_opengl2.h>

namespace nibbla {

ImGuiLayer::ImGuiLayer() {
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplOpenGL2_Init();
}

ImGuiLayer::~ImGuiLayer() {
  // The backend's state lives in the context, so it must shut down before the context goes.
  ImGui_ImplOpenGL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::beginFrame(const std::vector<platform::InputEvent>& events, int width, int height,
                            const platform::Rect& viewport) {
  ImGuiIO& io = ImGui::GetIO();
  for (const platform::InputEvent& e : events) {
    using Type = platform::InputEvent::Type;
    if (e.type == Type::Mouse) io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
    if (e.type == Type::Button && e.button >= 1 && e.button <= 3) io.MouseDown[e.button == 3 ? 1 : e.button - 1] = e.down;
  }
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(viewport.w / io.DisplaySize.x, viewport.h / io.DisplaySize.y);
  // ImGui needs a positive step; a constant one leaves its timing independent of the clock.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

bool keyPressed(const std::vector<platform::InputEvent>& events, int32_t key) {
  for (const platform::InputEvent& e : events)
    if (e.type == platform::InputEvent::Type::Key && e.down && e.key == key) return true;
  return false;
}

} // namespace nibbla
