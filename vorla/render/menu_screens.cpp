#include "vorla/render/menu_screens.h"

namespace vorla {

void MenuScreens::Setup() {}
void MenuScreens::RunIntroFrame() {
  m_dc.s.LeaveLoop = true;
  m_dc.s.GameMode = ModeSetup;
}
void MenuScreens::DrawSetupScreen() {}
void MenuScreens::DrawSetupTexts() {}
void MenuScreens::BuildMiniMap() {}
void MenuScreens::DrawMiniMap(int, int) {}
void MenuScreens::DrawKeyHelp(bool) {}

} // namespace vorla
