// The hero: a yellow ball that faces along model x (its front), split into
// two hinged halves so its mouth opens and closes, with big eyes on top and
// two little feet that run.
#include <cmath>

#include "content/nibbla/models/models.h"
#include "content/nibbla/models/skin_painter.h"

namespace models {

// Builds the hero from two half balls that share a hinge at the centre, each closed by a flattened
// lid that serves as the inside of the mouth. Eyes ride on the upper half, so they tip back as it
// opens, while the feet hang from the body and move by sliding, not by turning. Every sequence
// sets the mouth through one helper, which keeps the two halves in step.
BuiltModel buildPac() {
  constexpr float R = 22;
  ModelBuilder b("pac");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int body = b.addBone("body", root, {0, 0, 0});
  const int top = b.addBone("jaw_top", body, {0, 0, 0});
  const int bottom = b.addBone("jaw_bottom", body, {0, 0, 0});
  const int footL = b.addBone("foot_left", body, {-2, 9, -22});
  const int footR = b.addBone("foot_right", body, {-2, -9, -22});

  SkinPainter paint;
  const content::Rgba yellow{1.0f, 0.86f, 0.12f}, orange{1.0f, 0.55f, 0.05f};
  const UvCell skinTop = paint.paint(0, {yellow, orange, Pattern::Plain, 0.25f});
  const UvCell skinBottom = paint.paint(1, {{0.95f, 0.74f, 0.08f}, orange, Pattern::Plain, 0.45f});
  const UvCell mouthTop = paint.paint(2, {{0.45f, 0.04f, 0.06f}, {0.2f, 0.0f, 0.02f}, Pattern::Mouth, 0.2f});
  const UvCell mouthBottom = paint.paint(3, {{0.95f, 0.35f, 0.45f}, {0.5f, 0.05f, 0.1f}, Pattern::Mouth, 0.1f});
  const UvCell eye = paint.paint(4, {{1, 1, 1}, {0.15f, 0.45f, 1.0f}, Pattern::Eye});
  const UvCell shoe = paint.paint(5, {{0.85f, 0.15f, 0.1f}, {1, 1, 1}, Pattern::Rings, 0.5f});
  const int skin = b.addSkin("pac.bmp", paint.image());

  // The halves turn about the centre, so each stays on the ball as the mouth opens.
  b.addShape({.bone = top, .skin = skin, .cell = skinTop, .radii = {R, R, R}, .latitudeTo = 0.5f, .rings = 9, .segments = 24});
  // Slightly smaller than the top half, 21.34 against 22, so the two surfaces do not coincide
  // where they meet.
  b.addShape({.bone = bottom, .skin = skin, .cell = skinBottom, .radii = {R * 0.97f, R * 0.97f, R * 0.97f},
              .latitudeFrom = 0.5f, .rings = 9, .segments = 24});
  // A half ball is an open bowl, so this lid closes it. Its radius of 21.12 keeps the edge just
  // inside the outer skin.
  b.addShape({.bone = top, .skin = skin, .cell = mouthTop, .radii = {R * 0.96f, R * 0.96f, 2.5f}, .latitudeFrom = 0.5f,
              .rings = 5, .segments = 24});
  // The Mouth pattern has its teeth at low v and this lid starts from its centre, so flipV turns
  // the cell over to bring the teeth to the rim.
  b.addShape({.bone = bottom, .skin = skin, .cell = mouthBottom, .radii = {R * 0.93f, R * 0.93f, 2.5f},
              .latitudeTo = 0.5f, .rings = 5, .segments = 24, .flipV = true});
  for (float side : {1.0f, -1.0f}) {
    // The direction is scaled to 93% of the ball's radius, which sinks the eye's centre about 1.5
    // units below the surface.
    const glm::vec3 at = glm::normalize(glm::vec3(0.55f, 0.42f * side, 0.72f)) * (R * 0.93f);
    b.addShape({.bone = top, .skin = skin, .cell = eye, .centre = at, .radii = {6.5f, 6.5f, 7.5f},
                .axes = poleAlong({1, 0.12f * side, 0.25f}), .rings = 8, .segments = 14});
  }
  for (int foot : {footL, footR}) {
    const glm::vec3 at = foot == footL ? glm::vec3(0, 9, -23) : glm::vec3(0, -9, -23);
    b.addShape({.bone = foot, .skin = skin, .cell = shoe, .centre = at, .radii = {9, 6, 4.5f}, .rings = 6, .segments = 12});
  }
  // The range is negative because the upper half opens with a negative y turn, as in the mouth
  // helper.
  b.addController(top, nibbla::kMdlYRot, 0, -45, nibbla::kMdlMouthController);
  b.addController(body, nibbla::kMdlZRot, -60, 60, 0);
  b.addAttachment("mouth", top, {R, 0, 0});

  // The gap is 1.6 times open, since the lower half adds 0.6. Open must not go below 0, or the
  // halves would turn into each other.
  auto mouth = [&](Pose& p, float open) {
    p.angles[top].y = -open;
    p.angles[bottom].y = open * 0.6f;
  };
  b.addSequence("idle", 15, 31, [&](float t, Pose& p) {
    mouth(p, 0.25f + 0.15f * wave(t));
    p.position[body].z = 1.0f * wave(t);
  });
  b.addSequence("idle1", 15, 46, [&](float t, Pose& p) {
    p.angles[body].z = 0.5f * wave(t);
    p.angles[body].y = -0.08f;
    mouth(p, 0.15f + 0.1f * std::fabs(wave(t, 2)));
    p.position[footL].z = 2.5f * std::max(0.0f, wave(t, 3));
    p.position[body].z = 0.8f * wave(t, 2);
  });
  b.addSequence("run1", 20, 13, [&](float t, Pose& p) {
    // Runs from 0 to 0.7: wide at t = 0 and 0.5, shut at 0.25 and 0.75, two bites per loop.
    mouth(p, 0.35f + 0.35f * wave(t, 2, 0.25f));
    p.angles[body].y = 0.12f;
    p.position[body].z = 2.0f * std::fabs(wave(t));
    p.position[footL].x = 7 * wave(t);
    p.position[footR].x = -7 * wave(t);
    // A foot is raised only while it slides forward and is down while it slides back; the right
    // foot does the same half a cycle later.
    p.position[footL].z = 3.5f * std::max(0.0f, wave(t, 1, 0.25f));
    p.position[footR].z = 3.5f * std::max(0.0f, -wave(t, 1, 0.25f));
  });
  b.addSequence("pain1", 15, 16, [&](float t, Pose& p) {
    const float hit = std::sin(3.14159f * t); // 0 -> 1 -> 0 over the sequence
    mouth(p, 0.8f * hit);
    p.angles[body].y = -0.5f * hit;
    p.angles[body].x = 0.25f * hit * wave(t, 3);
    p.position[body].x = -5 * hit;
    p.position[body].z = 3 * hit;
  });
  return {"pac.mdl", b.build(), {{"pac.bmp", paint.image()}}};
}

} // namespace models
