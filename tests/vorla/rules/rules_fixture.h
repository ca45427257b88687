#pragma once
// A game record with its services for rule tests: virtual clock, seeded
// random generator, a sound module that remembers what was played, and the
// do-nothing drawing.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/game_context.h"

namespace vorla_test {

class RecordingSound : public vorla::SoundPort {
public:
  void Play(vorla::SoundName name, bool) override { played.push_back(name); }
  void Stop(vorla::SoundName) override {}
  void Rewind(vorla::SoundName) override {}
  bool IsPlaying(vorla::SoundName name) const override {
    return std::find(stillPlaying.begin(), stillPlaying.end(), name) != stillPlaying.end();
  }
  void PlayMissile(int) override { ++missiles; }
  bool MissilePlaying(int) const override { return false; }
  void PlayMusic() override { ++musicStarts; }
  void ToggleMusic() override { ++musicToggles; }
  void ChangeVolume(int32_t step) override { volumeSteps.push_back(step); }

  int count(vorla::SoundName name) const { return static_cast<int>(std::count(played.begin(), played.end(), name)); }

  std::vector<vorla::SoundName> played;
  std::vector<vorla::SoundName> stillPlaying;
  std::vector<int32_t> volumeSteps;
  int missiles = 0, musicStarts = 0, musicToggles = 0;
};

struct RulesFixture {
  explicit RulesFixture(uint64_t seed = 1) : random(seed) {
    state.ScreenWidth = 800;
    state.ScreenHeight = 600;
  }

  // Builds a built-in board as a board change would.
  void LoadBoard(int board) {
    state.SelectedBoard = board;
    vorla::LoadBoard(ctx);
  }
  // Empties every cell and removes the items, keeping the board's shape.
  void ClearBoard() {
    for (int i = 1; i <= vorla::kCellCount; ++i) {
      vorla::CellRecord& c = state.Cells[i];
      c.Balls = c.Owner = 0;
      c.Item = c.FireSlot = 0;
    }
    for (auto& p : state.Players) p.BallsOnBoard = 0;
  }
  // Only these players take part; it is `current`'s turn in `round`.
  void Players(std::initializer_list<int> alive, int current, int round) {
    for (int p = 1; p <= vorla::kMaxPlayers; ++p) state.Players[static_cast<size_t>(p)].Alive = false;
    for (int p : alive) state.Players[static_cast<size_t>(p)].Alive = true;
    state.CurrentPlayer = current;
    state.Round = round;
  }
  void Put(int cell, int owner, int balls) {
    state.Cells[cell].Owner = owner;
    state.Cells[cell].Balls = balls;
    state.Players[static_cast<size_t>(owner)].BallsOnBoard += balls;
    vorla::UpdateTile(state, cell);
  }
  void Advance(double ms) { clock.advance(ms); }

  vorla::GameState state;
  vorla::InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random;
  RecordingSound sound;
  vorla::DrawHooks draw;
  vorla::GameContext ctx{state, input, clock, random, sound, draw, nullptr};
};

} // namespace vorla_test
