// TEMPORARY weak stand-ins; see weapons_ai_pending.h.
#include "vorla/rules/weapons_ai_pending.h"

// A strong definition wins only if its namespace and parameter types match exactly; otherwise it
// is a different function and callers keep the weak one.
#define VORLA_PENDING __attribute__((weak))

namespace vorla {

VORLA_PENDING void RunWeaponBar(GameContext&) {}
VORLA_PENDING void RunWeapon(GameContext& ctx) {
  ctx.state.TurnFlags &= ~TurnFlag::WeaponActive;
  // AwaitInput returns only when no other flag is left, so a turn state still in progress is not
  // overwritten.
  if (ctx.state.TurnFlags == 0) ctx.state.TurnFlags = TurnFlag::AwaitInput;
}

VORLA_PENDING void FillWeaponTexts(GameState& s) {
  const char* names[] = {"", "Air Strike", "X-Mines", "Missile Barrage", "Bomb", "Missile", "Lightning Attack", "Water"};
  for (int w = 1; w <= kWeaponCount; ++w) s.WeaponTable[static_cast<size_t>(w)].Name = names[w];
}

// Stand-in computer: clicks a random cell that accepts its ball, with the
// same 301 ms click spacing as every click.
VORLA_PENDING void ComputerStep(GameContext& ctx) {
  GameState& s = ctx.state;
  ctx.input.ReleaseLeft();
  s.TurnFlags &= ~TurnFlag::AwaitInput;
  AiTarget& me = s.AiTargets[static_cast<size_t>(s.CurrentPlayer)];
  // True only while no other flag is set. Adding AiClickWait below makes it fail on the next
  // frames, so one target is drawn and kept until its click.
  if (s.TurnFlags == TurnFlag::ComputerTurn) {
    int candidates[kCellCount];
    int count = 0;
    for (int c = 1; c <= kCellCount; ++c)
      if (s.Cells[c].Exists && (s.Cells[c].Owner == 0 || s.Cells[c].Owner == s.CurrentPlayer)) candidates[count++] = c;
    // With no candidate the target is 0, which also avoids asking for a random index in 0..-1.
    me.Target = count ? candidates[ctx.RandomInt(0, count - 1)] : 0;
    s.TurnFlags |= TurnFlag::AiClickWait;
  }
  s.HoverCell = me.Target;
  // After a click at tick 1000 the next one comes at 1301 or later.
  if ((s.TurnFlags & TurnFlag::AiClickWait) && ctx.TickCount() - ctx.input.LastClickTick >= 301) {
    ctx.input.LastClickTick = ctx.TickCount();
    ctx.input.PressLeft();
    s.TurnFlags = (s.TurnFlags & ~TurnFlag::AiClickWait) | TurnFlag::AwaitInput;
  }
}
VORLA_PENDING void PrepareComputerTurn(GameContext&) {}
VORLA_PENDING void ComputeAttackWeights(GameContext&) {}
VORLA_PENDING void ReadComputerPlayers(GameState&, const std::filesystem::path&) {}

} // namespace vorla
