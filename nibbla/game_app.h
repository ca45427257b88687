#pragma once
// The maze game on the application shell: the level-reload cycle, the play
// and menu modes, the player's keys (or the bot's), drawing and the state dump.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "nibbla/audio/game_music.h"
#include "nibbla/audio/sound_system.h"
#include "nibbla/engine/mdl_file_table.h"
#include "nibbla/engine/texture_cache.h"
#include "nibbla/engine/x_mesh_file.h"
#include "nibbla/game_sound.h"
#include "nibbla/hero_bot.h"
#include "nibbla/shell/app_shell.h"
#include "nibbla/ui/held_keys.h"
#include "nibbla/ui/menu_actions.h"
#include "nibbla/ui/menu_screens.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/maze_batch.h"
#include "nibbla/world/play_frame.h"
#include "nibbla/world/record_file.h"
#include "nibbla/world/user_files.h"
#include "nibbla/world/world_context.h"
#include "nibbla/world/world_resources.h"

namespace nibbla {

class GameApp final : public AppShell, private MenuActions {
public:
  GameApp(platform::Session& session, const MediaFolders& folders);

  Status initOnce() override;
  Status createDeviceResources() override;
  Status restoreDeviceResources() override;
  Status updateFrame() override;
  Status drawFrame() override;
  Status destroyDeviceResources() override;
  Status shutdownOnce() override;
  int64_t handleMessage(const ShellMessage& message) override;

  // destroy, create (the next level), release, restore.
  void reloadLevel();
  void startNewGame() override;
  // The next level, or the end of the game after the last one.
  void continueGame() override;

  const GameState& game() const { return m_game; }
  nlohmann::json dump() const;
  // The dump taken when the game shut down (empty before).
  const nlohmann::json& finalState() const { return m_finalState; }

private:
  WorldContext context();
  void runPlay();
  void runMenu();
  void handleFrameRequest(FrameRequest request);
  void openMainMenu();
  void openLevelEnd();
  void endGame();
  void loadLights();
  void placeMenuMonsters(float seconds);
  void trackKey(const platform::InputEvent& event);
  void reportLoadFailure(const std::string& message);
  // Draws the loading screen at `fraction` and shows it at once.
  void showLoading(float fraction);

  // What the menus ask of the game.
  void resumePlay() override;
  void loadGame() override;
  bool saveGame() override;
  std::vector<TableEntry> readTable() override;
  bool qualifiesForTable(long score) override;
  void addToTable(const std::string& name, long score) override;
  GameOptions& options() override { return m_options; }
  void saveOptions() override;
  void applyBrightness(int brightness) override;
  void startMusic() override;
  void stopMusic() override;
  void setMusicVolume(int mixerVolume) override;
  void playSound(const std::string& name, int volume) override;
  bool isSoundBusy(const std::string& name) const override;
  void quit() override;

  MediaFolders m_folders;
  UserFiles m_userFiles;
  platform::Random m_recordPadding; // apart from the game's generator: saving never shifts play
  RecordFile m_records;
  // Saves reach the disk off the game thread; declared after m_records, so
  // it is destroyed (finishing its writes) first.
  platform::BackgroundWriter m_writer;
  GameMusic m_music;
  SoundSystem m_sounds;
  GameSound m_sound{m_sounds};
  GameState m_game;
  TextureCaches m_textures;
  MdlFileTable m_models;
  XMeshTable m_meshes;
  WorldResources m_resources;
  MazeBatch m_batch;
  MenuScreens m_menus{m_game, *this};
  HeroBot m_bot;
  KeyState m_keys;       // held keys of the player, as play reads them
  HeldKeys m_heldKeys;   // the same and the typing keys, as the menus read them
  GameOptions m_options;
  bool m_levelLoaded = false;
  bool m_nextLevelOnCreate = true; // set by reloadLevel (and for the first level)
  bool m_autoplay = false;
  bool m_quitRequested = false; // the menus' "Yes" to quitting; the loop ends after this update
  float m_autoplayWait = 0; // seconds an autoplay run lingers on a menu screen
  nlohmann::json m_finalState;
};

} // namespace nibbla
