#include "nibbla/shell/device_dialog_view.h"

#include <SDL_keycode.h>
#include <imgui.h>

#include "nibbla/shell/imgui_layer.h"

namespace nibbla {
namespace {

// A combo box over `names`; returns the newly chosen index, or -1.
int combo(const char* label, const std::vector<std::string>& names, int selected) {
  int chosen = -1;
  const char* preview = selected >= 0 && selected < static_cast<int>(names.size()) ? names[selected].c_str() : "";
  if (ImGui::BeginCombo(label, preview)) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      if (ImGui::Selectable(names[i].c_str(), i == selected)) chosen = i;
    ImGui::EndCombo();
  }
  return chosen;
}

} // namespace

std::optional<DialogOutcome> drawDeviceDialog(DeviceDialog& dialog, const std::vector<platform::InputEvent>& events) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(380, 0), ImGuiCond_Always);
  ImGui::Begin("Select Device", nullptr,
               ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings);
  const DeviceDialog::Choice choice = dialog.choice();

  ImGui::TextUnformatted("Rendering device");
  if (const int i = combo("Adapter:", dialog.adapterNames(), choice.adapter); i >= 0) dialog.chooseAdapter(i);
  if (const int i = combo("Device:", dialog.deviceNames(), choice.device); i >= 0) dialog.chooseDevice(i);

  ImGui::Separator();
  ImGui::TextUnformatted("Rendering mode");
  ImGui::BeginDisabled(!dialog.windowedEnabled());
  if (ImGui::RadioButton("Use desktop window", dialog.choice().windowed)) dialog.chooseWindowed(true);
  ImGui::EndDisabled();
  if (ImGui::RadioButton("Fullscreen mode:", !dialog.choice().windowed)) dialog.chooseWindowed(false);
  ImGui::BeginDisabled(!dialog.modeListEnabled());
  if (const int i = combo("##modes", dialog.modeNames(), dialog.choice().mode); i >= 0) dialog.chooseMode(i);
  ImGui::EndDisabled();

  ImGui::Separator();
  ImGui::TextUnformatted("Multisample");
  ImGui::BeginDisabled(!dialog.multiSampleEnabled());
  if (const int i = combo("Multisample Type:", dialog.multiSampleNames(), dialog.multiSampleIndex()); i >= 0)
    dialog.chooseMultiSample(i);
  ImGui::EndDisabled();

  ImGui::Separator();
  std::optional<DialogOutcome> outcome;
  if (keyPressed(events, SDLK_RETURN)) outcome = DialogOutcome::Ok;
  if (keyPressed(events, SDLK_ESCAPE)) outcome = DialogOutcome::Cancel;
  if (ImGui::Button("OK", ImVec2(80, 0))) outcome = DialogOutcome::Ok;
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(80, 0))) outcome = DialogOutcome::Cancel;
  ImGui::End();
  return outcome;
}

} // namespace nibbla
