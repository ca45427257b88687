#include "nibbla/world/world_draw.h"

#include <algorithm>

#include "nibbla/engine/mdl_draw.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/maze_batch.h"
#include "nibbla/world/view_frustum.h"
#include "nibbla/world/world_resources.h"
#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

constexpr float kFieldOfView = 0.7853982f;
constexpr float kNearPlane = 10.0f, kFarPlane = 8000.0f;
constexpr Color kFogColour = 0xFF333333;
constexpr float kFogStart = 1000.0f, kFogEnd = 8000.0f;
// A unit above the floor's top (y -30), so the depth-tested shadow never
// fights the floor for its pixels.
constexpr float kShadowY = -29.0f;
constexpr float kFoodY = -12.0f;
// Models are posed around their frame; their sequence bounds plus a cell
// keep a limb that swings out from being culled while on screen.
constexpr float kModelMargin = kCellSize;

void setLevelRenderStates(Device& device) {
  const float aspect = float(device.backBufferWidth()) / float(std::max(1, device.backBufferHeight()));
  device.setTransform(TransformType::Projection, matrixPerspectiveFovLH(kFieldOfView, aspect, kNearPlane, kFarPlane));
  device.setMaterial(Material{});
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  device.setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
  device.setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::MagFilter, Filter::Linear);
  device.setTextureStageState(0, TextureStageState::MinFilter, Filter::Linear);
  device.setRenderState(RenderState::ShadeMode, Shade::Gouraud);
  device.setRenderState(RenderState::FogEnable, 1);
  device.setRenderState(RenderState::FogColor, kFogColour);
  device.setRenderState(RenderState::FogTableMode, FogMode::None);
  device.setRenderState(RenderState::FogVertexMode, FogMode::Linear);
  device.setRenderState(RenderState::RangeFogEnable, 0);
  device.setRenderStateFloat(RenderState::FogStart, kFogStart);
  device.setRenderStateFloat(RenderState::FogEnd, kFogEnd);
  device.setRenderState(RenderState::DitherEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
  device.setRenderState(RenderState::Lighting, 1);
}

// Shadows are soft dark discs blended over the floor after the walls, so
// they test depth: a wall in front hides them.
EffectSpriteRecord shadowRecord(float size) {
  EffectSpriteRecord record;
  record.width = record.height = size;
  record.baseName = "shade";
  record.extension = "tga";
  record.sourceBlend = Blend::SrcAlpha;
  record.destinationBlend = Blend::InvSrcAlpha;
  record.repeats = EffectSprite::kEndless;
  record.depth = true;
  return record;
}

EffectSpriteRecord foodRecord() {
  EffectSpriteRecord record;
  record.position = {0, kFoodY, 0};
  record.width = record.height = 7.0f;
  record.baseName = "fire_ball";
  record.extension = "tga";
  record.repeats = EffectSprite::kEndless;
  record.depth = true; // walls in front hide the food behind them
  return record;
}

// Turns the sprite's frame to lie flat on the floor at `position`.
void layFlat(EffectSprite& sprite, const glm::vec3& position) {
  MovingFrame& f = sprite.frame;
  f.position = position;
  const glm::vec3 forward = f.forward, right = f.right;
  f.turnToward(forward, position + glm::vec3(0, 100, 0));
  f.turnToward(right, position + glm::vec3(100, 0, 0));
  const glm::vec3 turned = f.forward;
  f.turnToward(turned, position + glm::vec3(0, 100, 0));
}

// The hero's and the monsters' shadows in one draw: the two sprites differ
// only in size.
void drawShadows(GameState& game, WorldResources& resources, const ViewFrustum& frustum, Device& device,
                 const TextureCache& effects) {
  std::vector<EffectSprite::Vertex> quads;
  const auto lay = [&](EffectSprite& sprite, const glm::vec3& position) {
    if (!sprite.alive || !sprite.visible) return;
    layFlat(sprite, position);
    sprite.appendOriented(quads);
  };
  if (game.hasHero() && game.hero().visible)
    lay(resources.heroShadow, game.hero().frame.position + glm::vec3(0, kShadowY, 0));
  for (const auto& monster : game.monsters)
    if (monster->visible) {
      const glm::vec3& p = monster->frame.position;
      if (frustum.sphereVisible({p.x, kShadowY, p.z}, resources.monsterShadow.width))
        lay(resources.monsterShadow, {p.x, kShadowY, p.z});
    }
  resources.monsterShadow.drawTriangles(quads, device, effects);
}

float meshRadius(const XMeshObject& object) {
  const XMeshFile* file = object.file();
  if (!file) return 0.0f;
  const glm::vec3 reach = glm::max(glm::abs(file->minimum), glm::abs(file->maximum));
  const glm::vec3 s = glm::abs(object.scale);
  return glm::length(reach) * std::max({s.x, s.y, s.z});
}

bool meshShown(const XMeshObject& object, const ViewFrustum& frustum) {
  return object.visible && frustum.sphereVisible(object.frame.position, meshRadius(object));
}

void drawMesh(const XMeshObject& object, const ViewFrustum& frustum, Device& device,
              uint32_t mipFilter = Filter::Linear) {
  if (meshShown(object, frustum)) object.draw(device, mipFilter);
}

// How many pixels one world unit spans on screen one unit in front of the
// camera: the projection's vertical scale over half the back buffer height.
float pixelsPerUnitAtUnitDistance(const Device& device) {
  return device.transform(TransformType::Projection)[1][1] * float(device.backBufferHeight()) * 0.5f;
}

// Adds the model to `group` when the view holds it, with the detail its
// size on screen calls for.
void addModel(MdlModel& model, const MovingFrame& camera, float pixelScale, const ViewFrustum& frustum,
              MdlGroup& group) {
  if (!model.visible || !model.file()) return;
  const float radius = model.boundingRadius() + glm::length(model.offset) + kModelMargin;
  if (!frustum.sphereVisible(model.frame.position, radius)) return;
  const MdlData& data = model.file()->data;
  const float span = glm::distance(data.min, data.max) * pixelScale;
  model.setFarDetail(span < kMdlFarDetailPixels * glm::distance(model.frame.position, camera.position));
  group.add(model);
}

void drawSprite(EffectSprite& sprite, const MovingFrame& camera, const ViewFrustum& frustum, Device& device,
                const TextureCache& effects) {
  if (frustum.sphereVisible(sprite.frame.position, std::max(sprite.width, sprite.height)))
    sprite.drawFacing(camera, device, effects);
}

void drawSprites(SpriteList& sprites, const MovingFrame& camera, const ViewFrustum& frustum, Device& device,
                 const TextureCache& effects) {
  for (auto& sprite : sprites) drawSprite(*sprite, camera, frustum, device, effects);
}

void drawGroup(EffectGroup& group, const MovingFrame& camera, const ViewFrustum& frustum, Device& device,
               const TextureCache& effects) {
  if (!group.drawFlag) return;
  for (auto& sprite : group.sprites) drawSprite(*sprite, camera, frustum, device, effects);
}

// Food of the window around the hero, drawn in one call. (Whether any food
// is left is the play frame's business, so it is the same undrawn.)
void drawFood(const GameState& game, const EffectSprite& food, const ViewFrustum& frustum, Device& device,
              const TextureCache& effects) {
  const int hr = game.hasHero() ? game.hero().row : 0, hc = game.hasHero() ? game.hero().column : 0;
  const float y = food.frame.position.y, radius = std::max(food.width, food.height);
  std::vector<EffectSprite::Vertex> triangles;
  for (int row = std::max(0, hr - 9); row <= std::min(kMazeCells - 1, hr + 9); ++row)
    for (int column = std::max(0, hc - 12); column <= std::min(kMazeCells - 1, hc + 11); ++column) {
      if (game.foodGrid[row][column] != 1) continue;
      const glm::vec3 position{row * kCellSize, y, column * kCellSize};
      if (frustum.sphereVisible(position, radius)) food.appendFacing(position, game.camera, triangles);
    }
  food.drawTriangles(triangles, device, effects);
}

void drawDebris(GameState& game, const ViewFrustum& frustum, Device& device, TextureCache& effects) {
  EffectSpriteRecord record;
  record.width = record.height = 80.0f;
  record.baseName = "carflr10";
  EffectSprite flare;
  bool created = false;
  for (auto& group : game.explosions)
    for (const DebrisPiece& piece : group->debris) {
      if (!created) {
        flare.create(record, effects, device);
        created = true;
      }
      flare.frame.position = piece.frame.position;
      drawSprite(flare, game.camera, frustum, device, effects);
    }
}

void setDepth(Device& device, bool on) {
  device.setRenderState(RenderState::ZEnable, on);
  device.setRenderState(RenderState::ZWriteEnable, on);
}

} // namespace

void drawFloorAndSky(GameState& game, Device& device, TextureCaches& textures) {
  setDepth(device, true);
  device.setRenderState(RenderState::FogEnable, 0);
  device.setRenderState(RenderState::Lighting, 1);
  if (game.floor) game.floor->draw(device);
  game.clouds.draw(device, textures.effects, true);
  device.setRenderState(RenderState::Lighting, 1);
  setDepth(device, true);
}

std::string setupWorldResources(WorldResources& resources, GameState& game, Device& device, TextureCaches& textures,
                                const MediaFolders& folders) {
  setLevelRenderStates(device);
  game.hudScaleX = game.hudScaleY = device.backBufferWidth() * 0.001f;
  resources.heroShadow.create(shadowRecord(28.0f), textures.effects, device);
  resources.monsterShadow.create(shadowRecord(34.0f), textures.effects, device);
  resources.food.create(foodRecord(), textures.effects, device);
  const ScreenPicture::Filters filters;
  resources.heart.setup(200, 0.5f, 40, 30, 30, "heart.tga", 255, 255, 255, 255, filters, textures.pictures, device);
  resources.bugs.setup(387, 0.5f, 40, 20, 30, "bugs.tga", 255, 255, 255, 255, filters, textures.pictures, device);
  resources.clock.setup(650, 0.5f, 40, 30, 30, "clock.tga", 255, 255, 255, 255, filters, textures.pictures, device);
  // The glyph widths place the menus' buttons, so a run without drawing
  // clicks them where a drawn run does; only the atlas picture is skipped.
  std::string problems, error;
  if (!resources.font.loadWidths("font_size.dat", folders, error)) problems += error + "\n";
  if (device.drawing() && !resources.font.load("font.tga", 16, 7, 32.0f, 36.571f, device, folders, error))
    problems += error + "\n";
  return problems;
}

void drawWorld(GameState& game, WorldResources& resources, const MazeBatch& maze, Device& device,
               TextureCaches& textures) {
  const ViewFrustum frustum = ViewFrustum::fromViewProjection(device.transform(TransformType::View),
                                                              device.transform(TransformType::Projection));
  TextureCache& effects = textures.effects;

  // Opaque things nearest first: walls, items and models hide much of the
  // floor and the floor hides the sky, and the software rasteriser skips
  // the texturing of pixels that fail the depth test, so each screen pixel
  // is shaded about once instead of three times. The picture is the one of
  // sky, floor, then the rest: the sky lies below the floor and the floor
  // below everything else. Shadows follow the floor, depth-tested. Only
  // the models take fog.
  setDepth(device, true);
  device.setRenderState(RenderState::FogEnable, 0);
  device.setRenderState(RenderState::Lighting, 1);
  maze.draw(device, frustum);
  for (const auto& block : game.blocks)
    if (!MazeBatch::holds(game, *block) && meshShown(*block, frustum)) resources.meshGroup.add(*block);
  resources.meshGroup.draw(device, MazeBatch::kMipFilter);

  setDepth(device, true);
  device.setRenderState(RenderState::Lighting, 0);
  for (const auto& item : game.bonusItems) drawMesh(*item, frustum, device);
  for (const auto& trap : game.electricTraps)
    if (meshShown(*trap, frustum)) resources.meshGroup.add(*trap);
  for (const auto& trap : game.movingTraps)
    if (meshShown(*trap, frustum)) resources.meshGroup.add(*trap);
  resources.meshGroup.draw(device);

  setDepth(device, true);
  device.setRenderState(RenderState::FogEnable, 1);
  device.setRenderState(RenderState::Lighting, 1);
  const float pixelScale = pixelsPerUnitAtUnitDistance(device);
  auto model = [&](MdlModel& m) { addModel(m, game.camera, pixelScale, frustum, resources.modelGroup); };
  if (game.hasHero() && game.hero().countdowns[kReturnProtection].remaining < 0.125f) model(game.hero());
  for (const auto& monster : game.monsters) model(*monster);
  for (const auto& post : game.gunPosts) model(*post);
  for (const auto& gun : game.guns) model(*gun);
  resources.modelGroup.draw(device, textures.models);

  drawFloorAndSky(game, device, textures);
  drawShadows(game, resources, frustum, device, effects);
  for (auto& mark : game.groundMarks)
    if (frustum.sphereVisible(mark->frame.position, std::max(mark->width, mark->height)))
      mark->drawOriented(device, effects);

  device.setRenderState(RenderState::FogEnable, 0);
  device.setRenderState(RenderState::Lighting, 0);
  drawFood(game, resources.food, frustum, device, effects);
  for (const auto& trap : game.electricTraps)
    if (trap->visible && trap->lightningVisible()) drawSprite(trap->lightning, game.camera, frustum, device, effects);
  for (const auto& trap : game.movingTraps)
    if (trap->visible) drawSprite(trap->lightning, game.camera, frustum, device, effects);
  for (auto& group : game.explosions) drawGroup(*group, game.camera, frustum, device, effects);
  for (auto& shot : game.heroProjectiles) drawSprite(shot->sprite, game.camera, frustum, device, effects);
  for (auto& shot : game.monsterProjectiles) drawSprite(shot->sprite, game.camera, frustum, device, effects);
  drawSprites(game.births, game.camera, frustum, device, effects);
  for (Birth& birth : game.birthQueue)
    if (birth.group) drawGroup(*birth.group, game.camera, frustum, device, effects);
  drawSprites(game.flashes, game.camera, frustum, device, effects);
  drawDebris(game, frustum, device, effects);

  setDepth(device, true);
  device.setRenderState(RenderState::FogEnable, 1);
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
}

} // namespace nibbla
