// Fire balls in flight: walls stop them, breakable blocks and guns wear
// down under the hero's, the hero takes the monsters' and the guns'.
#include "nibbla/world/projectile.h"

#include <cmath>
#include <memory>

#include "nibbla/world/flash_effects.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"
#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

constexpr float kHitReach = 30.0f; // a ball this close (on the ground plane) hits
constexpr int kBlockDamage = 50;
constexpr int kGunDamage = 35;
constexpr size_t kNotFound = 9999;

bool withinReach(glm::vec3 a, glm::vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz < kHitReach * kHitReach;
}

void fly(Projectile& ball, float seconds) {
  ball.sprite.frame.position += ball.sprite.frame.forward * ball.speed * seconds;
}

// The cell is open again, and stays without food.
void openCell(GameState& game, Cell cell) {
  game.wallGrid[cell.row][cell.column] = kOpen;
  game.foodGrid[cell.row][cell.column] = 0;
}

void debrisAt(GameState& game, WorldContext& context, glm::vec3 point) {
  EffectContext effects = context.effects();
  game.explosions.push_back(spawnExplosion(point, effects));
}

// A hero ball burst on a block or gun at `cell`: it wears down, and breaks
// when spent. A block moved off its cell's centre is never found.
void damageTarget(GameState& game, WorldContext& context, Cell cell) {
  if (const size_t b = blockAt(game, cell.row, cell.column); b != kNotFound) {
    Block& block = *game.blocks[b];
    block.hitPoints -= kBlockDamage;
    if (block.hitPoints < 1) {
      debrisAt(game, context, block.frame.position);
      openCell(game, cell);
      game.blocks.erase(game.blocks.begin() + static_cast<std::ptrdiff_t>(b));
    }
  }
  if (const size_t g = gunAt(game, cell.row, cell.column); g != kNotFound) {
    Gun& gun = *game.guns[g];
    gun.health -= kGunDamage;
    if (gun.health < 1) {
      debrisAt(game, context, gun.frame.position);
      openCell(game, cell);
      // The post stands at the gun's index; both go.
      if (g < game.gunPosts.size()) game.gunPosts.erase(game.gunPosts.begin() + static_cast<std::ptrdiff_t>(g));
      game.guns.erase(game.guns.begin() + static_cast<std::ptrdiff_t>(g));
    }
  }
}

} // namespace

std::unique_ptr<Projectile> makeFireBall(glm::vec3 position, glm::vec3 direction, float speed,
                                         WorldContext& context) {
  auto ball = std::make_unique<Projectile>();
  EffectSpriteRecord r;
  r.position = position;
  r.width = r.height = 10;
  r.baseName = "fire_ball";
  r.extension = "tga";
  r.repeats = EffectSprite::kEndless; // the rules remove it, never its own clock
  ball->sprite.create(r, context.textures.effects, context.device);
  // The ball flies along its forward axis; keep the other two square to it.
  MovingFrame& f = ball->sprite.frame;
  f.forward = nibbla_platform::vec3Normalize(direction);
  const glm::vec3 up = std::abs(f.forward.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  f.right = nibbla_platform::vec3Normalize(glm::cross(up, f.forward));
  f.up = glm::cross(f.forward, f.right);
  ball->speed = speed;
  return ball;
}

void updateMonsterProjectiles(GameState& game, WorldContext& context, float seconds) {
  auto& balls = game.monsterProjectiles;
  for (size_t i = balls.size(); i-- > 0;) {
    Projectile& ball = *balls[i];
    fly(ball, seconds);
    const glm::vec3 at = ball.sprite.frame.position;
    if (gridAt(game.wallGrid, nearestCell(at)) != kOpen) {
      addSmallExplosion(game, context, at);
    } else if (heroShielded(game) || !withinReach(at, game.hero().frame.position)) {
      continue;
    } else {
      hurtHero(game, context, 100);
    }
    balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void updateHeroProjectiles(GameState& game, WorldContext& context, float seconds) {
  auto& balls = game.heroProjectiles;
  for (size_t i = balls.size(); i-- > 0;) {
    Projectile& ball = *balls[i];
    fly(ball, seconds);
    const glm::vec3 at = ball.sprite.frame.position;
    const Cell cell = nearestCell(at);
    if (const int code = gridAt(game.wallGrid, cell); code != kOpen) {
      addSmallExplosion(game, context, at);
      if (code > kSolidWall) damageTarget(game, context, cell);
      context.playSound("explode_bomb.wav");
    } else {
      size_t hit = 0;
      while (hit < game.monsters.size() && !withinReach(game.monsters[hit]->frame.position, at)) ++hit;
      if (hit == game.monsters.size()) continue;
      Monster& monster = *game.monsters[hit];
      monster.health -= static_cast<int>(monster.damageFactor * 100);
      monster.clearState();
      monster.painState = true;
      if (monster.health > 0) {
        addSmallExplosion(game, context, at);
        context.playSound("explode_bomb.wav");
      } else {
        killMonster(game, context, hit);
      }
    }
    balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

} // namespace nibbla
