// Writes nibbla's ".x" meshes into xfiles/: maze blocks, crates, floors, the
// bonus items and the electric trap, in the text encoding. Their textures are
// painted by the textures generator under the names used here.
#include <cmath>
#include <exception>
#include <functional>
#include <iostream>
#include <numbers>

#include "content/common/output_folder.h"
#include "content/common/x_file_writer.h"
#include "content/nibbla/xfiles/mesh_builder.h"

namespace {

using nibbla_content::MeshBuilder;
constexpr float kPi = std::numbers::pi_v<float>;

// Maze blocks fill one 70-unit cell from the floor (y -30) to above the hero.
// They stand on the floor and their parts on each other, so no part needs
// the face it stands on (Base::Open).
constexpr float kHalfCell = 35.0f, kFloorY = -30.0f, kWallTop = 40.0f;
constexpr auto kOpen = MeshBuilder::Base::Open;

MeshBuilder brickWall() {
  MeshBuilder m;
  m.box(m.material("wall_brick.jpg"), {-kHalfCell, kFloorY, -kHalfCell}, {kHalfCell, kWallTop - 6, kHalfCell}, 1.0f,
        kOpen);
  // The cap overhangs the bricks by one unit, so its underside shows.
  m.box(m.material("wall_cap.jpg"), {-kHalfCell - 1, kWallTop - 6, -kHalfCell - 1}, {kHalfCell + 1, kWallTop, kHalfCell + 1});
  return m;
}

MeshBuilder stoneWall() {
  MeshBuilder m;
  const uint32_t stone = m.material("wall_stone.jpg");
  m.box(stone, {-kHalfCell, kFloorY, -kHalfCell}, {kHalfCell, kWallTop - 10, kHalfCell}, 1.0f, kOpen);
  m.box(stone, {-kHalfCell + 5, kWallTop - 10, -kHalfCell + 5}, {kHalfCell - 5, kWallTop, kHalfCell - 5}, 0.6f, kOpen);
  return m;
}

MeshBuilder metalWall() {
  MeshBuilder m;
  m.box(m.material("wall_metal.jpg", glm::vec3(1.0f), 20.0f), {-kHalfCell + 3, kFloorY, -kHalfCell + 3},
        {kHalfCell - 3, kWallTop, kHalfCell - 3}, 1.0f, kOpen);
  const uint32_t edge = m.material("trap_stripes.jpg");
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      m.box(edge, {x * kHalfCell - 4, kFloorY, z * kHalfCell - 4},
            {x * kHalfCell + 4, kWallTop + 2, z * kHalfCell + 4}, 1.0f, kOpen);
  return m;
}

MeshBuilder techWall() {
  MeshBuilder m;
  // The stud on top is painted into the top's texture: seen from above it
  // looks the same, and a maze of them as geometry was the frame's costliest
  // part (dozens of thin triangles per block).
  m.box(m.material("wall_tech.jpg"), m.material("wall_tech_top.jpg"), {-kHalfCell, kFloorY, -kHalfCell},
        {kHalfCell, kWallTop, kHalfCell}, 1.0f, kOpen);
  return m;
}


MeshBuilder hedgeWall() {
  MeshBuilder m;
  const uint32_t leaves = m.material("wall_hedge.jpg");
  m.box(leaves, {-kHalfCell, kFloorY, -kHalfCell}, {kHalfCell, kWallTop - 12, kHalfCell}, 2.0f, kOpen);
  // A rounded, clipped top so rows of hedge read as soft lines from above.
  // Only the band below the equator is kept of the lower half: it still
  // shows where the dome overhangs the box, and it keeps the rim's shading.
  m.sphere(leaves, {0, kWallTop - 12, 0}, {kHalfCell + 1, 12, kHalfCell + 1}, 16, 6, 4);
  return m;
}

MeshBuilder iceWall() {
  MeshBuilder m;
  const uint32_t ice = m.material("wall_ice.jpg", glm::vec3(1.0f), 60.0f);
  m.box(ice, {-kHalfCell, kFloorY, -kHalfCell}, {kHalfCell, kWallTop - 14, kHalfCell}, 1.0f, kOpen);
  // Crystals of several heights grow out of the slab.
  const glm::vec3 spikes[] = {{-18, 0, -16}, {15, 0, -12}, {-10, 0, 17}, {16, 0, 16}, {0, 0, 0}};
  const float heights[] = {18, 24, 22, 16, 30};
  for (int i = 0; i < 5; ++i)
    m.cylinder(ice, spikes[i] + glm::vec3(0, kWallTop - 14, 0), heights[i], 9, 0, 6, kOpen);
  return m;
}

MeshBuilder crate() {
  MeshBuilder m;
  // A little smaller than a cell, so a breakable block stands out from the walls.
  m.box(m.material("crate_wood.jpg"), {-kHalfCell + 4, kFloorY, -kHalfCell + 4}, {kHalfCell - 4, kWallTop - 8, kHalfCell - 4});
  return m;
}

// Scaled by (8.63, 1, 9.5) a floor covers the 25 x 25 cells with a margin;
// every floor has this extent, as the loader scales and places them alike.
MeshBuilder floorSlab(const char* texture, float uvRepeat) {
  MeshBuilder m;
  m.box(m.material(texture), {-101, -4, -92}, {101, 0, 92}, uvRepeat);
  return m;
}

void bullet(MeshBuilder& m, glm::vec3 centre, uint32_t casing, uint32_t tip) {
  m.cylinderBetween(casing, centre + glm::vec3(-9, 0, 0), centre + glm::vec3(3, 0, 0), 4, 4, 16);
  m.cylinderBetween(tip, centre + glm::vec3(3, 0, 0), centre + glm::vec3(10, 0, 0), 4, 0, 16);
}

MeshBuilder fastShot() {
  MeshBuilder m;
  bullet(m, {0, 0, 0}, m.material("item_gold.jpg"), m.material("item_red.jpg"));
  const uint32_t flame = m.material("item_orange.jpg");
  for (float a : {0.0f, 2.1f, 4.2f})
    m.cylinderBetween(flame, {-9, 0, 0}, {-16, 4 * std::cos(a), 4 * std::sin(a)}, 2.5f, 0, 8);
  return m;
}

MeshBuilder twoBullets() {
  MeshBuilder m;
  const uint32_t casing = m.material("item_gold.jpg"), tip = m.material("item_red.jpg");
  bullet(m, {0, 0, -5}, casing, tip);
  bullet(m, {-4, 0, 5}, casing, tip);
  return m;
}

MeshBuilder fourSides() {
  MeshBuilder m;
  m.sphere(m.material("item_red.jpg"), {0, 0, 0}, glm::vec3(5.5f), 16, 10);
  const uint32_t spike = m.material("item_gold.jpg");
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 d(std::cos(i * kPi / 2), 0, std::sin(i * kPi / 2));
    m.cylinderBetween(spike, d * 4.0f, d * 14.0f, 3.5f, 0, 12);
  }
  return m;
}

std::vector<glm::vec2> heartOutline(float size) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 48; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / 48;
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(glm::vec2(x, y + 2) * (size / 32));
  }
  return outline;
}

MeshBuilder heart() {
  MeshBuilder m;
  m.extrude(m.material("item_red.jpg", glm::vec3(1.0f), 30.0f), heartOutline(20), {0, 0, 0}, 7);
  return m;
}

MeshBuilder medKit() {
  MeshBuilder m;
  m.box(m.material("medkit.jpg"), {-8, -6, -5}, {8, 6, 5});
  m.box(m.material("item_red.jpg"), {-3, 6, -1}, {3, 8, 1});
  return m;
}

MeshBuilder beetle() {
  MeshBuilder m;
  const uint32_t shell = m.material("item_green.jpg", glm::vec3(1.0f), 40.0f);
  const uint32_t dark = m.material("item_black.jpg");
  m.sphere(shell, {0, 4, 0}, {38, 20, 28}, 20, 12);
  m.sphere(dark, {40, 2, 0}, {14, 12, 14}, 14, 8);
  for (float side : {-1.0f, 1.0f}) {
    for (float x : {-20.0f, 0.0f, 20.0f})
      m.cylinderBetween(dark, {x, -4, side * 20}, {x + 8, -22, side * 44}, 3, 2, 6);
    m.cylinderBetween(dark, {48, 8, side * 6}, {72, 24, side * 22}, 1.8f, 1.2f, 6);
    m.sphere(m.material("item_white.jpg"), {50, 6, side * 8}, glm::vec3(3.5f), 8, 6);
  }
  return m;
}

MeshBuilder alarmClock() {
  MeshBuilder m;
  m.cylinderBetween(m.material("clock_face.jpg"), {0, 0, 3}, {0, 0, -3}, 11, 11, 32);
  const uint32_t gold = m.material("item_gold.jpg");
  for (float side : {-1.0f, 1.0f}) {
    m.sphere(gold, {side * 7, 11, 0}, glm::vec3(4, 3, 3), 12, 8);
    m.cylinderBetween(gold, {side * 6, -8, 0}, {side * 9, -14, 0}, 1.5f, 1.5f, 6);
  }
  return m;
}

MeshBuilder lightningBolt() {
  MeshBuilder m;
  const std::vector<glm::vec2> bolt = {{2, 12}, {-7, 0}, {-1, 0}, {-4, -12}, {7, 2}, {1, 2}, {6, 12}};
  m.extrude(m.material("item_cyan.jpg", glm::vec3(1.0f), 30.0f), bolt, {0, 0, 0}, 5);
  m.sphere(m.material("item_white.jpg"), {0, 0, 0}, {3, 3, 3.5f}, 10, 6);
  return m;
}

MeshBuilder shield() {
  MeshBuilder m;
  std::vector<glm::vec2> outline = {{-60, 70}, {60, 70}, {60, 10}};
  for (int i = 1; i < 16; ++i) {
    const float t = static_cast<float>(i) / 16;
    outline.push_back({60 * std::cos(t * kPi / 2), 10 - 80 * std::sin(t * kPi / 2)});
  }
  outline.push_back({0, -70});
  for (int i = 15; i >= 1; --i) {
    const float t = static_cast<float>(i) / 16;
    outline.push_back({-60 * std::cos(t * kPi / 2), 10 - 80 * std::sin(t * kPi / 2)});
  }
  outline.push_back({-60, 10});
  m.extrude(m.material("shield_emblem.jpg", glm::vec3(1.0f), 40.0f), outline, {0, 0, 0}, 16);
  return m;
}

MeshBuilder glueTube() {
  MeshBuilder m;
  m.cylinder(m.material("glue_label.jpg"), {0, -9, 0}, 14, 7, 7, 24);
  m.cylinder(m.material("item_white.jpg"), {0, 5, 0}, 4, 7, 2.5f, 24);
  m.cylinder(m.material("item_orange.jpg"), {0, 9, 0}, 4, 2.5f, 2.5f, 12);
  return m;
}

MeshBuilder bomb() {
  MeshBuilder m;
  m.sphere(m.material("item_black.jpg", glm::vec3(1.0f), 50.0f), {0, -1, 0}, glm::vec3(7), 20, 12);
  m.cylinder(m.material("item_silver.jpg"), {0, 5, 0}, 2.5f, 2.5f, 2.5f, 12);
  m.cylinderBetween(m.material("item_gold.jpg"), {0, 7, 0}, {3, 11, 0}, 0.8f, 0.8f, 6);
  m.sphere(m.material("item_orange.jpg"), {3.5f, 11.5f, 0}, glm::vec3(2), 10, 6);
  return m;
}

MeshBuilder electricTrap() {
  MeshBuilder m;
  // Scaled by (1.5, 2, 1.5) at y 0: the base plate sits on the floor at -30.
  // It stands some 25 pixels wide on screen and a level may hold many, so
  // each part gets the sides its size there shows: a dozen make the plate
  // look round, six the post, the rings and the ball, whose facets span a
  // pixel or two. The parts that rest on something leave out their hidden
  // bottoms.
  m.cylinder(m.material("trap_stripes.jpg"), {0, -15, 0}, 3, 13, 13, 12, kOpen);
  m.cylinder(m.material("item_silver.jpg", glm::vec3(1.0f), 30.0f), {0, -12, 0}, 14, 4, 3, 6, kOpen);
  for (int ring = 0; ring < 3; ++ring)
    m.cylinder(m.material("item_orange.jpg"), {0, -10 + 4.2f * ring, 0}, 1.6f, 6, 6, 6, kOpen);
  m.sphere(m.material("item_cyan.jpg", glm::vec3(1.0f), 60.0f), {0, 5, 0}, glm::vec3(5), 6, 4);
  return m;
}

} // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, std::function<MeshBuilder()>> meshes[] = {
      {"wall1.x", brickWall},    {"wall2.x", stoneWall},        {"wall3.x", metalWall},
      {"wall4.x", techWall},     {"wall5.x", hedgeWall},        {"wall6.x", iceWall},
      {"crate1.x", crate},
      {"floor1.x", [] { return floorSlab("floor_tile.jpg", 24.0f); }},
      {"floor2.x", [] { return floorSlab("floor_grass.jpg", 12.0f); }},
      {"floor3.x", [] { return floorSlab("floor_stone.jpg", 12.0f); }},
      {"floor4.x", [] { return floorSlab("floor_metal.jpg", 12.0f); }},           {"fastshot.x", fastShot},
      {"2bullet.x", twoBullets}, {"4sides.x", fourSides},       {"heart1.x", heart},
      {"health1.x", medKit},     {"bugs.x", beetle},            {"clock.x", alarmClock},
      {"superspeed.x", lightningBolt}, {"armour1.x", shield},   {"glue.x", glueTube},
      {"momentomore.x", bomb},   {"electrictrap.x", electricTrap},
  };
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    for (const auto& [name, build] : meshes)
      out.write(std::string("xfiles/") + name, nibbla_platform::writeXFile(build().fileMesh(), nibbla_platform::XEncoding::Text));
  } catch (const std::exception& e) {
    std::cerr << "nibbla xfiles: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
