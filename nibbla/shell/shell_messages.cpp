/*
 * Turns one platform event into the list of messages the shell handles. Key events go through
 * acceleratorCommand first; whatever is not an accelerator ends with a general Input message,
 * after the specific ones.
 */
#include "nibbla/shell/shell_messages.h"

#include <SDL_keycode.h>

namespace nibbla {

using platform::InputEvent;

// A result of 0 means no command. F1 and F2 work with any modifiers, while the other commands need
// Ctrl or Alt, so a plain Enter gives 0.
uint32_t acceleratorCommand(const InputEvent& event) {
  if (event.type != InputEvent::Type::Key || !event.down) return 0;
  const bool ctrl = event.modifiers & KMOD_CTRL;
  const bool alt = event.modifiers & KMOD_ALT;
  if (ctrl && event.key == SDLK_o) return Command::OpenFile;
  if (event.key == SDLK_F1) return Command::Help;
  if (event.key == SDLK_F2) return Command::ChangeDevice;
  if (alt && (event.key == SDLK_RETURN || event.key == SDLK_KP_ENTER)) return Command::ToggleFullScreen;
  if (alt && event.key == SDLK_x) return Command::Exit;
  return 0;
}

std::vector<ShellMessage> messagesFor(const InputEvent& event) {
  std::vector<ShellMessage> messages;
  auto add = [&](MessageType type, uint32_t param = 0) { messages.push_back({type, param, event}); };
  switch (event.type) {
  case InputEvent::Type::Window:
    if (event.window == InputEvent::Window::Close) add(MessageType::Close);
    if (event.window == InputEvent::Window::Minimized) add(MessageType::Size, kSizeMinimized);
    if (event.window == InputEvent::Window::Restored) add(MessageType::Size, kSizeRestored);
    break;
  case InputEvent::Type::Key:
    // Releases yield no command, so after a press of F2 is swallowed here its release still
    // arrives as Input.
    if (const uint32_t command = acceleratorCommand(event)) {
      add(MessageType::Command, command);
      return messages; // an accelerator key is not passed on
    }
    break;
  case InputEvent::Type::Mouse: add(MessageType::MouseMove); break;
  case InputEvent::Type::Button:
    // Acts on release: letting go of button 3 gives ContextMenu and then Input, pressing it gives
    // Input alone.
    if (event.button == 3 && !event.down) add(MessageType::ContextMenu);
    break;
  default: break;
  }
  add(MessageType::Input);
  return messages;
}

} // namespace nibbla
