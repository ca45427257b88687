/*
 * Builds explosions, puffs, birth glows, flares and sparks out of sprites and moves them on each
 * frame. A spawn function fills a new EffectGroup and starts its countdown 1; the update functions
 * read that countdown to decide when to emit, add sprites on an effect tick and call
 * EffectGroup::update. Ground marks and birth glows go into lists the caller passes in, apart from
 * the group. Random numbers come from the context's generator, so adding or removing a draw shifts
 * the results after it.
 */
#include "nibbla/engine/effect_recipes.h"

#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

namespace Blend = nibbla_platform::Blend;
namespace TextureOp = nibbla_platform::TextureOp;

// The maze spans 0 .. 1680 on both horizontal axes.
constexpr float kMazeEnd = 1680.0f;
// Where a puff that only keeps its group alive is put: never in view.
constexpr glm::vec3 kHiddenPlace{10000.0f};

// a ... b - 1, as the game draws its random numbers.
int randomIn(platform::Random& random, int a, int b) {
  // Needs b > a, since an equal pair would divide by zero. For -50 and 50 the remainder is 0 to 99
  // and the result -50 to 49.
  return a + static_cast<int>(random.next() % static_cast<uint64_t>(b - a));
}

EffectSpriteRecord sprite(const glm::vec3& at, float size, const std::string& base, int frames, float frameSeconds) {
  EffectSpriteRecord r;
  r.position = at;
  r.width = r.height = size;
  r.baseName = base;
  r.frameCount = frames;
  r.frameDuration = frameSeconds;
  return r;
}

// One pass of 13 frames at 0.2 seconds takes 2.6 seconds, which is past the 2 seconds a countdown
// of 7 needs to enter flareWindow. An empty group would stop being live before its first flare.
EffectSpriteRecord hiddenPuff() { return sprite(kHiddenPlace, 1, "smoka", 13, 0.2f); }

std::string flareName(platform::Random& random) { return randomIn(random, 0, 2) == 0 ? "carflr20" : "carflr10"; }

// Open during the last 5 seconds of countdown 1: a group started at 7 waits 2 seconds, then emits
// until the countdown rests at 0.
bool flareWindow(const EffectGroup& group) {
  const float remaining = group.countdowns[1].remaining;
  return remaining > 0.0f && remaining < 5.0f;
}

void landDebris(EffectGroup& group, const glm::vec3& at, SpriteList& groundMarks, EffectContext& c) {
  // A piece that lands outside the maze leaves no mark, but still gets the flash and the burst
  // below.
  if (at.x > 0 && at.x < kMazeEnd && at.z > 0 && at.z < kMazeEnd) {
    EffectSpriteRecord mark = sprite({at.x, -40.0f, at.z}, 50, "sled1", 1, 12.0f);
    mark.extension = "tga";
    mark.destinationBlend = Blend::InvSrcAlpha;
    mark.alphaOperation = TextureOp::Modulate; // the mark's alpha 55 keeps it faint
    mark.colour = {255, 255, 255, 55};
    mark.colourChange = {0, 0, 0, -4};
    mark.depth = true;
    groundMarks.push_back(std::make_unique<EffectSprite>());
    groundMarks.back()->create(mark, c.effects, c.device);
    // Lying flat on the floor, for drawOriented.
    MovingFrame& flat = groundMarks.back()->frame;
    flat.forward = {0, -1, 0};
    flat.up = {0, 0, 1};
    flat.right = {1, 0, 0};
  }
  EffectSpriteRecord flash = sprite(at, 80, "carflr10", 1, 0.8f);
  flash.colourChange = {0, 0, 0, -300};
  group.add(flash, c.effects, c.device).setGrowth(-60, -60);
  group.add(sprite(at, 50, "e1_a", 8, 0.07f), c.effects, c.device);
}

} // namespace

EffectSpriteRecord flashRecord(const glm::vec3& point, const std::string& baseName, int frameCount, float size) {
  return sprite(point, size, baseName, frameCount, 0.06f);
}

std::unique_ptr<EffectGroup> spawnExplosion(const glm::vec3& point, EffectContext& c) {
  auto group = std::make_unique<EffectGroup>();
  group->frame.position = point;
  for (int i = 0; i < 20; ++i) {
    DebrisPiece piece;
    piece.frame.position = point;
    const glm::vec3 aim = point + glm::vec3(randomIn(c.random, -50, 50), randomIn(c.random, 0, 30),
                                            randomIn(c.random, -50, 50));
    piece.frame.turnToward(piece.frame.forward, aim);
    piece.frame.position += piece.frame.forward * 30.0f;
    // Lift runs from 0.3 to 0.3 + 0.69 = 0.99. It is the time in seconds at which the piece stops
    // rising and begins to fall.
    piece.lift = 0.3f + 0.01f * static_cast<float>(randomIn(c.random, 0, 70));
    group->debris.push_back(piece);
  }
  group->countdowns[1].start(2.0f, 0);
  for (const DebrisPiece& piece : group->debris) {
    EffectSpriteRecord smoke = sprite(piece.frame.position, 5, "smoka", 13, 0.05f);
    smoke.colourChange = {0, 0, 0, 100};
    group->add(smoke, c.effects, c.device);
  }
  return group;
}

void updateExplosion(EffectGroup& group, float seconds, bool effectTick, SpriteList& groundMarks, EffectContext& c) {
  // The group is updated before the pieces add their puffs, so a new puff gets its first update in
  // the next call.
  group.update(seconds);
  const Countdown& fall = group.countdowns[1];
  // When the 2 seconds are over the countdown rests at 0 and t stays at 2, so pieces still in the
  // air keep falling at a steady step.
  const float t = fall.elapsed();
  std::vector<glm::vec3> landed;
  std::erase_if(group.debris, [&](DebrisPiece& piece) {
    glm::vec3& p = piece.frame.position;
    p.x += piece.frame.forward.x * 200.0f * seconds;
    p.z += piece.frame.forward.z * 200.0f * seconds;
    // With lift 0.5, t 0.25 raises the piece by 0.25 * 0.25 * 30 = 1.875, and t 1 lowers it by 1 *
    // 0.5 * 30 = 15.
    p.y -= t * (t - piece.lift) * 30.0f; // per frame, as the effect was tuned
    if (fall.running() && p.y > -50.0f && effectTick) {
      EffectSpriteRecord puff = sprite(p, 10, "smoka", 13, 0.06f);
      puff.colour = {255, 255, 255, 160};
      puff.colourChange = {0, 0, 0, -120};
      puff.direction = {0, 1, 0};
      puff.speed = 15;
      puff.friction = 0.5f;
      group.add(puff, c.effects, c.device);
    }
    if (p.y >= -40.0f) return false;
    landed.push_back(p);
    return true;
  });
  // The landed pieces are already erased here, so their positions were copied out first.
  for (const glm::vec3& at : landed) landDebris(group, at, groundMarks, c);
}

std::unique_ptr<EffectGroup> spawnPuffGroup(const glm::vec3& point, EffectContext& c) {
  auto group = std::make_unique<EffectGroup>();
  group->frame.position = point;
  // Nothing visible is emitted yet; updateFlares and updateSparks start adding sprites once this
  // drops below 5.
  group->countdowns[1].start(7.0f, 0);
  group->add(hiddenPuff(), c.effects, c.device);
  return group;
}

std::unique_ptr<EffectGroup> spawnBirthEffect(const glm::vec3& point, SpriteList& births, EffectContext& c) {
  auto group = std::make_unique<EffectGroup>();
  group->frame.position = point;
  group->birthFlag = true;
  group->countdowns[1].start(7.0f, 0);
  group->add(hiddenPuff(), c.effects, c.device);
  group->frame.turnToward(group->frame.forward, {0, 0, -10000});
  group->frame.turnToward(group->frame.forward, {0, 10000, 0});
  // Four frames of 0.02 seconds make a pass of 0.08 seconds, so 50 repeats come to about 4
  // seconds.
  EffectSpriteRecord glow = sprite(point, 25, "born_effect", 4, 0.02f);
  glow.repeats = 50;
  births.push_back(std::make_unique<EffectSprite>());
  births.back()->create(glow, c.effects, c.device);
  births.back()->setGrowth(8, 8);
  return group;
}

void updateFlares(EffectGroup& group, float seconds, bool effectTick, EffectContext& c) {
  const glm::vec3 centre = group.frame.position;
  if (flareWindow(group) && effectTick) {
    const std::string name = flareName(c.random);
    const glm::vec3 at = centre + glm::vec3(randomIn(c.random, -20, 20), -20, randomIn(c.random, -20, 20));
    EffectSpriteRecord flare = sprite(at, 20, name, 1, 3.0f);
    flare.colourChange = {0, 0, 0, 100};
    flare.direction = {0, 1, 0};
    flare.speed = static_cast<float>(randomIn(c.random, 150, 420));
    flare.friction = 0.01f;
    group.add(flare, c.effects, c.device);
  }
  // Flares circle the vertical through the centre and drift outwards.
  const glm::mat4 turn = frameRotation({0, 1, 0}, 3.0f * seconds);
  for (const auto& s : group.sprites) {
    // The prefix fits both names flareName can return and leaves out the hidden puff, which has to
    // stay far away.
    if (s->frameNames.empty() || !s->frameNames.front().starts_with("carflr")) continue;
    glm::vec3 offset = s->frame.position - centre;
    const float y = offset.y;
    // Height is taken out before the turn and put back afterwards, so circling does not change it.
    // The factor compounds: sixty frames of 1/60 second widen the circle about 2.7 times.
    offset = nibbla_platform::transformNormal({offset.x, 0, offset.z}, turn) * (1.0f + seconds);
    s->frame.position = centre + glm::vec3(offset.x, y, offset.z);
  }
  // Coming last, this also updates a flare added above in the same call.
  group.update(seconds);
}

void updateSparks(EffectGroup& group, float seconds, bool effectTick, const MovingFrame& camera, EffectContext& c) {
  // Facing the camera comes first, because the roll on the next line is about the new forward
  // axis.
  group.frame.turnToward(group.frame.forward, camera.position);
  group.frame.rotate(group.frame.forward, 4.0f * seconds);
  if (flareWindow(group) && effectTick) {
    const std::string name = flareName(c.random);
    // Height offsets run from -40 to -1, so sparks start below the group's position.
    const glm::vec3 at = group.frame.position + glm::vec3(randomIn(c.random, -40, 40), randomIn(c.random, -40, 0),
                                                          randomIn(c.random, -40, 40));
    EffectSpriteRecord spark = sprite(at, 30, name, 1, 0.5f);
    spark.colourChange = {0, 0, 0, -400};
    spark.direction = {static_cast<float>(randomIn(c.random, -500, 500)), static_cast<float>(randomIn(c.random, -500, 500)),
                       static_cast<float>(randomIn(c.random, -500, 500))};
    spark.speed = static_cast<float>(randomIn(c.random, 300, 600));
    spark.friction = 1.5f;
    group.add(spark, c.effects, c.device);
  }
  group.update(seconds);
}

} // namespace nibbla
