#pragma once
// Portraits of the hero and the four monster kinds, painted from the same
// colours and shapes as their 3D models so the menus introduce the cast the
// player meets in the maze.
#include "platform/common/image.h"

namespace menus {

enum class Creature {
  Hero,    // the yellow ball with big eyes and red shoes
  Ogre,    // monster 1: red, horned, pot-bellied
  Spider,  // monster 2: blue-striped spider beetle with four red eyes
  Gazer,   // monster 3: purple floating one-eyed gazer with tentacles
  Tusker,  // monster 4: green armoured tusker
};

// A square portrait `side` pixels wide, transparent around the figure.
platform::Image paintCreature(Creature creature, int side);

} // namespace menus
