// monster4: a heavy green tusker under an armoured, riveted shell, on four
// stubby legs, with ivory tusks, angry red eyes and a wagging tail. The
// widest and lowest of the monsters, and the hardest to kill.
#include <cmath>

#include "content/nibbla/models/creature_parts.h"
#include "content/nibbla/models/models.h"
#include "content/nibbla/models/skin_painter.h"

namespace models {

// Puts together the armoured tusker: a body made of a shell dome, a rim and a belly bowl, with
// head, tail and four legs hung on the body bone. The legs go into a list with a phase each, so
// the trot and the pain shake can drive them in one loop. Positive pitch lowers whatever points
// forward, which is why the charge uses a positive head angle and the recoil negative ones.
// Sequences that need a single push and return use half a sine wave, while looping ones use whole
// cycles of wave.
BuiltModel buildMonster4() {
  ModelBuilder b("monster4");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int body = b.addBone("body", root, {0, 0, -8});
  const int head = b.addBone("head", body, {20, 0, 2});
  const int jaw = b.addBone("jaw", head, {4, 0, -4});
  const int tail = b.addBone("tail", body, {-22, 0, 0});

  SkinPainter paint;
  const content::Rgba green{0.25f, 0.62f, 0.18f}, olive{0.45f, 0.5f, 0.12f}, gold{1.0f, 0.85f, 0.25f};
  const UvCell shell = paint.paint(0, {olive, gold, Pattern::Metal, 0.5f});
  const UvCell rim = paint.paint(1, {{0.2f, 0.3f, 0.08f}, gold, Pattern::Rings, 0.2f});
  const UvCell belly = paint.paint(2, {{0.85f, 0.8f, 0.55f}, green, Pattern::Plain, 0.5f});
  const UvCell skinCell = paint.paint(3, {green, {0.1f, 0.3f, 0.05f}, Pattern::Spots, 0.5f}, 31);
  const UvCell eye = paint.paint(4, {{1, 0.95f, 0.6f}, {0.9f, 0.05f, 0.0f}, Pattern::Eye});
  const UvCell tusk = paint.paint(5, {{1, 0.97f, 0.88f}, {0.7f, 0.65f, 0.5f}, Pattern::Rings, 0.2f});
  const JawCells jawCells{paint.paint(6, {green, {0.1f, 0.3f, 0.05f}, Pattern::Plain, 0.6f}),
                          paint.paint(7, {{0.3f, 0.02f, 0.02f}, {0.1f, 0, 0}, Pattern::Mouth}),
                          paint.paint(8, {{0.85f, 0.3f, 0.3f}, {0.4f, 0.05f, 0.05f}, Pattern::Mouth})};
  const int skin = b.addSkin("monster4.bmp", paint.image());

  // Latitude runs from 0 at the top to 1 at the bottom, so this dome stops just below the middle.
  // The belly starts at 0.45, and the overlap leaves no gap between them.
  b.addShape({.bone = body, .skin = skin, .cell = shell, .centre = {0, 0, -6}, .radii = {24, 22, 18},
              .latitudeTo = 0.55f, .rings = 10, .segments = 20});
  // At 25 by 23 the rim is wider than the shell's 24 by 22, so it stands out and covers the join.
  b.addShape(ball(body, skin, rim, {0, 0, -9}, {25, 23, 3.5f}));
  b.addShape({.bone = body, .skin = skin, .cell = belly, .centre = {0, 0, -8}, .radii = {22, 20, 9},
              .latitudeFrom = 0.45f, .rings = 6, .segments = 20});
  b.addShape(ball(head, skin, skinCell, {25, 0, -5}, {10, 11, 9}));
  addJaw(b, head, jaw, skin, jawCells, {29, 0, -10}, {8, 9, 4});
  for (float side : {1.0f, -1.0f}) {
    addEye(b, head, skin, eye, {31, 5.5f * side, -1}, 2.8f, {1, 0.35f * side, 0.1f});
    b.addShape(limb(head, skin, skinCell, {27, 5 * side, 1}, {32, 8 * side, 2}, 1.5f)); // angry brow
    // The tusks hang on the jaw, not the head, so they swing down with it when it opens.
    b.addShape(limb(jaw, skin, tusk, {33, 6 * side, -11}, {37, 9 * side, -3}, 2.0f, -0.85f));
  }
  b.addShape(limb(tail, skin, skinCell, {-22, 0, -8}, {-31, 0, -12}, 3, -0.8f));

  struct Leg {
    int bone;
    // Offset in cycles: 0.5 makes a leg swing opposite to one at 0.
    float phase;
  };
  std::vector<Leg> legs;
  // Front left and back right get phase 0, front right and back left 0.5.
  for (float x : {13.0f, -13.0f})
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 hip{x, 15 * side, -14};
      // (0, 0, -8) is the body bone's place in the model and must follow any change to it; the
      // front left hip becomes the offset (13, 15, -6).
      const int bone = b.addBone("leg", body, hip - glm::vec3(0, 0, -8));
      b.addShape(limb(bone, skin, skinCell, hip, hip + glm::vec3(1, 3 * side, -12), 6, -0.15f));
      b.addShape(ball(bone, skin, belly, hip + glm::vec3(2, 3 * side, -14), {7, 7, 3.5f}));
      // Diagonal pairs step together.
      legs.push_back({bone, (x > 0) == (side > 0) ? 0.0f : 0.5f});
    }
  b.addController(head, nibbla::kMdlZRot, -40, 40, 0);
  b.addController(jaw, nibbla::kMdlYRot, 0, 35, nibbla::kMdlMouthController);
  // The x of 37 is the jaw's front edge, 29 + 8.
  b.addAttachment("mouth", jaw, {37, 0, -10});

  auto trot = [&](Pose& p, float t, float swing, float bob, float headDown) {
    for (const Leg& l : legs) p.angles[l.bone].y = swing * wave(t, 1, l.phase);
    // The absolute value of two cycles gives four small bounces per loop, none below rest height.
    p.position[body].z = bob * std::fabs(wave(t, 2));
    p.angles[body].x = 0.06f * wave(t);
    p.angles[head].y = headDown + 0.08f * wave(t, 2);
    p.angles[tail].z = 0.4f * wave(t, 2);
    p.angles[jaw].y = 0.12f;
  };
  b.addSequence("idle", 12, 31, [&](float t, Pose& p) {
    p.angles[head].y = 0.06f * wave(t);
    // The jaw moves between 0.1 and 0.2 four times per loop and never quite closes.
    p.angles[jaw].y = 0.1f + 0.1f * std::fabs(wave(t, 2)); // chews
    p.angles[tail].z = 0.3f * wave(t, 2);
    p.position[body].z = 0.6f * wave(t);
  });
  b.addSequence("idle1", 12, 46, [&](float t, Pose& p) {
    p.angles[head].z = 0.5f * wave(t);
    p.angles[head].y = -0.15f * std::max(0.0f, wave(t, 2)); // lifts its head to sniff
    // The quarter shift makes the jaw open ahead of the head's lift: it is widest at t = 0, the
    // head highest at t = 0.125.
    p.angles[jaw].y = 0.35f * std::max(0.0f, wave(t, 2, 0.25f));
    p.angles[tail].z = 0.5f * wave(t, 3);
  });
  b.addSequence("run1", 16, 21, [&](float t, Pose& p) { trot(p, t, 0.45f, 1.2f, 0); });
  b.addSequence("run2", 22, 15, [&](float t, Pose& p) { trot(p, t, 0.65f, 2.2f, 0.25f); });
  b.addSequence("hit1", 18, 17, [&](float t, Pose& p) {
    // Lowers its head, then tosses it up with the tusks and bites.
    const float down = t < 0.5f ? std::sin(3.14159f * t) : 0.0f;
    // The toss fills the second half only: 0 at t = 0.5, 1 at 0.75 and back to 0 at the end, so
    // the head reaches -0.5 at three quarters.
    const float up = t >= 0.5f ? std::sin(3.14159f * (t - 0.5f) * 2) : 0.0f;
    p.angles[head].y = 0.45f * down - 0.5f * up;
    p.angles[jaw].y = 0.8f * std::sin(3.14159f * t);
    p.position[body].x = 6 * std::sin(3.14159f * t);
    p.angles[body].y = 0.1f * down - 0.1f * up;
  });
  b.addSequence("pain1", 15, 16, [&](float t, Pose& p) {
    const float hit = std::sin(3.14159f * t);
    p.angles[body].y = -0.25f * hit; // rears back
    p.angles[body].x = 0.15f * hit * wave(t, 3);
    p.angles[head].y = -0.4f * hit;
    p.angles[jaw].y = 0.7f * hit;
    for (const Leg& l : legs) p.angles[l.bone].x = 0.3f * hit * wave(t, 2, l.phase);
    // The tail points backward, so the negative pitch that lifts the head pushes the tail down.
    p.angles[tail].y = -0.6f * hit;
  });
  return {"monster4.mdl", b.build(), {{"monster4.bmp", paint.image()}}};
}

} // namespace models
