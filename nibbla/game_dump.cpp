// --dump-state: what tests and bug reports need to know about a run.
#include "nibbla/game_app.h"
#include "nibbla/world/play_frame.h"

namespace nibbla {
namespace {

// Turns the current game state into one JSON object without changing the game. Positions are given
// as the nearest maze cell, a [row, column] pair, instead of world coordinates. GameApp takes this
// dump in shutdownOnce before the level is torn down, since monsters and hero are gone afterwards.
nlohmann::json cellOf(const glm::vec3& position) {
  const Cell cell = nearestCell(position);
  return {cell.row, cell.column};
}

} // namespace

nlohmann::json GameApp::dump() const {
  const GameState& g = m_game;
  nlohmann::json state = {{"level", g.level},
                          {"lives", g.lives},
                          {"score", static_cast<int>(g.score)},
                          {"timeLeft", g.timeLeft},
                          {"gameRunning", g.gameRunning},
                          {"mode", g.mode == GameMode::Play ? "play" : "menu"},
                          {"screen", g.screen},
                          {"levelWon", g.levelWon},
                          {"foodLeft", foodLeft(g)},
                          {"kills", g.killCounts},
                          {"appTime", appTime()},
                          {"backBuffer", {backBufferWidth(), backBufferHeight()}}};
  // The "hero" key is left out when there is no hero, so readers have to test for it.
  if (g.hasHero()) state["hero"] = {{"cell", cellOf(g.hero().frame.position)}, {"health", g.hero().health}};
  // Starting from an explicit array makes a level without monsters dump as [] and not null; the
  // bonuses below do the same.
  nlohmann::json monsters = nlohmann::json::array();
  for (const auto& monster : g.monsters)
    monsters.push_back({{"model", monster->modelName}, {"cell", cellOf(monster->frame.position)}});
  state["monsters"] = monsters;
  nlohmann::json bonuses = nlohmann::json::array();
  for (const ActiveBonus& bonus : g.activeBonuses) bonuses.push_back({{"kind", bonus.kind}, {"remaining", bonus.remaining}});
  state["activeBonuses"] = bonuses;
  return state;
}

} // namespace nibbla
