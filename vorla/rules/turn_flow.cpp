// The per-frame turn dispatcher, passing the turn, the banners and the view
// glide. Each step waits on TickCount or on a sprite's active flag, so the
// same frames replay identically under the virtual clock.
#include "vorla/rules/turn_flow.h"

#include "vorla/rules/cell_items.h"
#include "vorla/rules/chain_reaction.h"
#include "vorla/rules/eliminations.h"

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

// The signed result lets a start time later than `now` count as not yet elapsed: 100 against 150
// gives -50, where unsigned arithmetic would give a huge wait already over.
int64_t Elapsed(uint32_t now, uint32_t since) { return static_cast<int64_t>(now) - static_cast<int64_t>(since); }

PlayerRecord& Current(GameState& s) { return s.Players[static_cast<size_t>(s.CurrentPlayer)]; }

// Lands the flying cells of the visible list a fifth of their way per frame.
void StepFlyIn(GameContext& ctx) {
  GameState& s = ctx.state;
  for (const int i : VisibleCells(s, s.View.left, s.View.top)) {
    CellRecord& c = s.Cells[i];
    if (!c.Exists || !c.FlyingIn) continue;
    c.FlyPos = Lerp(c.FlyPos, c.HomePos, 0.2f);
    c.DrawRect = {RoundHalfEven(c.FlyPos.x), RoundHalfEven(c.FlyPos.y), RoundHalfEven(c.FlyPos.x + 64.0),
                  RoundHalfEven(c.FlyPos.y + 64.0)};
    // The glide covers a fraction of what remains, so landing is judged on the rounded rectangle
    // and not on the exact position. Clearing FlyingIn keeps a landed cell from being counted down
    // twice.
    if (c.DrawRect == c.HomeRect) {
      c.FlyingIn = false;
      --s.FlyingCount;
      if (s.FlyingCount == 5) ctx.sound.Play(Snd_Crash);
    }
  }
}

void PassTurnAfterPause(GameContext& ctx, uint32_t now) {
  GameState& s = ctx.state;
  if ((s.TurnFlags & TurnFlag::TurnEndWait) && Elapsed(now, s.TurnEndTick) > kTurnEndPauseMs) {
    // NextPlayer saves the old view and picks the player whose view the glide then follows, so it
    // runs before the new flags take effect. Dropping TurnEndWait makes the turn pass only once
    // per pause.
    NextPlayer(ctx);
    s.TurnFlags |= TurnFlag::BannerActive | TurnFlag::ViewFollow;
    s.TurnFlags &= ~TurnFlag::TurnEndWait;
  }
}

} // namespace

void FollowCurrentPlayer(GameContext& ctx) {
  GameState& s = ctx.state;
  const PlayerRecord& p = Current(s);
  // ViewFocus holds the unrounded position between frames; NextPlayer resets it to the current
  // view, so the glide starts where the screen stands.
  FollowView(ctx, s.ViewFocus, {p.ViewX, p.ViewY, 0.0f});
}

void RunTurnLogic(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  // An item event holds up passing the turn, computer play, ball placing and chain waves until its
  // flag is gone. The turn is passed first, so the computer check below already sees the new
  // player.
  if (!(s.TurnFlags & TurnFlag::ItemEvent)) {
    PassTurnAfterPause(ctx, now);
    if (Current(s).IsComputer) ComputerStep(ctx);
    if (s.TurnFlags & TurnFlag::AwaitInput) {
      if (s.HoverCell >= 1) {
        ctx.draw.DrawHoverMarker(s.HoverCell);
        if (ctx.input.LeftDown()) PlaceBall(ctx);
      } else if (ctx.input.LeftDown() && s.SelectedWeapon == 0) {
        ctx.sound.Play(Snd_TinyBeep);
      }
    }
    // Waves come more than kWaveIntervalMs apart and stop while an elimination is pending.
    if (Elapsed(now, s.ChainStepTick) > kWaveIntervalMs && (s.TurnFlags & TurnFlag::ChainReaction) &&
        !(s.TurnFlags & TurnFlag::EliminationPending))
      OverflowWave(ctx);
  }
  // These are tests for equality, not for a bit: with a further flag set, such as ViewFollow, no
  // marker is drawn.
  if ((s.TurnFlags == TurnFlag::Targeting || s.TurnFlags == TurnFlag::WeaponActive) && s.HoverCell > 0)
    ctx.draw.DrawHoverMarker(s.HoverCell);
  if (ctx.input.RightDown() && s.HoverCell >= 1) ShowCapturePreview(ctx);
  // The weapon's effect waits until the view has finished gliding.
  if ((s.TurnFlags & TurnFlag::WeaponActive) && !(s.TurnFlags & TurnFlag::ViewFollow)) RunWeapon(ctx);
  if (s.BlockHitsRunning > 0) RunHitEffects(ctx);
  if (s.TurnFlags & TurnFlag::ViewFollow) FollowCurrentPlayer(ctx);
  // The flag is read again here, so an item event raised by a step above starts in this same
  // frame, and the banner and elimination wait for it.
  if (s.TurnFlags & TurnFlag::ItemEvent) {
    RunItemEvent(ctx);
  } else {
    if (s.TurnFlags & TurnFlag::BannerActive) RunBanner(ctx);
    if (s.TurnFlags & TurnFlag::EliminationPending) RunElimination(ctx);
  }
}

void NextPlayer(GameContext& ctx) {
  GameState& s = ctx.state;
  s.WeaponUsesLeft = 1;
  // The view has to be saved before CurrentPlayer changes, or it would land in the next player's
  // record. It is where this player's next turn will glide back to.
  Current(s).ViewX = static_cast<float>(s.View.left);
  Current(s).ViewY = static_cast<float>(s.View.top);
  // Eight tries reach every slot; with nobody alive the turn stays put.
  for (int tries = 0; tries < 2 * kMaxPlayers; ++tries) {
    // The search begins at the slot after the current one, so a sole survivor is found again after
    // a full lap. Each wrap past the last slot counts as a round.
    s.CurrentPlayer += 1;
    if (s.CurrentPlayer >= kMaxPlayers + 1) {
      s.Round += 1;
      s.CurrentPlayer = 1;
      if (s.Round % 5 == 0) ctx.sound.PlayMusic();
    }
    if (Current(s).Alive) break;
  }
  StartPlayerBanner(s, s.CurrentPlayer);
  ctx.draw.PlayerColoursChanged(s.CurrentPlayer);
  s.ViewFocus = {static_cast<float>(s.View.left), static_cast<float>(s.View.top), 0.0f};
  if (s.GameMode == ModePlaying) ctx.sound.Play(Snd_PlayerChange);
  PlayerRecord& p = Current(s);
  p.BallsLeft = p.BallsPerTurn;
  if (!p.IsComputer) {
    s.TurnFlags &= ~TurnFlag::ComputerTurn;
  } else {
    s.TurnFlags |= TurnFlag::ComputerTurn;
    // The hover cell and the old target are cleared before the computer's turn is prepared, so
    // neither carries over from an earlier turn.
    s.HoverCell = 0;
    s.AiTargets[static_cast<size_t>(s.CurrentPlayer)].Target = 0;
    PrepareComputerTurn(ctx);
    ComputeAttackWeights(ctx);
  }
}

void RunBanner(GameContext& ctx) {
  GameState& s = ctx.state;
  // The copies are 2 path points apart and advance one point per call. On a path of 100 steps the
  // banner ends when CurrentStep reaches 98, and it is still drawn on that frame.
  AdvanceMovingSprite(s.PlayerBanner, 8, 2, 1.0f);
  ctx.draw.DrawPlayerBanner();
  if (s.PlayerBanner.Active) return;
  s.TurnFlags &= ~TurnFlag::BannerActive;
  if (Current(s).IsComputer && s.EliminatedPlayer == 0) s.TurnFlags |= TurnFlag::ComputerTurn;
  // Input opens only when no other flag is left; otherwise whichever step clears the last flag
  // must open it.
  if (s.TurnFlags == 0) s.TurnFlags = TurnFlag::AwaitInput;
}

void FollowView(GameContext& ctx, Vec3& position, Vec3 target) {
  GameState& s = ctx.state;
  // The glide runs on the unrounded position. Working from the rounded view would stall it: with a
  // ViewLerp of 0.1 and 4 pixels to go, each step of 0.4 would round away.
  position = Lerp(position, target, Current(s).ViewLerp);
  s.View.left = RoundHalfEven(position.x);
  s.View.top = RoundHalfEven(position.y);
  s.View.right = s.View.left + s.ScreenWidth;
  s.View.bottom = s.View.top + s.ScreenHeight;
  if (s.View.left == RoundHalfEven(target.x) && s.View.top == RoundHalfEven(target.y)) {
    // While AiMoving is set the view goes on following even after it has arrived.
    if (!(s.TurnFlags & TurnFlag::AiMoving)) s.TurnFlags &= ~TurnFlag::ViewFollow;
    if (s.TurnFlags == 0) s.TurnFlags = TurnFlag::AwaitInput;
  }
}

void ShowCapturePreview(GameContext& ctx) {
  GameState& s = ctx.state;
  if (s.TurnFlags != TurnFlag::AwaitInput) return;
  const CellRecord& h = s.Cells[s.HoverCell];
  for (int k = 1; k <= 6; ++k) {
    const int n = h.Links[static_cast<size_t>(k)];
    if (n == 0 || !s.Cells[n].Exists) continue;
    const CellRecord& target = s.Cells[n];
    std::string chance, team;
    if (target.Balls > 0 && target.Owner != s.CurrentPlayer) {
      // A hovered cell of capacity 6 beside a target with 3 balls gives 10 * 3 + 40, so 70%. A
      // target holding as many balls as that capacity, or more, shows 40%. Empty cells and the
      // player's own get no chance text.
      const int diff = h.Capacity - target.Balls;
      chance = std::to_string(diff > 0 ? 10 * diff + 40 : 40) + "%";
    }
    // Team 0 is no team: nothing to show, as on the set-up screen.
    const int32_t ownerTeam = s.Players[static_cast<size_t>(target.Owner & 7)].Team;
    if (target.Owner >= 1 && target.Owner <= kMaxPlayers && ownerTeam > 0) team = std::to_string(ownerTeam);
    ctx.draw.DrawPreviewMark(n, chance, team);
  }
}

void RunBoardIntro(GameContext& ctx) {
  GameState& s = ctx.state;
  StepFlyIn(ctx);
  ctx.draw.DrawFlyIn();
  // The mode test makes the change to play, and its sound, happen once.
  if (s.FlyingCount <= 0 && s.GameMode == ModeBoardIntro) {
    s.GameMode = ModePlaying;
    ctx.sound.Play(Snd_Begin);
  }
  PassTurnAfterPause(ctx, ctx.TickCount());
  if (s.TurnFlags & TurnFlag::ViewFollow) FollowCurrentPlayer(ctx);
  if (s.TurnFlags & TurnFlag::BannerActive) RunBanner(ctx);
}

void SetupBannerSprites(GameState& s) {
  const float w = static_cast<float>(s.ScreenWidth), h = static_cast<float>(s.ScreenHeight);
  // The target centres the 256 by 64 picture: on a 1024 by 768 screen its corner goes to 384, 352.
  ArmMovingSprite(s.PlayerBanner, {-1150, -350, 0}, {w / 2 - 128, h / 2 - 32, 0}, 256, 64, 0.05f, true);
  ArmMovingSprite(s.EliminationBanner, {w + 800, -300, 0}, {w / 2 - 72, h / 2 + 68, 0}, 144, 36, 0.05f, true);
  ArmMovingSprite(s.WinnerBanner, {w + 325, static_cast<float>(s.LayoutOffsetY + 30), 0},
                  {static_cast<float>(s.LayoutOffsetX + 300), static_cast<float>(s.LayoutOffsetY + 30), 0}, 320, 160,
                  0.035f, true);
  // Arming a sprite also activates it, so the winner banner is switched off again until it is
  // wanted.
  s.WinnerBanner.Active = false;
  // Entry 0 is a filler, as the stars are counted from 1.
  const SpritePoint starStart[7] = {{}, {w + 50, h + 50, 0}, {-50, h + 50, 0}, {-50, h / 2, 0},
                                    {-50, -50, 0}, {w + 50, -50, 0}, {w + 50, h / 2, 0}};
  const SpritePoint starTarget[7] = {{},
                                     {w / 2 - 18, h / 2 - 71, 0},
                                     {w / 2 + 28, h / 2 - 43, 0},
                                     {w / 2 + 28, h / 2 + 8, 0},
                                     {w / 2 - 18, h / 2 + 38, 0},
                                     {w / 2 - 65, h / 2 + 8, 0},
                                     {w / 2 - 65, h / 2 - 50, 0}};
  for (int k = 1; k <= 6; ++k)
    ArmMovingSprite(s.Stars[static_cast<size_t>(k)], starStart[k], starTarget[k], 36, 36, 0.07f, false);
}

void StartPlayerBanner(GameState& s, int player) {
  if (player < 1 || player > kMaxPlayers) return;
  // Only the step counter is rewound. The path from SetupBannerSprites is reused, so that must
  // have run before, and again if the screen size changes.
  s.PlayerBanner.Active = true;
  s.PlayerBanner.CurrentStep = 0;
}

} // namespace vorla
