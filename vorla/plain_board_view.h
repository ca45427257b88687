#pragma once
// A plain picture of the board until the full board drawing exists: every
// hexagon filled in its owner's colour, brighter with more balls, drawn at
// the current view. It answers the rules' drawing calls by repainting.
#include <memory>

#include "platform/vorla/display.h"
#include "vorla/rules/game_context.h"

namespace vorla {

class PlainBoardView : public DrawHooks {
public:
  PlainBoardView(const GameState& state, vorla_platform::Display& display) : m_state(state), m_display(display) {}

  void RedrawCell(int) override { m_dirty = true; }
  void ClearBoardPicture() override { m_dirty = true; }
  void RedrawMiniMap() override { m_dirty = true; }

  // Draws the board part seen through `View`.
  void Draw();
  // Forgets the picture (the display is being rebuilt).
  void Release() { m_board.reset(); }

private:
  void Repaint();

  const GameState& m_state;
  vorla_platform::Display& m_display;
  std::unique_ptr<vorla_platform::Surface> m_board;
  bool m_dirty = true;
};

} // namespace vorla
