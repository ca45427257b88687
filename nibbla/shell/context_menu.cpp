/*
 * Builds the pop-up menu anew in each frame and turns a click or key into a command number;
 * m_opened is the only state that changes between frames.
 */
#include "nibbla/shell/context_menu.h"

#include <SDL_keycode.h>
#include <imgui.h>

#include "nibbla/shell/imgui_layer.h"
#include "nibbla/shell/shell_messages.h"

namespace nibbla {

std::optional<uint32_t> ContextMenu::draw(const std::vector<platform::InputEvent>& events) {
  if (keyPressed(events, SDLK_ESCAPE)) return 0u;
  // The popup is opened once only: opened in each frame, it would come back right after a click
  // elsewhere had closed it.
  if (!m_opened) {
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(m_x), static_cast<float>(m_y)));
    ImGui::OpenPopup("Popup");
    m_opened = true;
  }
  if (!ImGui::BeginPopup("Popup")) return 0u; // closed by a click elsewhere
  std::optional<uint32_t> chosen;
  if (ImGui::MenuItem("Go/stop")) chosen = Command::GoStop;
  if (ImGui::MenuItem("Single step")) chosen = Command::SingleStep;
  ImGui::Separator();
  if (ImGui::MenuItem("Change device...")) chosen = Command::ChangeDevice;
  ImGui::Separator();
  if (ImGui::MenuItem("Exit")) chosen = Command::Exit;
  ImGui::EndPopup();
  return chosen;
}

} // namespace nibbla
