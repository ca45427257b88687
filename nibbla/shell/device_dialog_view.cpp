/*
 * Draws the device choice anew each frame and turns input and button presses into an outcome.
 * runDeviceDialogWindow loops over session frames and hands the events of each to
 * DeviceDialogView::frame, which feeds them to ImGui, draws through drawDeviceDialog and renders.
 * The widgets write a pick straight into the DeviceDialog, so the view keeps no copy of the choice
 * between frames. Nothing here calls apply, so storing the choice into the adapter records is left
 * to the caller.
 */
#include "nibbla/shell/device_dialog_view.h"

#include <SDL_keycode.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>

namespace nibbla {
namespace {

// A combo box over `names`; returns the newly chosen index, or -1.
int combo(const char* label, const std::vector<std::string>& names, int selected) {
  int chosen = -1;
  // An index outside the list shows an empty preview instead of reading past the names.
  const char* preview = selected >= 0 && selected < static_cast<int>(names.size()) ? names[selected].c_str() : "";
  if (ImGui::BeginCombo(label, preview)) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      if (ImGui::Selectable(names[i].c_str(), i == selected)) chosen = i;
    // EndCombo may only follow a BeginCombo that returned true, that is, while the list is open.
    ImGui::EndCombo();
  }
  return chosen;
}

} // namespace

namespace {

std::optional<DialogOutcome> drawDeviceDialog(DeviceDialog& dialog) {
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
  // The controls from here on ask for the choice afresh, because a new adapter or device above
  // also replaces the mode and window flag.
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
  if (ImGui::Button("OK", ImVec2(80, 0))) outcome = DialogOutcome::Ok;
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(80, 0))) outcome = DialogOutcome::Cancel;
  ImGui::End();
  return outcome;
}

} // namespace

DeviceDialogView::DeviceDialogView() {
  ImGui::CreateContext();
  // Without a file name ImGui neither reads nor writes its settings file.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplOpenGL2_Init();
}

DeviceDialogView::~DeviceDialogView() {
  // The renderer backend goes first, since it keeps its state inside the context destroyed next.
  ImGui_ImplOpenGL2_Shutdown();
  ImGui::DestroyContext();
}

std::optional<DialogOutcome> DeviceDialogView::frame(DeviceDialog& dialog,
                                                     const std::vector<platform::InputEvent>& events, int width,
                                                     int height, const platform::Rect& viewport) {
  ImGuiIO& io = ImGui::GetIO();
  std::optional<DialogOutcome> outcome;
  for (const platform::InputEvent& e : events) {
    using Type = platform::InputEvent::Type;
    // Close overrides an outcome set earlier in the loop, while Escape, Enter and the buttons only
    // fill an empty one: Enter followed by Close in one frame gives Close.
    if (e.type == Type::Window && e.window == platform::InputEvent::Window::Close) outcome = DialogOutcome::Close;
    if (e.type == Type::Mouse) io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
    if (e.type == Type::Button && e.button >= 1 && e.button <= 3) io.MouseDown[e.button == 3 ? 1 : e.button - 1] = e.down;
    if (e.type == Type::Key && e.down && e.key == SDLK_ESCAPE && !outcome) outcome = DialogOutcome::Cancel;
    if (e.type == Type::Key && e.down && e.key == SDLK_RETURN && !outcome) outcome = DialogOutcome::Ok;
  }
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // Maps back buffer units to viewport pixels: a width of 800 shown 1600 wide gives a scale of 2.
  io.DisplayFramebufferScale = ImVec2(viewport.w / io.DisplaySize.x, viewport.h / io.DisplaySize.y);
  // A fixed step keeps ImGui's timing the same however long a frame really takes.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL2_NewFrame();
  ImGui::NewFrame();
  if (const auto pressed = drawDeviceDialog(dialog); pressed && !outcome) outcome = pressed;
  ImGui::Render();
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  return outcome;
}

DialogOutcome runDeviceDialogWindow(platform::Session& session, nibbla_platform::Device& device,
                                    DeviceDialog& dialog) {
  DeviceDialogView view;
  while (!session.finished()) {
    const std::vector<platform::InputEvent>& events = session.beginFrame();
    const auto outcome = view.frame(dialog, events, device.backBufferWidth(), device.backBufferHeight(),
                                    session.window()->viewport());
    // The frame is ended even when there is an outcome, so beginFrame is matched by endFrame
    // before the return.
    session.endFrame(outcome.has_value());
    if (outcome) return *outcome;
  }
  // A session that finishes without an outcome counts as Cancel.
  return DialogOutcome::Cancel;
}

} // namespace nibbla
