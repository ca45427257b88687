#include "vorla/render/board_painter.h"

#include "vorla/rules/board_setup.h"

namespace vorla {

void BoardPainter::Setup() {}
void BoardPainter::ColoursForPlayer(int) {}
void BoardPainter::DrawCellToBoard(int, bool) {}
void BoardPainter::ClearBoard() {}
void BoardPainter::EdgeScroll() {}
void BoardPainter::DrawWatermark() {}
void BoardPainter::DrawBoard() { FindHoverCell(m_dc.s, m_dc.input.MouseX, m_dc.input.MouseY); }
void BoardPainter::DrawFlyIn() {}
void BoardPainter::DrawHoverGlow() {}
void BoardPainter::ShowTargetArea() {}
void BoardPainter::DrawPreviewMark(int, const std::string&, const std::string&) {}
void BoardPainter::DrawHitEffects() {}
void BoardPainter::DrawIndicator() {}
void BoardPainter::DrawWeaponEffects() {}
void BoardPainter::DrawItemEffect(int, int) {}
void BoardPainter::DrawStars() {}

} // namespace vorla
