// monster3: a purple, spotted floating gazer: one big green eye, a fanged
// mouth below it, flapping fins and four green tentacles that trail and
// reach. It hovers with its tentacle tips near the floor.
#include <cmath>

#include "content/nibbla/models/creature_parts.h"
#include "content/nibbla/models/models.h"
#include "content/nibbla/models/skin_painter.h"

namespace models {

// Builds the floating monster in one pass: the main bones, the painted skin cells, the shapes that
// hang on the bones, then controllers, the mouth point and the animation sequences. Bone offsets
// are relative to the parent bone, while shapes are placed in whole-model coordinates. The
// sequences share the sway and flap helpers, and all of these lambdas read bone indices from
// locals by reference, so the builder has to be done with them before this function returns.
BuiltModel buildMonster3() {
  ModelBuilder b("monster3");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int body = b.addBone("body", root, {0, 0, 2});
  const int jaw = b.addBone("jaw", body, {4, 0, -8});
  const int finL = b.addBone("fin_left", body, {-2, 15, 8});
  const int finR = b.addBone("fin_right", body, {-2, -15, 8});

  SkinPainter paint;
  const content::Rgba purple{0.6f, 0.2f, 0.85f}, lilac{0.95f, 0.7f, 1.0f}, green{0.3f, 0.9f, 0.35f};
  // Seed 23 fixes where the spots and the grain fall, so every build paints the same hide.
  const UvCell hide = paint.paint(0, {purple, lilac, Pattern::Spots, 0.55f}, 23);
  const UvCell eye = paint.paint(1, {{1, 1, 0.95f}, green, Pattern::Eye});
  const JawCells jawCells{paint.paint(2, {purple, {0.3f, 0.05f, 0.4f}, Pattern::Plain, 0.6f}),
                          paint.paint(3, {{0.25f, 0.0f, 0.15f}, {0.1f, 0, 0.05f}, Pattern::Mouth}),
                          paint.paint(4, {{0.95f, 0.4f, 0.6f}, {0.4f, 0.05f, 0.2f}, Pattern::Mouth})};
  const UvCell tentacle = paint.paint(5, {green, {0.1f, 0.45f, 0.15f}, Pattern::Rings, 0.3f});
  const UvCell fin = paint.paint(6, {lilac, purple, Pattern::Stripes, 0.3f});
  const int skin = b.addSkin("monster3.bmp", paint.image());

  b.addShape(ball(body, skin, hide, {0, 0, 4}, {16, 17, 16}));
  // The Eye pattern has its pupil at the ball's top pole, so the pole is turned to face forward
  // and slightly up.
  b.addShape({.bone = body, .skin = skin, .cell = eye, .centre = {8, 0, 8}, .radii = {10, 10, 10},
              .axes = poleAlong({1, 0, 0.1f}), .rings = 12, .segments = 18});
  b.addShape(limb(body, skin, hide, {13, -8, 18}, {13, 8, 18}, 2.5f)); // a frowning brow over the eye
  addJaw(b, body, jaw, skin, jawCells, {11, 0, -6}, {7, 9, 4});
  for (float side : {1.0f, -1.0f}) {
    Shape f = limb(side > 0 ? finL : finR, skin, fin, {-2, 15 * side, 8}, {-8, 27 * side, 17}, 6);
    // Thinning one radius from the limb's 6 turns a round tube into a flat fin; it has to happen
    // before the shape is added.
    f.radii.y = 1.5f;
    b.addShape(f);
  }

  // Tentacles: three segments each, hanging from the underside.
  std::vector<std::array<int, 3>> tentacles;
  // Left and right alternate in this list, and pain1 relies on it: an even index is on the +y
  // side.
  for (glm::vec2 at : {glm::vec2(6, 6), glm::vec2(6, -6), glm::vec2(-6, 6), glm::vec2(-6, -6)}) {
    std::array<int, 3> chain{};
    glm::vec3 top{at.x, at.y, -10};
    int parent = body;
    glm::vec3 parentAt{0, 0, 2};
    for (int s = 0; s < 3; ++s) {
      // The offset is the step from the parent bone, so parentAt must follow top down the chain.
      // The first tentacle gets (6, 6, -12), then (0.9, 0.9, -7.5) twice, and its tip ends at
      // (8.7, 8.7, -32.5).
      chain[s] = b.addBone("tentacle", parent, top - parentAt);
      const glm::vec3 end = top + glm::vec3(at.x * 0.15f, at.y * 0.15f, -7.5f);
      b.addShape(limb(chain[s], skin, tentacle, top, end, 3.0f - 0.6f * s, -0.3f));
      parent = chain[s];
      parentAt = top;
      top = end;
    }
    tentacles.push_back(chain);
  }
  b.addController(body, nibbla::kMdlZRot, -45, 45, 0);
  b.addController(jaw, nibbla::kMdlYRot, 0, 45, nibbla::kMdlMouthController);
  b.addAttachment("mouth", jaw, {18, 0, -6});

  // Tentacles wave with a delay down each chain; `trail` leans them back.
  auto sway = [&](Pose& p, float t, float cycles, float amount, float trail) {
    for (size_t i = 0; i < tentacles.size(); ++i)
      for (int s = 0; s < 3; ++s) {
        const float shift = 0.25f * i + 0.12f * s;
        // Each segment inherits its parents' turn, so the lean adds up: a trail of 0.35 is 1.05 by
        // the third segment.
        p.angles[tentacles[i][s]].y = trail + amount * wave(t, cycles, shift);
        p.angles[tentacles[i][s]].x = 0.5f * amount * wave(t, cycles, shift + 0.3f);
      }
  };
  auto flap = [&](Pose& p, float t, float cycles, float amount) {
    // Opposite signs on opposite sides make both fins rise and fall together.
    p.angles[finL].x = amount * wave(t, cycles);
    p.angles[finR].x = -amount * wave(t, cycles);
  };
  b.addSequence("idle", 15, 31, [&](float t, Pose& p) {
    p.position[body].z = 2.5f * wave(t);
    sway(p, t, 1, 0.2f, 0);
    flap(p, t, 2, 0.25f);
    p.angles[jaw].y = 0.1f + 0.1f * wave(t);
  });
  b.addSequence("idle1", 15, 46, [&](float t, Pose& p) {
    p.angles[body].z = 0.5f * wave(t);
    p.position[body].z = 2.0f * wave(t, 2);
    sway(p, t, 2, 0.25f, 0);
    flap(p, t, 3, 0.3f);
  });
  b.addSequence("run1", 20, 21, [&](float t, Pose& p) {
    p.angles[body].y = 0.2f;
    p.position[body].z = 2.0f * wave(t, 2);
    sway(p, t, 2, 0.25f, 0.35f);
    flap(p, t, 4, 0.5f);
  });
  b.addSequence("run2", 24, 15, [&](float t, Pose& p) {
    p.angles[body].y = 0.3f;
    p.position[body].z = 3.0f * wave(t, 2);
    sway(p, t, 2, 0.3f, 0.6f);
    flap(p, t, 6, 0.6f);
  });
  b.addSequence("hit1", 20, 17, [&](float t, Pose& p) {
    const float lunge = std::sin(3.14159f * t);
    p.position[body].x = 8 * lunge;
    p.angles[body].y = 0.3f * lunge;
    p.angles[jaw].y = 1.0f * lunge;
    sway(p, t, 1, 0.15f, -0.8f * lunge); // tentacles reach forward
    flap(p, t, 4, 0.6f);
  });
  b.addSequence("pain1", 15, 16, [&](float t, Pose& p) {
    const float hit = std::sin(3.14159f * t);
    // The swing is zero at both ends and uneven between: about 0.46 at t = 0.125, then -1.11 at t
    // = 0.375.
    p.angles[body].z = 1.2f * hit * wave(t, 2);
    p.angles[body].y = -0.4f * hit;
    p.position[body].z = 5 * hit;
    p.angles[jaw].y = 0.8f * hit;
    for (size_t i = 0; i < tentacles.size(); ++i) // splay outward
      p.angles[tentacles[i][0]].x = (i % 2 ? -0.8f : 0.8f) * hit;
    flap(p, t, 3, 0.8f * hit);
  });
  return {"monster3.mdl", b.build(), {{"monster3.bmp", paint.image()}}};
}

} // namespace models
