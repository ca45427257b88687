#include "nibbla/engine/mdl_draw.h"

#include <GL/gl.h>

#include <cstddef>

namespace nibbla {
namespace {

// Skins of cut-out textures pass where their alpha is at least 31 of 255.
constexpr float kCutoutAlpha = 31.0f / 255.0f;

void setMeshState(const MdlBatch& batch, unsigned texture) {
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  if (batch.cutout) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, kCutoutAlpha);
  }
  if (texture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

} // namespace

int drawMdl(MdlModel& model, const MdlTextureLookup& textures, const MdlShading* shading) {
  if (!model.visible || !model.file()) return 0;
  model.computePose();
  model.buildVertices(shading);
  const auto& vertices = model.vertices();
  if (vertices.empty()) return 0;

  // Set up: depth on, no culling (strips wind both ways), client arrays.
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT | GL_LIGHTING_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glShadeModel(GL_SMOOTH);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  const char* base = reinterpret_cast<const char*>(vertices.data());
  glVertexPointer(3, GL_FLOAT, sizeof(MdlVertex), base + offsetof(MdlVertex, position));
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(MdlVertex), base + offsetof(MdlVertex, rgba));
  glTexCoordPointer(2, GL_FLOAT, sizeof(MdlVertex), base + offsetof(MdlVertex, s));

  // Draw: one triangle list per mesh with its own skin.
  const auto& skins = model.file()->data.textures;
  for (const MdlBatch& batch : model.batches()) {
    setMeshState(batch, textures.glTextureFor(skins[batch.texture].name));
    glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
  }

  // Restore what the caller had.
  glPopClientAttrib();
  glPopAttrib();
  return model.triangleCount();
}

} // namespace nibbla
