#pragma once
#include <glm/glm.hpp>

namespace nibbla {

// Position and orientation of everything that moves in the world (models,
// meshes, sprites, the hero, monsters, the camera): three unit axes, a
// position, a straight motion slowed by friction and a spin slowed likewise.
// World coordinates are left-handed with y up. Matrices apply to row
// vectors, as the device's do.
class MovingFrame {
public:
  MovingFrame() { reset(); }

  // Back to the initial axes, position, motion and spin.
  void reset();
  // Turns the three axes about `axis` by `angle` radians (see turnToward for
  // the sense), then normalises them.
  void rotate(const glm::vec3& axis, float angle);
  // Turns the axes by the angle between `reference` and the direction to
  // `target`, about their common normal, so that `reference` comes to point
  // at the target. Does nothing when the target lies along the reference
  // (ahead or behind) or at the frame's position.
  void turnToward(const glm::vec3& reference, const glm::vec3& target);
  // Sets `orientation` to the rotation carrying world forward (0, 0, 1) onto
  // forward and world up onto up. The axes are not changed.
  void orientToWorld();
  void setMotion(const glm::vec3& towards, float newSpeed, float newFriction);
  // Moves along the direction; speeds below 5 stop dead.
  void move(float seconds);
  // Turns about the spin axis; spin speeds within +-0.01 stop dead.
  void spin(float seconds);

  glm::vec3 forward, up, right;
  glm::vec3 position;
  glm::vec3 spareVector;
  float spareValue;
  float friction;     // fraction of the speed lost per second
  float speed;        // units per second
  glm::vec3 direction; // unit vector of motion
  float spinSpeed;    // radians per second
  float spinFriction; // fraction of the spin lost per second
  glm::vec3 spinAxis;
  glm::mat4 orientation; // rotation used when drawing
  glm::mat4 working;     // scratch for orientToWorld
};

// The rotation `rotate` applies (v' = v * M). About the axis d x a, by the
// angle between a and d, it carries a onto d.
glm::mat4 frameRotation(const glm::vec3& axis, float angle);

} // namespace nibbla
