#pragma once
// The one record every vorla rule works on: board cells with their links,
// player slots, the weapon table, the phase and turn state, and the timing
// state of the animations whose completion the rules wait for.
//
// Arrays keep the index ranges the rules are written in: cells 1..225 inside
// -20..250 (indices around the board read as empty, missing cells), players
// 0..8 (0 collects empty cells, 8 mine cells), weapons 1..24 (1..7 used).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vorla/rules/sprite_timing.h"

namespace vorla {

inline constexpr int kBoardSize = 15;
inline constexpr int kCellCount = 225;
inline constexpr int kFirstCellIndex = -20;
inline constexpr int kLastCellIndex = 250;
inline constexpr int kMaxPlayers = 7;
inline constexpr int kMineOwner = 8;
inline constexpr int kWeaponCount = 7;
inline constexpr int kFireSlotCount = 25;
inline constexpr int kSplashSlotCount = 25;
inline constexpr int kBlockHitSlotCount = 60;
inline constexpr int kStrikeSlotCount = 25;
inline constexpr int kBuiltinBoardCount = 5;

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// Phase values; only ever compared for equality.
enum GameModeValue : int32_t {
  ModeNone = 0,
  ModeIntro = 2,
  ModeSetup = 4,
  ModeBoardIntro = 8,
  ModePlaying = 16,
  ModeResults = 64,
};

// Bits of `TurnFlags`, by their numeric weight.
namespace TurnFlag {
inline constexpr int32_t AwaitInput = 2;
inline constexpr int32_t Targeting = 4;
inline constexpr int32_t WeaponActive = 8;
inline constexpr int32_t BannerActive = 1024;
inline constexpr int32_t EliminationPending = 2048;
inline constexpr int32_t ChainReaction = 4096;
inline constexpr int32_t ViewFollow = 8192;
inline constexpr int32_t TurnEndWait = 16384;
inline constexpr int32_t GameWon = 131072; // only ever the whole value
inline constexpr int32_t ItemEvent = 262144;
inline constexpr int32_t ComputerTurn = 2097152;
inline constexpr int32_t AiMoving = 4194304;
inline constexpr int32_t AiClickWait = 8388608;
inline constexpr int32_t AiWeaponMode = 16777216;
} // namespace TurnFlag

struct CellRecord {
  bool Exists = false;
  int32_t Balls = 0; // mines left on a mine cell
  int32_t Owner = 0; // 0 nobody, 1..7 player, 8 mines
  int32_t NextBalls = 0;
  int32_t AiScore = 0;
  float ViewX = 0, ViewY = 0;
  Rect DrawRect;
  Rect HomeRect;
  float CentreX = 0, CentreY = 0;
  Vec3 FlyPos;
  Vec3 HomePos;
  int32_t Capacity = 0;
  std::array<int32_t, 19> Links{}; // 1..18; [0] unused
  uint8_t FireSlot = 0;            // 0 not burning, else fire slot 1..25
  uint8_t Tile = 0;
  uint8_t Item = 0; // 0 none, 1 extra turn, 2 money, 3 star burst
  bool FlyingIn = false;
};

// Cells -20..250. Any index outside that range reads as a fresh empty,
// missing cell and writes to it are dropped, so a bad link can never reach
// memory outside the board.
class CellArray {
public:
  CellRecord& operator[](int index) {
    if (index < kFirstCellIndex || index > kLastCellIndex) {
      m_outside = CellRecord{};
      return m_outside;
    }
    return m_cells[static_cast<size_t>(index - kFirstCellIndex)];
  }
  const CellRecord& operator[](int index) const {
    if (index < kFirstCellIndex || index > kLastCellIndex) return kEmpty;
    return m_cells[static_cast<size_t>(index - kFirstCellIndex)];
  }
  void clear() { m_cells.fill(CellRecord{}); }

private:
  static inline const CellRecord kEmpty{};
  std::array<CellRecord, kLastCellIndex - kFirstCellIndex + 1> m_cells{};
  CellRecord m_outside{};
};

struct PlayerRecord {
  int32_t BallsLeft = 0;
  int32_t BallsPerTurn = 4;
  bool Alive = false;
  int32_t Money = 0;
  float ViewX = 0, ViewY = 0;
  bool IsComputer = false;
  uint8_t ControlType = 0; // 0 human, 1..5 personality, 6 random, 7 off
  int32_t BallsOnBoard = 0;
  std::array<int32_t, 9> AiWeights{};
  std::array<float, 9> AiWeaponWeights{};
  float ViewLerp = 0.075f;
  int32_t StatBalls = 0, StatCells = 0;
  int32_t WeaponsUsed = 0;
  int32_t RoundsSurvived = 0;
  int32_t Team = 0;
};

struct WeaponRecord {
  std::string Name;
  int32_t Cost = 0;
  std::string Range;
  std::string Description;
};

struct AiTarget {
  int32_t Target = 0;
  Vec3 TargetView;
};

// A fire burning on a cell, or a splash of water where a ball burnt.
struct EffectSlot {
  bool Active = false;
  float X = 0, Y = 0;
  int32_t Frame = 0;
  uint32_t LastTick = 0;
};

struct StrikeSlot {
  int32_t Cell = 0;
  bool Active = false;
  int32_t Frame = 0;
  int32_t DamageFrame = 0;
  uint32_t LastTick = 0;
};

// The visible-cell lists: one list number per scroll position and the lists.
struct ViewListTable {
  static constexpr int kMinLeft = -500, kMaxLeft = 300;
  static constexpr int kMinTop = -375, kMaxTop = 875;
  static constexpr int kColumns = kMaxLeft - kMinLeft + 1; // 801
  static constexpr int kRows = kMaxTop - kMinTop + 1;      // 1251
  static constexpr int kListCount = 1001;
  static constexpr int kListBytes = 226;
  static_assert(kListCount <= 65536 && kColumns <= 65536, "a run fits two 16-bit fields");

  // Neighbouring scroll positions mostly share a list, so the file's million
  // list numbers are kept as runs along each row: some 17 000 runs, 70 KB
  // instead of 4 MB.
  struct Run {
    uint16_t column; // where the run starts in its row
    uint16_t list;
  };
  std::vector<Run> Runs;           // row by row, each row's runs from column 0 on
  std::vector<uint32_t> RowStarts; // kRows + 1 offsets into Runs
  std::vector<uint8_t> Lists;      // kListCount x kListBytes

  // The list number at a column and row of the table; -1 when the table is
  // empty or they lie outside it.
  int ListAt(int column, int row) const;
};

// A button of the set-up screen (1..21 used; 11 and 13 unused).
struct SetupButton {
  uint8_t Pressed = 0;
  Rect Source;
  int32_t X = 0, Y = 0;
  std::string Caption;
  Rect HitBox;
};
inline constexpr int kSetupButtonCount = 22;

inline constexpr int kHitMapWidth = 723;
inline constexpr int kHitMapHeight = 1199;

struct GameState {
  // Phases.
  int32_t GameMode = ModeNone;
  bool LeaveLoop = false;
  bool RestartingDisplay = false;
  bool FadeInPending = false;
  bool HelpKeyDown = false;
  bool StatsPending = false;
  bool ShowWinner = false; // the results screen shows the winner, not the statistics
  // Space toggles it while only computers play: the frame loop then runs
  // several frames per drawn frame (the rules see no difference).
  bool FastForward = false;

  // Screen size and the offsets that centre the 800 x 600 layouts.
  int32_t ScreenWidth = 0, ScreenHeight = 0;
  int32_t LayoutOffsetX = 0, LayoutOffsetY = 0;

  // Board, players, weapons.
  CellArray Cells;
  std::array<PlayerRecord, 9> Players{};
  std::array<WeaponRecord, 25> WeaponTable{};
  std::array<AiTarget, 8> AiTargets{};

  // Game in progress.
  int32_t CurrentPlayer = 0;
  int32_t Round = 1;
  int32_t HoverCell = 0;
  int32_t FocusCell = 0;
  int32_t TurnFlags = 0;
  uint32_t TurnEndTick = 0;
  uint32_t ChainStepTick = 0;
  int32_t ChainBonus = 0;
  uint8_t PlayersAlive = 0;
  int32_t EliminatedPlayer = 0;
  int32_t WeaponUsesLeft = 1;
  int32_t SelectedWeapon = 0;
  int32_t AiWeapon = 0;
  uint8_t ItemCell = 0;
  int32_t SlotTargetMoney = 0, SlotStep = 0;
  int32_t SelectedBoard = 0;
  std::string BoardName;
  int32_t BoardCellCount = 0;
  std::array<int32_t, 8> StartCells{}; // 1..7
  int32_t StartCellCount = 0;
  int32_t ItemCount = 0;
  Rect View;
  Vec3 ViewFocus;
  std::array<int32_t, 4> ViewLimits{}; // min x, max x, min y, max y of View right/bottom
  int32_t FlyingCount = 0;

  // Set-up screen.
  std::array<SetupButton, 31> Buttons{};
  int32_t HoverButton = 0, PrevHoverButton = 0;

  // Configuration.
  int32_t MusicLoopCount = 0;
  int32_t BackdropCount = 0;

  // Lookup tables read at start-up.
  std::vector<uint8_t> CellHitMap; // kHitMapWidth x kHitMapHeight cell indices
  ViewListTable ViewLists;

  // Effects the rules start and wait for (drawn by the board drawing).
  std::array<EffectSlot, kFireSlotCount + 1> FireSlots{};       // 1..25
  std::array<EffectSlot, kSplashSlotCount + 1> SplashSlots{};   // 1..25
  std::array<EffectSlot, kBlockHitSlotCount + 1> BlockHits{};   // 1..60
  int32_t BlockHitsRunning = 0;
  FrameAnimState ItemAnim;
  MovingSprite PlayerBanner;
  MovingSprite EliminationBanner;
  MovingSprite WinnerBanner;
  std::array<MovingSprite, 7> Stars{};           // 1..6
  std::array<uint32_t, 7> StarArrivedTick{};     // 0 = still flying
  std::array<bool, 7> StarDone{};

  // Weapons.
  std::array<StrikeSlot, kStrikeSlotCount + 1> StrikeSlots{}; // 1..25
  uint32_t StrikeStartTick = 0;
  uint8_t MissileFirst = 0, MissileLast = 0;
  uint8_t LightningDamage = 0, LightningHits = 0;
  bool LightningFire = false;

  // Computer players (personalities 2..5 from the computer player file).
  uint8_t AiMode = 0;
  std::array<std::string, 6> PersonalityNames{};
  std::array<std::array<std::array<int32_t, 2>, 6>, 6> ModeRanges{};   // [personality][mode 2..5] = {low, high}
  std::array<std::array<std::array<int32_t, 2>, 8>, 6> WeaponRanges{}; // [personality][weapon 1..7]
  std::array<std::array<int32_t, 8>, 6> WeaponThresholds{};            // [personality][weapon 1..7]
};

// Index arithmetic of the 15 x 15 rhombus, column by column.
inline int CellIndex(int x, int y) { return (x - 1) * kBoardSize + y; }
inline int CellColumn(int index) { return (index - 1) / kBoardSize + 1; }
inline int CellRow(int index) { return (index - 1) % kBoardSize + 1; }

// Recomputes one cell's tile picture (on bytes, as the pictures are numbered).
void UpdateTile(GameState& s, int index);
// Recomputes the tiles of cells 1..225.
void UpdateTile(GameState& s);

// The cell at a position 1..19 of the distance-2 pattern around `FocusCell`,
// read from the stored links; any other position gives 0.
int32_t PatternCell(const GameState& s, int position);
// The same, found by walking links 1..6 (works before links 7..18 exist).
int32_t PatternCellByWalk(const GameState& s, int position);

// Puts a player slot back to its new-board defaults.
void ResetPlayer(GameState& s, int player);

// Link k (1..6) of a cell from the grid alone: 0 off the 15 x 15 grid.
int32_t GridLink(int index, int direction);

} // namespace vorla
