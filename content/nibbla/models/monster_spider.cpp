// monster2: a fast, low, blue-striped spider beetle on six legs, with four
// red eyes and snapping pincers. About 30 units tall and 60 across.
#include <cmath>

#include "content/nibbla/models/creature_parts.h"
#include "content/nibbla/models/models.h"
#include "content/nibbla/models/skin_painter.h"

namespace models {

// Builds the six-legged beetle and its gaits. The legs come from a loop that records hip, knee and
// side for each one, and the sequences then pose them through that list. The order of the list
// matters, since the gait, the feeler move and the attack pick legs by index. Both runs share one
// scuttle helper, while the other sequences set the bones directly.
BuiltModel buildMonster2() {
  ModelBuilder b("monster2");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int body = b.addBone("body", root, {0, 0, -14});
  const int head = b.addBone("head", body, {13, 0, 1});
  const int pincerL = b.addBone("pincer_left", head, {6, 5, -3});
  const int pincerR = b.addBone("pincer_right", head, {6, -5, -3});

  SkinPainter paint;
  const content::Rgba blue{0.12f, 0.35f, 0.95f}, cyan{0.3f, 0.95f, 1.0f}, navy{0.05f, 0.1f, 0.35f};
  const UvCell shell = paint.paint(0, {blue, cyan, Pattern::Stripes, 0.6f});
  const UvCell thorax = paint.paint(1, {navy, blue, Pattern::Spots, 0.5f}, 5);
  const UvCell eye = paint.paint(2, {{1, 0.9f, 0.9f}, {0.95f, 0.05f, 0.05f}, Pattern::Eye});
  const UvCell leg = paint.paint(3, {navy, cyan, Pattern::Rings, 0.3f});
  const UvCell pincer = paint.paint(4, {{1.0f, 0.85f, 0.2f}, {0.6f, 0.35f, 0.0f}, Pattern::Rings, 0.3f});
  const int skin = b.addSkin("monster2.bmp", paint.image());

  b.addShape(ball(body, skin, shell, {-9, 0, -11}, {17, 14, 10}));
  b.addShape(ball(body, skin, thorax, {5, 0, -14}, {10, 11, 7}));
  b.addShape(ball(head, skin, thorax, {16, 0, -12}, {7, 8, 6}));
  for (float side : {1.0f, -1.0f}) {
    addEye(b, head, skin, eye, {21, 3 * side, -8}, 2.4f, {1, 0.3f * side, 0.3f});
    addEye(b, head, skin, eye, {20, 6.5f * side, -10}, 2.0f, {0.8f, 0.6f * side, 0.2f});
    b.addShape(limb(side > 0 ? pincerL : pincerR, skin, pincer, {20, 5 * side, -16}, {30, 2 * side, -18}, 2.6f, -0.75f));
  }

  // Legs: a hip bone swings the upper leg, a knee bone bends the lower one.
  struct Leg {
    // Bone indices for the pose arrays.
    int hip, knee;
    // +1 on the left and -1 on the right; multiplying a turn by it mirrors the motion, so both
    // sides lift or sweep alike.
    float side;
  };
  std::vector<Leg> legs;
  // The loops number the legs front to back, left before right: 0 and 1 are the front pair, 2 and
  // 3 the middle, 4 and 5 the back. Changing the order breaks the indices used below.
  for (float x : {8.0f, 0.0f, -8.0f})
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 hipAt{x, 9 * side, -14}, kneeAt{x + x * 0.4f, 22 * side, -5}, footAt{x * 1.6f, 30 * side, -30};
      // The subtracted point is the body bone's place in the model, so it must change together
      // with that bone. The front left hip, at (8, 9, -14), gets the offset (8, 9, 0).
      const int hip = b.addBone("hip", body, hipAt - glm::vec3(0, 0, -14));
      const int knee = b.addBone("knee", hip, kneeAt - hipAt);
      b.addShape(limb(hip, skin, leg, hipAt, kneeAt, 2.6f));
      b.addShape(limb(knee, skin, leg, kneeAt, footAt, 2.2f, -0.6f));
      legs.push_back({hip, knee, side});
    }
  b.addController(head, nibbla::kMdlZRot, -45, 45, 0);
  // This model has no jaw bone, so the mouth point rides on the head.
  b.addAttachment("mouth", head, {24, 0, -14});

  // Tripod gait: legs 0, 3, 4 step together, then 1, 2, 5.
  auto scuttle = [&](Pose& p, float t, float swing, float lift) {
    for (size_t i = 0; i < legs.size(); ++i) {
      const float phase = (i == 0 || i == 3 || i == 4) ? 0.0f : 0.5f;
      p.angles[legs[i].hip].z = swing * legs[i].side * wave(t, 2, phase);
      // Lift leads the sweep by a quarter cycle and is cut off at zero, so a leg rises for half of
      // each step and never dips below its rest pose. At t = 0 in run1 the first group is raised
      // by 0.35 and the other by 0.
      p.angles[legs[i].hip].x = lift * legs[i].side * std::max(0.0f, wave(t, 2, phase + 0.25f));
    }
    p.position[body].z = 1.2f * std::fabs(wave(t, 2));
    p.angles[pincerL].z = 0.15f * wave(t, 4);
    p.angles[pincerR].z = -0.15f * wave(t, 4);
  };
  b.addSequence("idle", 15, 31, [&](float t, Pose& p) {
    p.position[body].z = 0.8f * wave(t);
    // Cutting the wave at zero makes the pincers open outward and return, without crossing each
    // other.
    p.angles[pincerL].z = 0.2f * std::max(0.0f, wave(t, 2));
    p.angles[pincerR].z = -0.2f * std::max(0.0f, wave(t, 2));
    for (const Leg& l : legs) p.angles[l.knee].x = 0.05f * l.side * wave(t);
  });
  b.addSequence("idle1", 15, 46, [&](float t, Pose& p) {
    p.angles[body].z = 0.35f * wave(t);
    p.angles[head].z = 0.3f * wave(t, 2);
    p.angles[legs[0].hip].x = 0.6f * std::max(0.0f, wave(t, 1, 0.25f)); // feels the air with a front leg
    p.angles[legs[0].hip].z = 0.3f * std::max(0.0f, wave(t, 1, 0.25f));
  });
  b.addSequence("run1", 24, 19, [&](float t, Pose& p) { scuttle(p, t, 0.35f, 0.35f); });
  b.addSequence("run2", 30, 15, [&](float t, Pose& p) { scuttle(p, t, 0.5f, 0.5f); });
  b.addSequence("hit1", 20, 17, [&](float t, Pose& p) {
    const float rear = std::sin(3.14159f * t);
    p.angles[body].y = -0.45f * rear; // rears up on its back legs
    p.position[body].z = 5 * rear;
    for (int i : {0, 1}) {
      p.angles[legs[i].hip].x = 0.9f * legs[i].side * rear;
      p.angles[legs[i].hip].z = -0.5f * legs[i].side * rear;
    }
    // The absolute value gives four snaps: open widest at t = 0.125, shut at 0.25, and so on.
    const float snap = std::fabs(wave(t, 2));
    p.angles[pincerL].z = 0.5f * snap;
    p.angles[pincerR].z = -0.5f * snap;
  });
  b.addSequence("pain1", 15, 16, [&](float t, Pose& p) {
    const float hit = std::sin(3.14159f * t);
    // The shake fades in and out with the recoil, so the body starts and ends level.
    p.angles[body].x = 0.3f * hit * wave(t, 3);
    p.position[body].x = -5 * hit;
    for (const Leg& l : legs) p.angles[l.knee].x = -0.7f * l.side * hit; // legs curl in
    p.angles[pincerL].z = 0.6f * hit;
    p.angles[pincerR].z = -0.6f * hit;
  });
  return {"monster2.mdl", b.build(), {{"monster2.bmp", paint.image()}}};
}

} // namespace models
