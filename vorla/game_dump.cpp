/*
 * Turns the game state into one JSON object: the general values at the top level, with an array of
 * players and an array of cells built first and then placed in it. It only reads the state, so a
 * dump does not disturb a game.
 */
#include "vorla/game_dump.h"

namespace vorla {

nlohmann::json DumpGameState(const GameState& s) {
  nlohmann::json players = nlohmann::json::array();
  // Slots are numbered from 1 and entry 0 is not written, so player 1 stands at array position 0;
  // the "Player" value carries the real number.
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& r = s.Players[static_cast<size_t>(p)];
    players.push_back({{"Player", p},
                       {"Alive", r.Alive},
                       {"IsComputer", r.IsComputer},
                       {"ControlType", r.ControlType},
                       {"Money", r.Money},
                       {"BallsLeft", r.BallsLeft},
                       {"BallsPerTurn", r.BallsPerTurn},
                       {"BallsOnBoard", r.BallsOnBoard},
                       {"ViewX", r.ViewX},
                       {"ViewY", r.ViewY},
                       {"ViewLerp", r.ViewLerp},
                       {"StatBalls", r.StatBalls},
                       {"StatCells", r.StatCells},
                       {"WeaponsUsed", r.WeaponsUsed},
                       {"RoundsSurvived", r.RoundsSurvived},
                       {"Team", r.Team}});
  }
  nlohmann::json cells = nlohmann::json::array();
  // Cells whose Exists is false are written too, which keeps positions regular: cell 5 is at
  // position 4.
  for (int i = 1; i <= kCellCount; ++i) {
    const CellRecord& c = s.Cells[i];
    nlohmann::json links = nlohmann::json::array();
    // The same shift applies here: Links[1] becomes element 0 and Links[18] element 17.
    for (int k = 1; k <= 18; ++k) links.push_back(c.Links[static_cast<size_t>(k)]);
    cells.push_back({{"Cell", i},
                     {"Exists", c.Exists},
                     {"Owner", c.Owner},
                     {"Balls", c.Balls},
                     {"Capacity", c.Capacity},
                     {"Item", c.Item},
                     {"FireSlot", c.FireSlot},
                     {"Links", links}});
  }
  return {{"GameMode", s.GameMode},
          {"TurnFlags", s.TurnFlags},
          {"Round", s.Round},
          {"CurrentPlayer", s.CurrentPlayer},
          {"SelectedBoard", s.SelectedBoard},
          {"ScreenWidth", s.ScreenWidth},
          {"ScreenHeight", s.ScreenHeight},
          {"BoardName", s.BoardName},
          {"View", {s.View.left, s.View.top, s.View.right, s.View.bottom}},
          {"Players", players},
          {"Cells", cells}};
}

} // namespace vorla
