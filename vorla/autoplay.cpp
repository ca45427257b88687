/*
 * Plays games one after another as a small state machine stepped once per frame. Idle waits for
 * the set-up phase, fills the slots and begins a game; Playing watches the round number until the
 * game is won, runs too long, stalls or is left; Winner holds the result for a while before set-up
 * returns. The personality drawn for each slot is kept until the end of the game, where it credits
 * the wins that the summary prints.
 */
#include "vorla/autoplay.h"

#include "vorla/rules/phases.h"
#include "vorla/rules/setup_screen.h"

namespace vorla {

void Autoplay::StartGame(GameContext& ctx) {
  GameState& s = ctx.state;
  // Slots skipped below must stay 0, because the result line leaves out players whose personality
  // is 0.
  m_personality.fill(0);
  for (int p = 1; p <= kMaxPlayers; ++p) {
    if (s.StartCells[static_cast<size_t>(p)] <= 0) continue;
    const auto personality = static_cast<uint8_t>(ctx.RandomInt(1, 5));
    JoinSlot(s, p, personality);
    m_personality[static_cast<size_t>(p)] = personality;
    m_gamesByPersonality[personality] += 1;
  }
  Begin(ctx);
  m_phase = Phase::Playing;
  m_lastRound = s.Round;
  m_framesInRound = 0;
}

void Autoplay::FinishGame(GameContext& ctx, Ending ending) {
  const GameState& s = ctx.state;
  ++m_gamesPlayed;
  m_out << "game " << m_gamesPlayed << ": board " << s.BoardName << ", ";
  if (ending == Ending::Won) {
    m_out << "winner";
    // Each survivor is credited, so one game can add more than one win.
    for (int p = 1; p <= kMaxPlayers; ++p)
      if (s.Players[static_cast<size_t>(p)].Alive) {
        const uint8_t personality = m_personality[static_cast<size_t>(p)];
        m_out << " " << p << " (personality " << int(personality) << ")";
        if (personality >= 1 && personality <= 5) m_winsByPersonality[personality] += 1;
      }
  } else {
    ++m_unfinished;
    if (ending == Ending::TooManyRounds) m_out << "unfinished after " << kMaxRounds << " rounds";
    else m_out << "unfinished, stuck in round " << s.Round;
  }
  m_out << ", rounds " << s.Round << ", personalities";
  for (int p = 1; p <= kMaxPlayers; ++p)
    if (m_personality[static_cast<size_t>(p)] != 0) m_out << " " << p << ":" << int(m_personality[static_cast<size_t>(p)]);
  m_out << "\n";
}

bool Autoplay::Step(GameContext& ctx) {
  GameState& s = ctx.state;
  const auto done = [&] { return m_gamesWanted > 0 && m_gamesPlayed >= m_gamesWanted; };
  if (done()) return true;
  switch (m_phase) {
  case Phase::Idle:
    if (s.GameMode == ModeSetup) StartGame(ctx);
    break;
  case Phase::Playing:
    m_framesInRound = s.Round == m_lastRound ? m_framesInRound + 1 : 0;
    m_lastRound = s.Round;
    // A win is tested before the limits, so a game won in round 501 still counts as won.
    if (s.GameMode == ModeResults && s.TurnFlags == TurnFlag::GameWon) {
      FinishGame(ctx, Ending::Won);
      m_phase = Phase::Winner;
      m_resultFrames = 0;
    } else if (s.Round > kMaxRounds || m_framesInRound > kMaxFramesPerRound) {
      FinishGame(ctx, s.Round > kMaxRounds ? Ending::TooManyRounds : Ending::Stalled);
      ReturnToSetup(ctx);
      m_phase = Phase::Idle;
    } else if (s.GameMode == ModeSetup) {
      m_phase = Phase::Idle; // the game was left with a key
    }
    break;
  case Phase::Winner:
    if (++m_resultFrames >= kWinnerScreenFrames) {
      ReturnToSetup(ctx);
      m_phase = Phase::Idle;
    }
    break;
  }
  // Checked again so that the last game ends the run in the frame it finishes, without waiting out
  // its winner screen.
  return done();
}

void Autoplay::PrintSummary() const {
  m_out << "summary: " << m_gamesPlayed << " games, " << m_unfinished << " unfinished; wins/seats by personality:";
  for (int k = 1; k <= 5; ++k) m_out << " " << k << "=" << m_winsByPersonality[k] << "/" << m_gamesByPersonality[k];
  m_out << "\n";
}

} // namespace vorla
