// The game application: every level change is one reload cycle (destroy,
// create = load the next level, release, restore = rebuild what is drawn and
// open the main menu); each frame runs the play frame or the menu frame.
#include "nibbla/game_app.h"

#include <SDL_keycode.h>

#include <cstdio>
#include <iostream>

#include "nibbla/engine/lighting_setup.h"
#include "nibbla/engine/mdl_draw.h"
#include "nibbla/engine/world_frame.h"
#include "nibbla/ui/loading_progress.h"
#include "nibbla/world/hud.h"
#include "nibbla/world/level_loader.h"
#include "nibbla/world/lights_file.h"
#include "nibbla/world/options_file.h"
#include "nibbla/world/saved_game.h"
#include "nibbla/world/score_table.h"
#include "nibbla/world/world_draw.h"
#include "platform/nibbla/gl/sdl_direct3d.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

// Runs the game on one shared GameState that the play frame, the menus and the drawing work on.
// Its mode, with m_levelLoaded and the presence of a hero, picks play or menu, by the same test in
// updateFrame and drawFrame. The level number goes up inside createDeviceResources, so whoever
// calls reloadLevel first leaves m_game.level one below the level wanted. Key and mouse events
// only change flags and the pointer in handleMessage; the frame code acts on them later.
constexpr float kLevelSeconds = 240.0f;
// What updateFrame returns once the player chose to quit: the shell then
// closes the window after the step, before anything would be drawn with the
// device it releases (closing inside the step left the frame drawing on
// nothing).
constexpr Status kQuitAfterUpdate = -1;
// How long an autoplay run shows the level-end and game-over screens.
constexpr float kAutoplayMenuSeconds = 2.0f;

// Cut to 32 bits, the count wraps after about 49.7 days; here it only seeds the random generator,
// so the wrap does no harm.
uint32_t clockMilliseconds(platform::Session& session) {
  return static_cast<uint32_t>(session.clock().milliseconds());
}

// The menus' name for a key: printable keys by their unshifted character
// (SDL's codes for them are those characters), the rest by name; -1 for
// keys the menus do not read.
int heldKeyOf(int32_t key) {
  // S arrives as 115 and passes through unchanged. Tab, Backspace and Return have codes below 32,
  // so they go to the switch, as does Delete (127), which ends at -1.
  if (key >= 32 && key < 127) return key;
  switch (key) {
  case SDLK_LSHIFT: return HeldKeys::kLeftShift;
  case SDLK_RSHIFT: return HeldKeys::kRightShift;
  case SDLK_TAB: return HeldKeys::kTab;
  case SDLK_BACKSPACE: return HeldKeys::kBackspace;
  case SDLK_RETURN:
  case SDLK_KP_ENTER: return HeldKeys::kEnter;
  case SDLK_KP_MULTIPLY: return HeldKeys::kPadMultiply;
  case SDLK_KP_PLUS: return HeldKeys::kPadPlus;
  case SDLK_KP_MINUS: return HeldKeys::kPadMinus;
  case SDLK_KP_DIVIDE: return HeldKeys::kPadDivide;
  case SDLK_UP: return HeldKeys::kUp;
  case SDLK_DOWN: return HeldKeys::kDown;
  default: return -1;
  }
}

} // namespace

// Members are built in the order the header declares them, not the order written here:
// m_recordPadding has to stay declared before m_records, which takes it. The options are loaded in
// the body because that needs m_records complete.
GameApp::GameApp(platform::Session& session, const MediaFolders& folders)
    : AppShell(session, createSdlDirect3D()), m_folders(folders), m_userFiles(userFiles()),
      m_recordPadding(platform::seedFromTime()), m_records(recordKeySetting(std::cerr), m_recordPadding, std::cerr),
      m_writer([](const std::string& error) { std::cerr << "nibbla: " << error << "\n"; }),
      m_music(session.audio(), platform::seedFromTime()), m_sounds(session.clock(), session.audio(), session.random(), folders.data), m_textures(folders),
      m_models(folders.data / "model"), m_meshes(folders) {
  m_windowTitle = "Nibbla";
  m_useDepthBuffer = true;
  m_showCursorWhenFullscreen = false;
  m_autoplay = session.options().autoplay;
  m_game.mode = GameMode::Play;
  m_options = loadOptions(m_userFiles.options, m_records);
  m_records.setBackgroundWriter(&m_writer);
}

// Dereferences device(), so call it only while a device exists, and build a new context after a
// reload instead of keeping an old one.
WorldContext GameApp::context() {
  return {*device(), m_textures, m_models, m_meshes, session().random(), m_sound, m_keys, m_options};
}

Status GameApp::initOnce() {
  // The menu pointer is moved by the dx and dy of mouse events in handleMessage, so the mouse has
  // to report movement, not a position.
  session().setRelativeMouse(true);
  return kOk;
}

Status GameApp::createDeviceResources() {
  // Only a level change moves on to the next level; when the shell rebuilds
  // the device (a new device, window or full screen) the level stays.
  if (!m_nextLevelOnCreate && m_game.level > 0) m_game.level -= 1;
  // From level 3, a rebuilt device takes one off and adds it back, ending at 3; reloadLevel skips
  // the subtraction and ends at 4. Clearing the flag makes it count once, so a later rebuild is
  // not taken for a level change.
  m_nextLevelOnCreate = false;
  m_game.level += 1;
  session().random().reseedFromClock(clockMilliseconds(session()));
  // Both axes take the width, so shapes keep their proportions: a back buffer 1280 wide gives 1.28
  // for each.
  m_game.hudScaleX = m_game.hudScaleY = static_cast<float>(backBufferWidth()) * 0.001f;
  m_models.setTextureCache(&m_textures.models, device());
  WorldContext world = context();
  // Stays false if anything below throws. Restoring then skips the traps, clouds and batch, and
  // the frames fall to the menu.
  m_levelLoaded = false;
  try {
    loadLevel(m_game, world, m_folders.data, m_game.level);
    preloadBonusItems(m_meshes, *device());
    for (int k = 1; k <= 4; ++k) {
      auto model = std::make_unique<MdlModel>();
      model->create(m_models, "monster" + std::to_string(k) + ".mdl", {0, 0, 0});
      m_game.menuMonsters.push_back(std::move(model));
    }
    m_levelLoaded = true;
    // A successful load removes the message an earlier failure left in the menus.
    m_menus.notice.clear();
  } catch (const XMeshLoadError& e) {
    reportLoadFailure(std::string(e.what()) + " (" + e.reason() + ")");
  } catch (const std::exception& e) {
    reportLoadFailure(e.what());
  }
  // From here on the code also runs after a failed load, so timer, countdowns and kill counts
  // start afresh either way; only the camera needs the hero of a loaded level.
  m_game.timeLeft = kLevelSeconds;
  for (Countdown& countdown : m_game.countdowns) countdown.clear();
  if (m_levelLoaded) {
    m_game.camera.reset();
    m_game.camera.position = m_game.hero().frame.position + glm::vec3(580, 990, 0);
    m_game.camera.turnToward(m_game.camera.up, {0, 1000, 0});
  }
  m_game.countdown(kLevelBanner).start(2.0f, 0);
  m_game.levelWon = false;
  m_game.allFoodEaten = false;
  m_game.killCounts = {};
  char music[32];
  // Gives a path such as "midi/7.mid", relative to the data folder. startMusic reads it during the
  // restore step, so it has to be chosen here, before that.
  std::snprintf(music, sizeof music, "midi/%d.mid", world.randomIn(1, 15));
  m_game.musicPath = music;
  // A failed level still counts as success for the shell, which lets the application go on and
  // show the notice in its menu.
  return kOk;
}

// Called from the catch blocks of createDeviceResources, where a level may be half built: its
// contents and heroes are dropped so that no later step works on a partial level.
void GameApp::reportLoadFailure(const std::string& message) {
  // The game cannot run this level: say why, end the game, keep the menu.
  std::cerr << "nibbla: " << message << "\n";
  m_menus.notice = message;
  clearLevel(m_game);
  m_game.heroes.clear();
  m_game.gameRunning = false;
}

// Unlike a level that fails to load, a lights file that is absent or cannot be parsed closes the
// application. Parsing finishes before the first light is touched.
void GameApp::loadLights() {
  const auto path = m_folders.data / "lights1.txt";
  const auto text = readTextFile(path);
  if (!text) {
    std::cerr << "nibbla: lights1.txt: lights file not found\n";
    handleMessage({MessageType::Close, 0, {}});
    return;
  }
  try {
    const SceneLights lights = parseLights(*text, "lights1.txt");
    Device& d = *device();
    // Every slot goes dark first, so lights from an earlier setup do not linger. With three lights
    // in the file, slots 0 to 2 come back on; entries past kMaxLights are ignored.
    for (int i = 0; i < Device::kMaxLights; ++i) d.lightEnable(i, false);
    for (size_t i = 0; i < lights.lights.size() && i < size_t{Device::kMaxLights}; ++i) {
      d.setLight(static_cast<int>(i), lights.lights[i]);
      d.lightEnable(static_cast<int>(i), true);
    }
    d.setRenderState(RenderState::Ambient, lights.ambient);
  } catch (const std::exception& e) {
    std::cerr << "nibbla: " << e.what() << "\n";
    handleMessage({MessageType::Close, 0, {}});
  }
}

Status GameApp::restoreDeviceResources() {
  const auto& options = session().options();
  // Comes before any loading because a switch to full screen rebuilds the device. It applies only
  // when a window exists and neither windowed nor headless running was asked for.
  if (windowed() && !options.windowed && !options.headless && session().window()) return toggleFullScreen();
  session().random().reseedFromClock(clockMilliseconds(session()));
  m_game.hudScaleX = m_game.hudScaleY = static_cast<float>(backBufferWidth()) * 0.001f;
  // The release has to precede the first showLoading, which draws its picture through these same
  // caches.
  m_textures.releaseAll();
  m_game.flashes.clear();
  m_game.explosions.clear();
  m_game.groundMarks.clear();
  showLoading(0.2f);
  if (const std::string missing = setupWorldResources(m_resources, m_game, *device(), m_textures, m_folders);
      !missing.empty())
    std::cerr << "nibbla: " << missing << "\n";
  loadLights();
  // The names come from the models read by createDeviceResources, so this works only after that
  // step.
  for (const std::string& name : m_models.textureNames()) m_textures.models.load(name, *device());
  preloadFrames(m_textures.effects, *device());
  showLoading(0.5f);
  if (m_levelLoaded) {
    auto lightning = [&](EffectSprite& sprite, glm::vec3 at) {
      // The sprite sits 20 units above the trap. The record's own repeat count is replaced with
      // kEndless, so the lightning does not run out while the level lasts.
      EffectSpriteRecord record = flashRecord(at + glm::vec3(0, 20, 0), "lightning1_", 8, 35);
      record.repeats = EffectSprite::kEndless;
      sprite.create(record, m_textures.effects, *device());
    };
    for (auto& trap : m_game.electricTraps) lightning(trap->lightning, trap->frame.position);
    for (auto& trap : m_game.movingTraps) lightning(trap->lightning, trap->frame.position);
    m_game.clouds.setup(m_game.scene.cloudTexture, {1050, 0, 1050}, 3000, -300, 3.5f, 0.01f, 0.02f, m_textures.effects,
                        *device());
    m_batch.build(m_game, *device());
  }
  m_game.countdown(kSecondTick).start(1.0f, 10000);
  m_game.countdown(kEffectTick).start(0.075f, 10000);
  m_menus.setup({&m_textures.widgets, device(), m_folders}, m_resources.font);
  showLoading(0.7f);
  applyBrightness(m_options.brightness);
  if (m_options.musicOn) startMusic(); // at the option's volume
  m_sounds.stopAll();
  m_sounds.init();
  for (const char* name : kGameSounds) m_sounds.load(name);
  // Every completed restore ends in the main menu, even in the middle of a game. That is why
  // startNewGame, continueGame, loadGame and a level retry set the mode after reloadLevel returns;
  // set earlier, it would be lost.
  openMainMenu();
  showLoading(1.0f);
  return kOk;
}

// Swaps the window itself because loading holds up the normal frame loop. It does nothing while
// the device is not drawing, and it needs hudScaleX already set for the current back buffer.
void GameApp::showLoading(float fraction) {
  Device& d = *device();
  if (!d.drawing()) return;
  showLoadingProgress(d, m_textures.pictures, m_game.hudScaleX, "intro.jpg", fraction);
  if (platform::GameWindow* window = session().window()) window->swap();
}

// Users go before what they use: sounds stop before their release, and the batch, menus, level and
// heroes are cleared before the mesh, model and texture tables.
Status GameApp::destroyDeviceResources() {
  m_sounds.stopAll();
  m_sounds.releaseAll();
  m_batch.clear();
  m_menus.clear();
  clearLevel(m_game);
  m_game.heroes.clear();
  m_meshes.releaseAll();
  m_models.clear();
  m_textures.releaseAll();
  return kOk;
}

Status GameApp::shutdownOnce() {
  // The state dump describes the game as it ended, before it is torn down.
  m_finalState = dump();
  return destroyDeviceResources();
}

// The flag has to be set before the create step, which reads and clears it. The returned statuses
// are not looked at; callers learn from m_levelLoaded whether the level came up.
void GameApp::reloadLevel() {
  m_nextLevelOnCreate = true;
  destroyDeviceResources();
  createDeviceResources();
  releaseVolatileResources();
  restoreDeviceResources();
}

void GameApp::startNewGame() {
  m_game.shownScore = m_game.score = 0;
  m_game.lives = 5;
  m_game.nextLifeScore = 0;
  m_game.gameRunning = true;
  // Zero, because the create step adds one and so loads level 1.
  m_game.level = 0;
  m_game.activeBonuses.clear();
  reloadLevel();
  m_game.mode = m_levelLoaded ? GameMode::Play : GameMode::Menu;
  if (!m_levelLoaded) m_game.gameRunning = false;
}

// m_game.level is still the level just finished: with lastLevel 20, finishing 19 loads 20 and
// finishing 20 ends the game. Score, lives and carried bonuses are not reset here as they are in
// startNewGame.
void GameApp::continueGame() {
  if (m_game.level >= m_game.lastLevel) {
    endGame();
    return;
  }
  m_game.gameRunning = true;
  reloadLevel();
  m_game.mode = m_levelLoaded ? GameMode::Play : GameMode::Menu;
  if (!m_levelLoaded) m_game.gameRunning = false;
}

void GameApp::openMainMenu() {
  m_menus.openMainMenu();
  // The bot starts a game at once.
  m_autoplayWait = 0;
}

// Adds the kill bonus on every call, so it may run only once per level won, and before a reload
// zeroes the counts. Kills of 3, 1, 0 and 2 give 300 + 200 + 0 + 800 = 1300. With gameRunning
// false, Escape cannot go back into the finished level.
void GameApp::openLevelEnd() {
  m_game.gameRunning = false;
  const auto& kills = m_game.killCounts;
  m_game.score += 100 * kills[0] + 200 * kills[1] + 300 * kills[2] + 400 * kills[3];
  m_menus.openLevelEnd();
  m_autoplayWait = kAutoplayMenuSeconds;
}

void GameApp::endGame() {
  m_game.gameRunning = false;
  m_menus.openNameEntry();
  // The bot lingers to show how the game ended.
  m_autoplayWait = kAutoplayMenuSeconds;
}

void GameApp::handleFrameRequest(FrameRequest request) {
  switch (request) {
  case FrameRequest::None: break;
  case FrameRequest::OpenMainMenu: openMainMenu(); break;
  case FrameRequest::GameOver: endGame(); break;
  case FrameRequest::LevelEnd: openLevelEnd(); break;
  case FrameRequest::RestartGame: {
    // Unlike a new game from the menu, S keeps the carried bonuses.
    const auto bonuses = m_game.activeBonuses;
    startNewGame();
    // Has to be a copy put back after the reload; a reference would see the list startNewGame has
    // just emptied.
    m_game.activeBonuses = bonuses;
    break;
  }
  case FrameRequest::RetryLevel:
    // Cancels the step up made by the create step: 4 becomes 3 here and 4 again on loading.
    m_game.level -= 1;
    reloadLevel();
    m_game.mode = m_levelLoaded ? GameMode::Play : GameMode::Menu;
    break;
  }
}

Status GameApp::updateFrame() {
  // The mode alone is not enough, since play needs a loaded level and a hero. Keep this test the
  // same as the one in drawFrame, or a frame would update one thing and draw another.
  if (m_game.mode == GameMode::Play && m_levelLoaded && m_game.hasHero()) runPlay();
  else runMenu();
  return m_quitRequested ? kQuitAfterUpdate : kOk;
}

void GameApp::runPlay() {
  WorldContext world = context();
  if (m_autoplay) world.keys = m_bot.steer(m_game);
  // The request is carried out only once the play frame has returned, because a reload destroys
  // the monsters, heroes and items that frame works on.
  handleFrameRequest(runPlayFrame(m_game, world, elapsedTime()));
}

void GameApp::runMenu() {
  const float t = elapsedTime();
  if (m_game.screen == kLevelEndScreen) placeMenuMonsters(t);
  m_menus.update(t, m_heldKeys);
  // The mode is tested again because the menu update above may have started play. The wait runs
  // down only for autoplay in menu mode; at zero the bot goes on from the level-end screen and
  // starts a new game from any other.
  if (m_game.mode == GameMode::Menu && m_autoplay && (m_autoplayWait -= t) <= 0) {
    if (m_game.screen == kLevelEndScreen) continueGame();
    else startNewGame();
  }

  m_game.keyRepeatGuard -= t;
  // m_keys.escape stays true as long as the key is held, so the guard time keeps one press from
  // acting on frame after frame.
  if (m_game.mode == GameMode::Menu && m_keys.escape && m_game.keyRepeatGuard <= 0 && m_game.gameRunning &&
      m_levelLoaded) {
    // Leaving the options page this way takes back what was changed on it.
    if (m_game.screen == kOptionsScreen) m_menus.restoreOptionsCopy();
    m_game.mode = GameMode::Play;
    m_game.keyRepeatGuard = kKeyGuardSeconds;
  }
  // handleMessage only ever sets these flags. Clearing them after the menus have run lets each
  // click count for a single menu update.
  m_game.leftWentDown = m_game.leftWentUp = false;
}

void GameApp::resumePlay() {
  m_game.mode = GameMode::Play;
  m_game.screen = kNoScreen;
}

// Changes the device and m_options but writes no file; saveOptions does that. Restoring calls it
// again because the ramp is set on the device.
void GameApp::applyBrightness(int brightness) {
  m_options.brightness = brightness;
  device()->setGammaRamp(brightnessRamp(brightness));
}

void GameApp::playSound(const std::string& name, int volume) { m_sound.play(name, false, volume); }
bool GameApp::isSoundBusy(const std::string& name) const { return m_sound.isBusy(name); }
void GameApp::quit() { m_quitRequested = true; }

void GameApp::loadGame() {
  // The nibbla:: prefix is needed: inside the class the plain name finds this method, not the free
  // function. On failure nothing is reloaded and the mode stays as it was.
  if (!nibbla::loadGame(m_userFiles.save, m_records, m_game, m_options)) return;
  saveOptions(); // the saved difficulty is the player's option again
  m_game.gameRunning = true;
  reloadLevel(); // the level after the one saved
  m_game.mode = m_levelLoaded ? GameMode::Play : GameMode::Menu;
  if (!m_levelLoaded) m_game.gameRunning = false;
}

bool GameApp::saveGame() {
  std::string error;
  if (nibbla::saveGame(m_game, m_options, m_userFiles.save, m_records, error)) return true;
  std::cerr << "nibbla: " << error << "\n";
  return false;
}

std::vector<TableEntry> GameApp::readTable() {
  std::vector<TableEntry> entries;
  for (const ScoreRecord& record : nibbla::readTable(m_userFiles.table, m_records))
    entries.push_back({record.name, static_cast<long>(record.score)});
  return entries;
}

bool GameApp::qualifiesForTable(long score) {
  return nibbla::qualifiesForTable(score, nibbla::readTable(m_userFiles.table, m_records));
}

void GameApp::addToTable(const std::string& name, long score) {
  std::string error;
  if (!nibbla::addToTable(name, score, m_userFiles.table, m_records, error)) std::cerr << "nibbla: " << error << "\n";
}

void GameApp::saveOptions() {
  std::string error;
  if (!nibbla::saveOptions(m_userFiles.options, m_options, m_records, error))
    std::cerr << "nibbla: " << error << "\n";
}

void GameApp::startMusic() {
  // Without a path chosen by createDeviceResources this silently does nothing.
  if (!m_game.musicPath.empty()) m_music.start(m_folders.data / m_game.musicPath, m_options.musicVolume);
}

void GameApp::stopMusic() { m_music.stop(); }

void GameApp::setMusicVolume(int mixerVolume) { m_music.setMixerVolume(mixerVolume); }

// Places the models relative to the camera, 900 ahead and 150 to the left, so they appear in the
// same spot of the view wherever the level left it. The bound of 4 keeps k inside kHeights.
void GameApp::placeMenuMonsters(float seconds) {
  const MovingFrame& camera = m_game.camera;
  static constexpr float kHeights[4] = {200, 110, 30, -50};
  for (size_t k = 0; k < m_game.menuMonsters.size() && k < 4; ++k) {
    MdlModel& model = *m_game.menuMonsters[k];
    model.frame.position = camera.position + 900.0f * camera.forward - 150.0f * camera.right + kHeights[k] * camera.up;
    // The model's up axis is lined up with the camera's before the turn, so that it spins upright
    // in the view.
    model.frame.turnToward(model.frame.up, model.frame.position + camera.up);
    model.frame.rotate(model.frame.up, seconds);
    model.advanceFrame(seconds);
    model.update(seconds);
  }
}

Status GameApp::drawFrame() {
  Device& d = *device();
  beginWorldFrame(d, m_game.camera);
  if (m_game.mode == GameMode::Play && m_levelLoaded && m_game.hasHero()) {
    drawWorld(m_game, m_resources, m_batch, d, m_textures);
    drawHud(m_game, m_resources, d, m_textures);
  } else {
    m_menus.draw(d);
    if (m_game.screen == kLevelEndScreen) {
      d.setRenderState(RenderState::ZEnable, 1);
      // Depth already in the buffer would otherwise hide parts of the models, which belong in
      // front of the menu.
      d.clear(ClearFlags::ZBuffer, 0);
      for (auto& model : m_game.menuMonsters) m_resources.modelGroup.add(*model);
      m_resources.modelGroup.draw(d, m_textures.models);
    }
    drawSaveMessage(m_game, m_resources, d);
    // Comes last so that the pointer lands on top of the menu, the models and the save message.
    m_menus.drawPointer(d);
  }
  endWorldFrame(d);
  return kOk;
}

void GameApp::trackKey(const platform::InputEvent& event) {
  // Has to come before the switch, whose default returns early for keys that play does not read.
  // Keys such as Up go into both sets.
  m_heldKeys.set(heldKeyOf(event.key), event.down);
  bool* key = nullptr;
  switch (event.key) {
  case SDLK_LEFT: key = &m_keys.left; break;
  case SDLK_RIGHT: key = &m_keys.right; break;
  case SDLK_UP: key = &m_keys.up; break;
  case SDLK_DOWN: key = &m_keys.down; break;
  case SDLK_SPACE: key = &m_keys.fire; break;
  case SDLK_ESCAPE: key = &m_keys.escape; break;
  case SDLK_RETURN:
  case SDLK_KP_ENTER: key = &m_keys.enter; break;
  case SDLK_s: key = &m_keys.restart; break;
  default: return;
  }
  *key = event.down;
}

// Context menu and help messages end here with 0; the rest, input included, also goes on to
// AppShell.
int64_t GameApp::handleMessage(const ShellMessage& message) {
  using platform::InputEvent;
  if (message.type == MessageType::ContextMenu) return 0;
  if (message.type == MessageType::Command && message.param == Command::Help) return 0;
  if (message.type == MessageType::Input) {
    const InputEvent& event = message.input;
    if (event.type == InputEvent::Type::Key) trackKey(event);
    if (event.type == InputEvent::Type::Window && event.window == InputEvent::Window::FocusLost) {
      // Once the focus is gone, the release of a held key may never arrive, and the key would stay
      // down for good.
      m_keys = {};
      m_heldKeys.clear();
    }
    if (event.type == InputEvent::Type::Button && event.button == 1) {
      (event.down ? m_game.leftWentDown : m_game.leftWentUp) = true;
    }
    if (event.type == InputEvent::Type::Mouse && m_game.mode == GameMode::Menu) {
      // The pointer stops at the edge: 985 plus a move of 20 gives 1005, held to 990. Moves made
      // during play are ignored.
      m_game.cursorX = std::clamp(m_game.cursorX + event.dx, 10, 990);
      m_game.cursorY = std::clamp(m_game.cursorY + event.dy, 10, 740);
    }
  }
  return AppShell::handleMessage(message);
}

} // namespace nibbla
