// The words of the set-up screen: the chosen board's name, size and player
// count in the player-list panel, the board source, the name again between
// the arrows, and the captions of the buttons.
#include <cctype>
#include <string>

#include "vorla/render/menu_screens.h"
#include "vorla/rules/setup_screen.h"

namespace vorla {
namespace {

// "DESERT storm" -> "Desert storm".
std::string Capitalised(std::string name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

} // namespace

void MenuScreens::DrawSetupTexts() {
  const GameState& s = m_dc.s;
  TextPainter& text = m_dc.text;
  const float left = float(s.LayoutOffsetX + 57);
  const float top = float(s.LayoutOffsetY);
  const std::string board = Capitalised(s.BoardName);

  text.DrawString(left, top + 50, board, 1, kTextWhite, 0, 0, false);
  text.DrawString(left, top + 80, "2 to " + std::to_string(s.StartCellCount) + " Players", 1, kTextWhite, 0, 0,
                  false);
  text.DrawString(left, top + 110, std::to_string(s.BoardCellCount) + " Hexes", 1, kTextWhite, 0, 0, false);
  text.DrawString(left, top + 144, "Built-In", 1, s.Buttons[ButtonBuiltIn].Pressed ? kTextGreen : kTextWhite, 0, 0,
                  false);

  // Centred between the arrows, the glyphs counted 11 pixels wide.
  const SetupButton& previous = s.Buttons[ButtonPreviousBoard];
  const SetupButton& next = s.Buttons[ButtonNextBoard];
  const float nameX = float(next.X - previous.X) / 2 + float(previous.X) - 11.0f * float(board.size()) / 2 + 25;
  text.DrawString(nameX, float(previous.Y + 10), board, 1, kTextWhite, 0, kTextShadow, false);

  // Captions centred on their buttons, the glyphs counted 13 pixels wide.
  for (int id = 1; id <= ButtonExit; ++id) {
    const SetupButton& b = s.Buttons[static_cast<size_t>(id)];
    if (b.Caption.empty()) continue;
    const float width = float(b.Source.right - b.Source.left), height = float(b.Source.bottom - b.Source.top);
    const float x = width / 2 + float(b.X) - 13.0f * float(b.Caption.size()) / 2 + 9;
    const float y = height / 2 + float(b.Y) - 10;
    text.DrawString(x, y, b.Caption, 1, s.HoverButton == id ? kTextGreen : kTextWhite, 0, 0, false);
  }
}

} // namespace vorla
