// The pages that show things: two help pages, the best-ten table with its
// name entry, and the credits.
#include <cstdio>

#include "nibbla/ui/menu_screens.h"

namespace nibbla {

using namespace nibbla_platform;

// Next opens openHelp2, whose Prev comes back here. Unlike the best-ten and credits pages, the
// help pages install no callback for Enter.
void MenuScreens::openHelp1() {
  Screen& screen = begin(kHelpScreen1);
  addBackground(screen, "help_background.int");
  addButton(screen, "Next", 730, 660, 25, BitmapFont::Centre, [this] { openHelp2(); });
  addButton(screen, "Back", 900, 650, 40, BitmapFont::Right, [this] { openMainMenu(); });
}

void MenuScreens::openHelp2() {
  Screen& screen = begin(kHelpScreen2);
  addBackground(screen, "help_background2.int");
  addButton(screen, "Prev", 650, 660, 25, BitmapFont::Centre, [this] { openHelp1(); });
  addButton(screen, "Back", 900, 650, 40, BitmapFont::Right, [this] { openMainMenu(); });
}

// Draws ten empty rows first and then the entries over them, so a short table still shows ten
// boxes. The table is read again at each opening.
void MenuScreens::openBestTen() {
  Screen& screen = begin(kBestTenScreen);
  addBackground(screen, "main_background.int");
  for (int row = 0; row < 10; ++row) {
    const int y = 150 + 50 * row;
    addImage(screen, "edit.int", kPicture, 100, y, 500, 40, 0.5f, 0xFFFFFFFF);
    addImage(screen, "edit.int", kPicture, 650, y, 250, 40, 0.5f, 0xFFFFFFFF);
  }
  const std::vector<TableEntry> table = m_actions.readTable();
  for (size_t row = 0; row < table.size() && row < 10; ++row) {
    // The text starts 8 units below the top of its box: row 3 has its box at 300 and its text at
    // 308.
    const float y = 158 + 50 * static_cast<float>(row);
    char score[24];
    std::snprintf(score, sizeof score, "%ld", table[row].score);
    addText(screen, table[row].name, 150, y, 25, kMenuPurple, BitmapFont::Left);
    addText(screen, score, 750, y, 25, kMenuPurple, BitmapFont::Left);
  }
  addButton(screen, "Back", 900, 650, 40, BitmapFont::Right, [this] { openMainMenu(); });
  screen.callback = [this](const ScreenInput& input) {
    // Enter does what Back does, queued through later just as addButton queues a click.
    if (takeGuardedKey(input, HeldKeys::kEnter)) later([this] { openMainMenu(); });
    return 0;
  };
}

// The best-ten page is built first because it becomes the dialog's parent. The order matters:
// begin makes its page the current one, so the dialog has to come last.
void MenuScreens::openNameEntry() {
  openBestTen();
  Screen& screen = begin(kNameEntryScreen);
  screen.parent = &m_screens[kBestTenScreen];
  addDialogBackground(screen, 150);
  addText(screen, "Enter your name", 500, 250, 25, kMenuPurple, BitmapFont::Centre);
  EditBox& box = screen.addEditBox();
  box.load(m_images, "edit.int", kAlphaBlend, kEditBoxKind, Filter::Point, Filter::Linear, Filter::Point);
  box.setGeometry(350, 310, 300, 40, 0.5f, 0xFFFFFFFF);
  box.setFont(m_font);
  // The page has one field: typing goes there without a click first.
  box.focused = true;
  // The box is captured by reference, so the name is read when the player confirms. It belongs to
  // the name-entry page, which openBestTen does not rebuild, and the table is read again only
  // after the entry was added.
  auto store = [this, &box] {
    m_actions.addToTable(box.text(), static_cast<long>(m_game.score));
    openBestTen();
  };
  addButton(screen, "Continue", 650, 430, 25, BitmapFont::Left, store);
  // The score stays as it is on this page: the table is read once.
  const long score = static_cast<long>(m_game.score);
  // A score of 0 is turned down without asking the table.
  const bool qualifies = score != 0 && m_actions.qualifiesForTable(score);
  screen.callback = [this, store, qualifies](const ScreenInput& input) {
    // A score that does not qualify leaves for the main menu as soon as the callback runs, with no
    // key needed, so the page can be opened after any game.
    if (!qualifies) later([this] { openMainMenu(); });
    else if (takeGuardedKey(input, HeldKeys::kEnter)) later(store);
    return 0;
  };
}

// Headings of size 40 stand at x = 350 and the names below them, at size 25, are indented to 400.
void MenuScreens::openCredits() {
  Screen& screen = begin(kCreditsScreen);
  addBackground(screen, "main_background.int");
  addText(screen, "PROGRAMMING", 350, 250, 40, kMenuPurple, BitmapFont::Left);
  addText(screen, "The Nibbla Team", 400, 300, 25, kMenuPurple, BitmapFont::Left);
  addText(screen, "3D ART", 350, 380, 40, kMenuPurple, BitmapFont::Left);
  addText(screen, "The Nibbla Art Crew", 400, 430, 25, kMenuPurple, BitmapFont::Left);
  addButton(screen, "Back", 900, 650, 40, BitmapFont::Right, [this] { openMainMenu(); });
  screen.callback = [this](const ScreenInput& input) {
    if (takeGuardedKey(input, HeldKeys::kEnter)) later([this] { openMainMenu(); });
    return 0;
  };
}

} // namespace nibbla
