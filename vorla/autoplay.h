#pragma once
// Headless play harness: computer players in every slot, games played one
// after another, one line per game and a summary of wins per personality.
#include <array>
#include <cstdint>
#include <ostream>

#include "vorla/rules/game_context.h"

namespace vorla {

class Autoplay {
public:
  static constexpr int kMaxRounds = 500;
  // A game whose round does not move on for this long (about 17 minutes of
  // game time) is stuck and is reported as unfinished too.
  static constexpr int kMaxFramesPerRound = 60000;
  // How long the winner screen stays before the next game (frames).
  static constexpr int kWinnerScreenFrames = 120;

  Autoplay(int games, std::ostream& out) : m_gamesWanted(games), m_out(out) {}

  // Called once per frame after the phase ran. Returns true when every
  // requested game has been played.
  bool Step(GameContext& ctx);
  void PrintSummary() const;
  int GamesPlayed() const { return m_gamesPlayed; }

private:
  void StartGame(GameContext& ctx);
  enum class Ending { Won, TooManyRounds, Stalled };
  void FinishGame(GameContext& ctx, Ending ending);

  int m_gamesWanted; // 0 = until the program stops
  std::ostream& m_out;
  int m_gamesPlayed = 0;
  int m_unfinished = 0;
  enum class Phase { Idle, Playing, Winner } m_phase = Phase::Idle;
  int m_resultFrames = 0;
  int m_lastRound = 0;
  int m_framesInRound = 0;
  std::array<uint8_t, 8> m_personality{};
  std::array<int, 6> m_winsByPersonality{};
  std::array<int, 6> m_gamesByPersonality{};
};

} // namespace vorla
