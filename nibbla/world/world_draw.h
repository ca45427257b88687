#pragma once
// The world part of a play frame: sky, floor, shadows, maze, items, models
// and effects, in the order that keeps blended things over solid ones.
// Whatever lies outside the camera's view is skipped before it costs work.
#include <string>

#include "nibbla/engine/media_files.h"
#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

struct GameState;
struct WorldResources;
class MazeBatch;

// Projection, fog, material and render states of a level, then the shadow
// and food sprites, the HUD pictures and the font. Returns what could not
// be loaded (empty when everything was), for the caller's log.
std::string setupWorldResources(WorldResources& resources, GameState& game, nibbla_platform::Device& device,
                                TextureCaches& textures, const MediaFolders& folders);

// The floor, then the sky below it wherever nothing opaque was drawn yet.
void drawFloorAndSky(GameState& game, nibbla_platform::Device& device, TextureCaches& textures);

// Draws the world with the view the frame began with.
// Blocks on code-1 cells come from `maze`, which must be built for the level.
void drawWorld(GameState& game, WorldResources& resources, const MazeBatch& maze, nibbla_platform::Device& device,
               TextureCaches& textures);

} // namespace nibbla
