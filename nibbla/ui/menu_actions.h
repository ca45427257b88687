#pragma once
// What the menus ask of the game: play, the saved game, the best-ten
// table, the options file, music, brightness, sounds and quitting. The
// game application implements it; tests use a fake.
#include <string>
#include <vector>

#include "nibbla/world/world_context.h"

namespace nibbla {

struct TableEntry {
  std::string name;
  long score = 0;
};

class MenuActions {
public:
  virtual ~MenuActions() = default;

  // Back to the running game (mode play).
  virtual void resumePlay() = 0;
  virtual void startNewGame() = 0;
  // The next level (after the level-end screen).
  virtual void continueGame() = 0;
  virtual void loadGame() = 0;
  // True when the game was saved.
  virtual bool saveGame() = 0;

  // The best-ten table in table order.
  virtual std::vector<TableEntry> readTable() = 0;
  virtual bool qualifiesForTable(long score) = 0;
  virtual void addToTable(const std::string& name, long score) = 0;

  // The six options the options screen edits in place.
  virtual GameOptions& options() = 0;
  virtual void saveOptions() = 0;
  virtual void applyBrightness(int brightness) = 0;
  virtual void startMusic() = 0;
  virtual void stopMusic() = 0;
  // Mixer value: music volume x 640 - 32000.
  virtual void setMusicVolume(int mixerVolume) = 0;

  // Wave effects by file name; volume in hundredths of a decibel.
  virtual void playSound(const std::string& name, int volume) = 0;
  virtual bool isSoundBusy(const std::string& name) const = 0;

  // Ends the program after shutting the game down.
  virtual void quit() = 0;
};

} // namespace nibbla
