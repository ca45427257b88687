/*
 * Lays out the two help pages on 1024 by 768 canvases, from a backdrop with a title up through
 * panels to text and pictures. A running y goes down each column: headings and paragraphs return
 * where the next item starts, while table rows advance by a fixed step. Positions are in canvas
 * pixels and nothing here checks the fit, so longer text or an added row moves what follows
 * towards the panel's bottom edge and has to be measured against kTextBottom. Pictures come from
 * painters called on the spot or from icon lists searched by file name.
 */
#include "content/nibbla/menus/help_pages.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/nibbla/menus/creatures.h"
#include "content/nibbla/menus/hazard_icons.h"
#include "content/nibbla/menus/menu_canvas.h"
#include "content/nibbla/pictures/hud_icons.h"

namespace menus {
namespace {

using content::Rgba;

// The two colours shade the letters from top to bottom, and the last number times the size is the
// line step: 30 * 1.3 = 39 pixels for a heading, 21 * 1.22 = 25.6 for body text.
const TextStyle kHeading{30, {0.6f, 1.0f, 1.0f}, {0.2f, 0.7f, 1.0f}, 1.3f};
const TextStyle kBody{21, {1, 1, 1}, {0.85f, 0.88f, 0.95f}, 1.22f};
const TextStyle kName{24, {1.0f, 0.97f, 0.6f}, {1.0f, 0.7f, 0.15f}, 1.2f};
const TextStyle kNote{19, {0.9f, 0.92f, 1.0f}, {0.75f, 0.8f, 0.92f}, 1.2f};

// Help text stays above this line (y 630 in virtual units): the buttons live below.
constexpr float kTextBottom = 630 * kUnit;

// The seed fixes the maze, so the pages pass different seeds to get different backdrops. The maze
// and the vignette must come before the glow and the title, which would otherwise be painted over
// or darkened.
content::Canvas pageBase(const std::string& title, const std::string& pageLabel, uint64_t seed) {
  content::Canvas canvas(1024, 768);
  paintMazeBackdrop(canvas, seed, 0.32f);
  vignette(canvas, 0.6f);
  canvas.glow(512, 42, 160, {1.0f, 0.5f, 0.1f}, 0.25f);
  canvas.text(content::boldFont(), 52, title, 512, 6, {1.0f, 0.96f, 0.62f}, {1.0f, 0.5f, 0.08f});
  canvas.textLeft(content::boldFont(), 18, pageLabel, 900, 24, {0.8f, 0.85f, 1.0f}, {0.6f, 0.65f, 0.8f});
  return canvas;
}

// Returns the top of whatever follows, one heading line (39 pixels) further down; the text is not
// wrapped, so it must fit its panel on one line.
float heading(content::Canvas& canvas, const std::string& text, float left, float top) {
  canvas.textLeft(content::boldFont(), kHeading.size, text, left, top, kHeading.top, kHeading.bottom);
  return top + kHeading.size * kHeading.lineHeight;
}

// Draws the key caps of one row left to right and returns where they end.
float keyRow(content::Canvas& canvas, const std::vector<std::string>& keys, float left, float top) {
  float x = left;
  for (const std::string& key : keys) {
    // size() counts bytes, not letters. "S" and "F2" get the fixed 38 pixels, while an arrow,
    // three bytes in UTF-8, is measured like a word.
    const float w = key.size() <= 2 ? 38.0f : 22.0f + static_cast<float>(content::Canvas::textWidth(content::boldFont(), 17, key));
    // Arrows and one- or two-letter keys get the larger label; "Esc" is as long in bytes as an
    // arrow and has to be excluded by name.
    keyCap(canvas, key, x, top, w, 36, key.size() <= 3 && key != "Esc" ? 20 : 17);
    x += w + 5;
  }
  // The end includes the 5-pixel gap after the last cap.
  return x;
}

// The result refers into `icons`, so the caller must keep that list alive while using it. The
// first match wins, and an unknown name throws, which ends the program with an error instead of
// leaving a hole in the page.
const platform::Image& iconNamed(const std::vector<pictures::NamedPicture>& icons, const std::string& file) {
  for (const pictures::NamedPicture& icon : icons)
    if (icon.file == file) return icon.image;
  throw std::runtime_error("no icon " + file);
}

} // namespace

content::Canvas paintHelpPage1() {
  content::Canvas canvas = pageBase("HOW TO PLAY", "1 / 2", 3);
  const float top = 78;
  // Left: the goal, the keys, lives and time.
  const float left = 34, leftWidth = 462;
  // The text column runs from 34 to 34 + 462 = 496, which leaves 12 pixels inside both sides of
  // the panel.
  panel(canvas, 22, top, 508, kTextBottom, 0.72f, {0.4f, 0.8f, 1.0f, 0.6f});
  float y = heading(canvas, "THE GOAL", left, top + 8);
  y = paragraph(canvas, "Eat every bit of food in the maze to win the level. 30 levels wait, each bigger "
                        "and harder.",
                kBody, left, y, static_cast<int>(leftWidth)) + 6;
  y = heading(canvas, "KEYS", left, y);
  struct KeyLine {
    std::vector<std::string> keys;
    const char* meaning;
  };
  const KeyLine keyLines[] = {{{"\u2190", "\u2191", "\u2192", "\u2193"}, "run through the maze"},
                              {{"Space"}, "shoot a fire ball"},
                              {{"Esc"}, "menu (the game waits)"},
                              {{"S"}, "start the game over"},
                              {{"Alt", "Enter"}, "window or full screen"},
                              {{"F2"}, "display settings"}};
  // A row is a 36-pixel cap plus a 5-pixel gap, hence the step of 41.
  for (const KeyLine& line : keyLines) {
    const float end = keyRow(canvas, line.keys, left + 4, y);
    // Meanings line up at x 224 as long as the keys end before 214; a longer row pushes only its
    // own meaning to the right.
    canvas.textLeft(content::boldFont(), kBody.size, line.meaning, std::max(end + 10, left + 190), y + 5, kBody.top,
                    kBody.bottom);
    y += 41;
  }
  y = heading(canvas, "LIVES, TIME AND SCORE", left, y + 4);
  paragraph(canvas, "5 lives and 240 seconds a level. A bite, a shot or a trap costs a life, and so does the "
                    "clock running out. Every 10000 points earns one more life.",
            kBody, left, y, static_cast<int>(leftWidth));

  // Right: the bonuses with their icons, then the other pickups.
  const float rightX = 528, iconSide = 54;
  // Starts at 516, 8 pixels after the left panel, and ends at 1002 to mirror the left margin of
  // 22.
  panel(canvas, rightX - 12, top, 1002, kTextBottom, 0.72f, {1.0f, 0.8f, 0.3f, 0.6f});
  y = heading(canvas, "BONUSES", rightX, top + 8);
  // Held in a local variable because iconNamed returns references into it.
  const std::vector<pictures::NamedPicture> bonuses = pictures::paintBonusIcons();
  struct Bonus {
    const char* icon;
    const char* name;
    const char* effect;
  };
  // The file names must match those that paintBonusIcons gives its pictures, or iconNamed throws.
  const Bonus bonusLines[] = {{"superspeed.tga", "Super speed", "run 1.5 times as fast for 10 s"},
                              {"armour.tga", "Armour", "nothing hurts you for 10 s"},
                              {"glue1.tga", "Glue", "monsters and guns crawl for 10 s"},
                              {"fastshoot.tga", "Fast shot", "shoot almost twice as often"},
                              {"2bullet.tga", "Two bullets", "a second ball flies ahead"},
                              {"4_sides.tga", "Four sides", "shoot ahead, back and to both sides"}};
  for (const Bonus& bonus : bonusLines) {
    const platform::Image& icon = iconNamed(bonuses, bonus.icon);
    // The icon keeps its own size and is centred on a 54-pixel slot: one 64 pixels high would
    // start 5 pixels above y.
    drawImage(canvas, icon, static_cast<int>(rightX), static_cast<int>(y + (iconSide - icon.height) / 2));
    canvas.textLeft(content::boldFont(), kName.size, bonus.name, rightX + iconSide + 14, y - 2, kName.top, kName.bottom);
    canvas.textLeft(content::boldFont(), kNote.size, bonus.effect, rightX + iconSide + 14, y + 27, kNote.top,
                    kNote.bottom);
    // Six rows of 60 take y from 125 to 485. The note and the PICKUPS heading then bring it to
    // 560, and the 46-pixel icons end at 606, above the limit of 645. One more row would pass it.
    y += 60;
  }
  canvas.textLeft(content::boldFont(), kNote.size, "Shot bonuses last until you lose a life.", rightX, y + 2,
                  kNote.top, kNote.bottom);
  y = heading(canvas, "PICKUPS", rightX, y + 36);
  const std::vector<pictures::NamedPicture> hud = pictures::paintHudPictures();
  struct Pickup {
    const char* icon;
    const char* effect;
  };
  const Pickup pickups[] = {{"heart.tga", "+1 life"}, {"bugs.tga", "+500"}, {"clock.tga", "+30 s"}};
  float x = rightX;
  for (const Pickup& pickup : pickups) {
    // Forced to a 46-pixel square whatever the source's proportions, so that three pickups fit
    // side by side, 150 pixels apart.
    drawImage(canvas, resized(iconNamed(hud, pickup.icon), 46, 46), static_cast<int>(x), static_cast<int>(y));
    canvas.textLeft(content::boldFont(), kName.size, pickup.effect, x + 50, y + 8, kName.top, kName.bottom);
    x += 150;
  }
  return canvas;
}

content::Canvas paintHelpPage2() {
  content::Canvas canvas = pageBase("MONSTERS AND TRAPS", "2 / 2", 5);
  const float top = 78;
  const float left = 34;
  panel(canvas, 22, top, 560, kTextBottom, 0.72f, {1.0f, 0.4f, 0.4f, 0.6f});
  float y = heading(canvas, "MONSTERS", left, top + 8);
  struct Monster {
    Creature creature;
    const char* name;
    const char* text;
  };
  const Monster monsters[] = {
      {Creature::Ogre, "Red ogre", "Throws fire balls. One shot kills it. 100 points at the level end."},
      {Creature::Spider, "Blue spider", "The fastest hunter, it only bites. Two shots. 200 points."},
      {Creature::Gazer, "Purple gazer", "Floats after you, spits fire. Two shots. 300 points."},
      {Creature::Tusker, "Green tusker", "Armoured: it takes three shots and only bites. 400 points."}};
  const int side = 104;
  // The row step is fixed and the paragraph's returned y is ignored. Text starts 30 pixels down,
  // which leaves 82 of the 112: three body lines take 77, a fourth would run into the next
  // monster.
  for (const Monster& monster : monsters) {
    drawImage(canvas, paintCreature(monster.creature, side), static_cast<int>(left - 4), static_cast<int>(y - 6));
    const float textLeft = left + side + 8;
    canvas.textLeft(content::boldFont(), kName.size, monster.name, textLeft, y, kName.top, kName.bottom);
    // The width is what remains up to 16 pixels before the panel's edge: 560 - 16 - 146 = 398.
    paragraph(canvas, monster.text, kBody, textLeft, y + 30, static_cast<int>(560 - 16 - textLeft));
    y += 112;
  }
  paragraph(canvas, "Every kill scores 50 at once. New monsters are born at their nests.", kNote, left, y + 4,
            static_cast<int>(560 - 12 - left));

  const float rightX = 586, iconSide = 92;
  panel(canvas, rightX - 12, top, 1002, kTextBottom, 0.72f, {0.5f, 0.9f, 1.0f, 0.6f});
  y = heading(canvas, "TRAPS AND WALLS", rightX, top + 8);
  struct Trap {
    Hazard hazard;
    const char* name;
    const char* text;
  };
  const Trap traps[] = {{Hazard::Gun, "Guns", "Fire down their corridor. Three shots break one."},
                        {Hazard::ElectricTrap, "Electric traps", "Spark a third of the time: pass while dark."},
                        {Hazard::MovingTrap, "Moving traps", "Slide to and fro between walls."},
                        {Hazard::Crate, "Crates", "Two shots break a crate and open a way."}};
  // The same step and row count as the monsters keep both columns level, so the closing notes both
  // start at y 577. The text is narrower here, 990 - 686 = 304 pixels, so it wraps sooner.
  for (const Trap& trap : traps) {
    drawImage(canvas, paintHazard(trap.hazard, static_cast<int>(iconSide)), static_cast<int>(rightX - 4),
              static_cast<int>(y - 4));
    const float textLeft = rightX + iconSide + 8;
    canvas.textLeft(content::boldFont(), kName.size, trap.name, textLeft, y, kName.top, kName.bottom);
    paragraph(canvas, trap.text, kBody, textLeft, y + 30, static_cast<int>(1002 - 12 - textLeft));
    y += 112;
  }
  paragraph(canvas, "Any hit costs a life, unless you wear armour.", kNote, rightX, y + 4,
            static_cast<int>(1002 - 12 - rightX));
  return canvas;
}

} // namespace menus
