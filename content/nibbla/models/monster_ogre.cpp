// monster1: a red, horned, pot-bellied ogre on two legs with a toothy jaw
// and long arms. About 65 units tall, feet on the floor 30 below its origin.
#include <cmath>

#include "content/nibbla/models/creature_parts.h"
#include "content/nibbla/models/models.h"
#include "content/nibbla/models/skin_painter.h"

namespace models {

// Assembles the ogre as a bone tree: the pelvis carries torso and legs, the torso carries head and
// arms, so moving the pelvis shifts the whole figure while the root stays put. Skin cells are
// painted before the shapes that refer to them, and shapes sit in model coordinates while bones
// are offsets from their parent. Both runs are one walk cycle with different strengths; the idle,
// bite and pain poses are written out separately. Each sequence computes its pose from t alone.
BuiltModel buildMonster1() {
  ModelBuilder b("monster1");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int pelvis = b.addBone("pelvis", root, {0, 0, -6});
  const int torso = b.addBone("torso", pelvis, {0, 0, 6});
  const int head = b.addBone("head", torso, {3, 0, 16});
  const int jaw = b.addBone("jaw", head, {2, 0, 0});
  const int armL = b.addBone("arm_left", torso, {0, 15, 6});
  const int armR = b.addBone("arm_right", torso, {0, -15, 6});
  const int legL = b.addBone("leg_left", pelvis, {0, 7, -4});
  const int legR = b.addBone("leg_right", pelvis, {0, -7, -4});
  // The joints must land where the limbs meet: -6 for the pelvis, -4 for the leg and -9 here put
  // the knee at z = -19, where the thigh shape ends and the shin shape starts.
  const int shinL = b.addBone("shin_left", legL, {0, 1, -9});
  const int shinR = b.addBone("shin_right", legR, {0, -1, -9});

  SkinPainter paint;
  const content::Rgba red{0.85f, 0.13f, 0.10f}, darkRed{0.45f, 0.04f, 0.05f}, cream{1.0f, 0.85f, 0.55f};
  const UvCell hide = paint.paint(0, {red, darkRed, Pattern::Spots, 0.5f}, 11);
  const UvCell belly = paint.paint(1, {red, cream, Pattern::Belly, 0.45f});
  const UvCell horn = paint.paint(2, {{0.95f, 0.9f, 0.7f}, {0.55f, 0.45f, 0.3f}, Pattern::Rings, 0.3f});
  const UvCell eye = paint.paint(3, {{1, 1, 0.85f}, {1.0f, 0.75f, 0.0f}, Pattern::Eye});
  const JawCells jawCells{paint.paint(4, {red, darkRed, Pattern::Plain, 0.6f}),
                          paint.paint(5, {{0.35f, 0.02f, 0.04f}, {0.15f, 0, 0}, Pattern::Mouth}),
                          paint.paint(6, {{0.9f, 0.35f, 0.4f}, {0.4f, 0.05f, 0.08f}, Pattern::Mouth})};
  const UvCell limbSkin = paint.paint(7, {red, darkRed, Pattern::Rings, 0.35f});
  const UvCell hand = paint.paint(8, {darkRed, red, Pattern::Plain, 0.4f});
  const int skin = b.addSkin("monster1.bmp", paint.image());

  b.addShape(ball(pelvis, skin, hide, {0, 0, -8}, {11, 12, 7}));
  // The Belly pattern puts cream only on the lower front of the ball, so the back of the torso
  // stays red.
  b.addShape(ball(torso, skin, belly, {1, 0, 3}, {13, 14, 13}));
  b.addShape(ball(head, skin, hide, {4, 0, 22}, {10, 12, 9.5f}));
  addJaw(b, head, jaw, skin, jawCells, {12, 0, 15.5f}, {7.5f, 9, 4}); // a wide grin jutting from the face
  for (float side : {1.0f, -1.0f}) {
    b.addShape(limb(head, skin, horn, {3, 7 * side, 28}, {0, 14 * side, 37}, 3.2f, -0.9f));
    addEye(b, head, skin, eye, {12, 5 * side, 25}, 3.6f, {1, 0.25f * side, 0.2f});
    const int arm = side > 0 ? armL : armR;
    b.addShape(limb(arm, skin, limbSkin, {0, 15 * side, 7}, {3, 20 * side, -7}, 4.5f, -0.2f));
    b.addShape(ball(arm, skin, hand, {4, 20 * side, -10}, {5, 4.5f, 5}));
    const int leg = side > 0 ? legL : legR;
    const int shin = side > 0 ? shinL : shinR;
    b.addShape(limb(leg, skin, limbSkin, {0, 7 * side, -10}, {0, 8 * side, -19}, 5.5f));
    b.addShape(limb(shin, skin, limbSkin, {0, 8 * side, -19}, {0, 8 * side, -26}, 4.5f));
    b.addShape(ball(shin, skin, hand, {4, 8 * side, -28}, {8, 5, 3}));
  }
  b.addController(head, nibbla::kMdlZRot, -60, 60, 0);
  // The range is positive because a positive y turn opens the jaw, as in the sequences below.
  b.addController(jaw, nibbla::kMdlYRot, 0, 40, nibbla::kMdlMouthController);
  b.addAttachment("mouth", jaw, {19, 0, 15});

  auto walk = [&](Pose& p, float t, float swing, float bob, float lean) {
    const float s = wave(t);
    p.angles[legL].y = swing * s;
    p.angles[legR].y = -swing * s;
    // The clamp lets the knee bend one way only, and the shift makes the bend greatest as the leg
    // passes the middle of its swing. In run1 the left shin is at 0.495 and the right at 0 when t
    // = 0; at t = 0.5 they swap.
    p.angles[shinL].y = swing * 0.9f * std::max(0.0f, wave(t, 1, 0.25f));
    p.angles[shinR].y = swing * 0.9f * std::max(0.0f, -wave(t, 1, 0.25f));
    p.angles[armL].y = 0.8f * swing * s;
    p.angles[armR].y = -0.8f * swing * s;
    // The body is highest when the legs are together and back at rest height at full stride: in
    // run1, 1.5 at t = 0 and 0 at t = 0.25.
    p.position[pelvis].z = bob * std::fabs(wave(t, 1, 0.25f));
    p.angles[torso].z = 0.15f * s;
    p.angles[torso].y = lean;
    p.angles[jaw].y = 0.3f + 0.15f * wave(t, 2);
  };
  b.addSequence("idle", 15, 31, [&](float t, Pose& p) {
    p.angles[torso].y = 0.04f * wave(t);
    // The head hangs from the torso, so the opposite sign cancels the lean and leaves the face
    // almost level: 0.04 - 0.05 = -0.01.
    p.angles[head].y = -0.05f * wave(t);
    p.angles[jaw].y = 0.2f + 0.1f * wave(t);
    p.angles[armL].x = 0.08f * wave(t);
    p.angles[armR].x = -0.08f * wave(t);
  });
  b.addSequence("idle1", 15, 46, [&](float t, Pose& p) {
    p.angles[head].z = 0.6f * wave(t);
    p.angles[torso].z = 0.2f * wave(t);
    p.angles[jaw].y = 0.1f + 0.15f * std::fabs(wave(t, 3));
    // The quarter shift holds the arm up in the first and last quarters of the loop and at rest
    // between them, so the raise runs across the point where the loop restarts.
    p.angles[armR].y = -0.9f * std::max(0.0f, wave(t, 1, 0.25f)); // scratches its head
    p.angles[armR].x = 0.5f * std::max(0.0f, wave(t, 1, 0.25f));
  });
  b.addSequence("run1", 20, 21, [&](float t, Pose& p) { walk(p, t, 0.55f, 1.5f, 0.05f); });
  b.addSequence("run2", 24, 15, [&](float t, Pose& p) { walk(p, t, 0.85f, 2.5f, 0.25f); });
  b.addSequence("hit1", 20, 17, [&](float t, Pose& p) {
    const float lunge = std::sin(3.14159f * t);
    p.angles[torso].y = 0.35f * lunge;
    p.angles[head].y = 0.2f * lunge;
    // The jaw is widest at t = 0.275 and shut from t = 0.55 on, just after the lunge peaks at t =
    // 0.5, so the bite closes at full reach.
    p.angles[jaw].y = t < 0.55f ? 0.9f * std::sin(3.14159f * t / 0.55f) : 0.0f; // opens wide, then snaps shut
    p.angles[armL].y = -1.2f * lunge;
    p.angles[armR].y = -1.2f * lunge;
    // Opposite signs swing both arms inward, toward whatever is in front; pain1 flips them to
    // throw the arms out.
    p.angles[armL].x = -0.4f * lunge;
    p.angles[armR].x = 0.4f * lunge;
    p.position[pelvis].x = 4 * lunge;
  });
  b.addSequence("pain1", 15, 16, [&](float t, Pose& p) {
    const float hit = std::sin(3.14159f * t);
    p.angles[torso].y = -0.4f * hit;
    p.angles[head].y = -0.3f * hit;
    p.angles[torso].x = 0.2f * hit * wave(t, 3);
    p.angles[jaw].y = 0.7f * hit;
    p.angles[armL].x = 1.0f * hit;
    p.angles[armR].x = -1.0f * hit;
    p.position[pelvis].x = -4 * hit;
  });
  return {"monster1.mdl", b.build(), {{"monster1.bmp", paint.image()}}};
}

} // namespace models
