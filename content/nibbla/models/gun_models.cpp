// The corridor gun and the post it stands on.
//
// A gun fires along its frame's forward axis, which is the model's -y axis,
// so the barrel points along -y. Its origin sits 20 units above the floor
// and its shots leave 64 units above it, so the barrel is at z = 64 and
// reaches 40 units out. The post's origin is 15 units above the floor; it
// carries a see-through grille (a "tga" cut-out skin) and a spinning ring.
// The post keeps its skins in a companion file and its "idle1" sequence in
// a sequence group file.
#include <cmath>

#include "content/nibbla/models/models.h"
#include "content/nibbla/models/skin_painter.h"

namespace models {
namespace {
constexpr float kTurn = 6.28318531f;
}

BuiltModel buildGun() {
  ModelBuilder b("gun1");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int head = b.addBone("head", root, {0, 0, 60});
  const int barrel = b.addBone("barrel", head, {0, -8, 3});

  SkinPainter paint;
  const content::Rgba steel{0.6f, 0.63f, 0.7f}, red{0.9f, 0.15f, 0.1f}, dark{0.15f, 0.15f, 0.2f};
  const UvCell housing = paint.paint(0, {red, {1, 0.8f, 0.2f}, Pattern::Metal, 0.5f});
  const UvCell metal = paint.paint(1, {steel, dark, Pattern::Metal, 0.45f});
  const UvCell tube = paint.paint(2, {dark, steel, Pattern::Rings, 0.3f});
  const UvCell lens = paint.paint(3, {{1.0f, 0.95f, 0.5f}, {1.0f, 0.3f, 0.0f}, Pattern::Glow});
  const int skin = b.addSkin("gun1.bmp", paint.image());

  b.addShape(ball(root, skin, metal, {0, 0, 38}, {13, 13, 4}));
  b.addShape(limb(root, skin, metal, {0, 0, 38}, {0, 0, 52}, 5));
  b.addShape(ball(head, skin, housing, {0, 0, 61}, {13, 14, 11}));
  b.addShape(limb(barrel, skin, tube, {0, -8, 63}, {0, -38, 63}, 3.5f));
  b.addShape(limb(barrel, skin, metal, {0, -35, 63}, {0, -41, 63}, 5));
  for (float side : {1.0f, -1.0f})
    b.addShape({.bone = head, .skin = skin, .cell = lens, .centre = {6 * side, -10, 67}, .radii = {2.5f, 2.5f, 2.5f},
                .axes = poleAlong({0, -1, 0.2f}), .rings = 6, .segments = 10});
  b.addAttachment("muzzle", barrel, {0, -41, 63});

  b.addSequence("idle", 10, 21, [&](float t, Pose& p) {
    p.angles[head].x = 0.03f * wave(t);
    p.position[head].z = 0.6f * wave(t);
  });
  b.addSequence("idle1", 20, 21, [&](float t, Pose& p) {
    p.angles[barrel].y = kTurn * t; // the barrel spins up
    p.angles[head].z = 0.1f * wave(t);
  });
  b.addSequence("shoot1", 30, 11, [&](float t, Pose& p) {
    const float kick = t < 0.2f ? t / 0.2f : 1 - (t - 0.2f) / 0.8f; // sharp recoil, slow return
    p.position[barrel].y = 9 * kick;
    p.angles[head].x = -0.12f * kick;
    p.angles[barrel].y = kTurn * 0.5f * t;
  });
  return {"gun1.mdl", b.build(), {{"gun1.bmp", paint.image()}}};
}

BuiltModel buildGunPost() {
  ModelBuilder b("gun_post1");
  const int root = b.addBone("root", -1, {0, 0, 0});
  const int cage = b.addBone("cage", root, {0, 0, 0});
  const int ring = b.addBone("ring", root, {0, 0, 28});

  SkinPainter paint(128);
  const content::Rgba steel{0.55f, 0.58f, 0.66f}, dark{0.18f, 0.2f, 0.26f}, amber{1.0f, 0.6f, 0.1f};
  const UvCell plinth = paint.paint(0, {steel, dark, Pattern::Metal, 0.5f});
  const UvCell glow = paint.paint(1, {{1, 0.95f, 0.6f}, amber, Pattern::Glow});
  const UvCell column = paint.paint(2, {dark, amber, Pattern::Rings, 0.3f});
  const int body = b.addSkin("gun_post1.bmp", paint.image());
  SkinPainter grillePaint(64);
  const UvCell grille = grillePaint.paint(0, {{0.75f, 0.78f, 0.85f}, {0, 0, 0}, Pattern::Grille, 0.4f});
  const int lattice = b.addSkin("gun_post1_grille.tga", grillePaint.image());

  b.addShape(ball(root, body, plinth, {0, 0, -14}, {17, 17, 4}));
  b.addShape(limb(root, body, column, {0, 0, -12}, {0, 0, 32}, 5.5f));
  b.addShape({.bone = cage, .skin = lattice, .cell = grille, .centre = {0, 0, 8}, .radii = {11, 11, 20},
              .latitudeFrom = 0.1f, .latitudeTo = 0.9f, .rings = 8, .segments = 16});
  b.addShape(ball(ring, body, plinth, {0, 0, 28}, {15, 15, 2.5f}));
  for (int k = 0; k < 3; ++k) {
    const float a = kTurn * float(k) / 3;
    b.addShape(ball(ring, body, glow, {14 * std::cos(a), 14 * std::sin(a), 30}, {2.8f, 2.8f, 2.8f}));
  }

  b.addSequence("idle", 10, 31, [&](float t, Pose& p) {
    p.angles[ring].z = kTurn * t;
    p.angles[cage].z = -kTurn * t / 3; // a third of a turn matches the lattice's repeat
  });
  b.addSequence("idle1", 15, 31, [&](float t, Pose& p) {
    p.angles[ring].z = 2 * kTurn * t;
    p.position[ring].z = 2 * wave(t, 2);
    p.angles[cage].z = kTurn * t / 3;
  }, 1);
  BuiltModel built{"gun_post1.mdl", b.build(), {{"gun_post1.bmp", paint.image()}, {"gun_post1_grille.tga", grillePaint.image()}}};
  built.texturesInCompanion = true;
  return built;
}

} // namespace models
