#pragma once
#include <cstdint>
#include <vector>

#include "platform/common/input_event.h"

namespace nibbla {

// What reaches AppShell::handleMessage: the window's events, menu commands
// and the frame's raw input.
enum class MessageType {
  Paint,
  Size,          // param: kSizeRestored, kSizeMinimized or kSizeMaxHide
  SetCursor,
  GetMinMaxInfo,
  EnterSizeMove,
  ExitSizeMove,
  MouseMove,
  EnterMenuLoop,
  ExitMenuLoop,
  PowerBroadcast, // param: power event (0 query suspend, 7 resume)
  SysCommand,     // param: system command
  NcHitTest,
  ContextMenu,
  Close,
  Command, // param: command number
  Input,   // any input event, after the rows above have had their turn
};

inline constexpr uint32_t kSizeRestored = 0, kSizeMinimized = 1, kSizeMaxHide = 4;

namespace Command {
inline constexpr uint32_t Help = 40001, ChangeDevice = 40002, ToggleFullScreen = 40003, GoStop = 40004,
                          SingleStep = 40005, Exit = 40006, OpenFile = 40011;
}

namespace SysCommand {
inline constexpr uint32_t Size = 0xF000, Move = 0xF010, Maximize = 0xF030, KeyMenu = 0xF100,
                          MonitorPower = 0xF170;
}

struct ShellMessage {
  MessageType type = MessageType::Input;
  uint32_t param = 0;
  platform::InputEvent input; // the event behind the message
};

// Accelerators: Ctrl+O open file, F1 help, F2 change device, Alt+Enter
// full screen, Alt+X exit. Returns the command, or 0.
uint32_t acceleratorCommand(const platform::InputEvent& event);

// The messages one input event makes, in order. Window close, minimise and
// restore become Close and Size; an accelerator key becomes its Command;
// mouse motion becomes MouseMove; the right button in a window asks for the
// context menu. Every event also goes on as Input for the game.
std::vector<ShellMessage> messagesFor(const platform::InputEvent& event);

} // namespace nibbla
