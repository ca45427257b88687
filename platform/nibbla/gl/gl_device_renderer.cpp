// The GL renderer applies the device's whole kept state before each draw,
// in phases: raster state (depth, blend, alpha test, cull), transforms,
// lights and material, fog, then each texture stage as a GL_COMBINE texture
// unit. The texture-stage operations the game uses all map onto GL_COMBINE,
// so no shader is needed. Vertices are read from client memory; packed
// colours are converted to RGBA bytes on the way, since GL 2.1 cannot read
// BGRA arrays.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/common/gl_handles.h"
#include "platform/nibbla/device.h"

namespace nibbla_platform {
namespace {

// A texture's mip chain in one GL texture.
struct GlTextureStorage final : Texture::Storage {
  // applyStage finds this object through dynamic_cast on the texture's storage, so a texture with
  // no storage, or with storage of another type, is drawn as if the stage had none.
  platform::GlTexture texture;
};

// Used for both the source and the destination factor in applyState.
GLenum glBlendFactor(uint32_t blend) {
  switch (blend) {
  case Blend::Zero: return GL_ZERO;
  case Blend::One: return GL_ONE;
  case Blend::SrcColor: return GL_SRC_COLOR;
  case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
  case Blend::SrcAlpha: return GL_SRC_ALPHA;
  case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  case Blend::DestAlpha: return GL_DST_ALPHA;
  case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
  case Blend::DestColor: return GL_DST_COLOR;
  case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
  case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
  default: return GL_ONE; // an unknown factor draws as if unblended
  }
}

GLenum glCompare(uint32_t compare) {
  switch (compare) {
  case Compare::Never: return GL_NEVER;
  case Compare::Less: return GL_LESS;
  case Compare::Equal: return GL_EQUAL;
  case Compare::LessEqual: return GL_LEQUAL;
  case Compare::Greater: return GL_GREATER;
  case Compare::NotEqual: return GL_NOTEQUAL;
  case Compare::GreaterEqual: return GL_GEQUAL;
  // Any value not listed above lets each fragment pass the test.
  default: return GL_ALWAYS;
  }
}

GLenum glPrimitive(PrimitiveType type) {
  switch (type) {
  case PrimitiveType::PointList: return GL_POINTS;
  case PrimitiveType::LineList: return GL_LINES;
  case PrimitiveType::LineStrip: return GL_LINE_STRIP;
  case PrimitiveType::TriangleList: return GL_TRIANGLES;
  case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
  case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
  }
  // Reached only by a value outside the listed primitive types.
  return GL_TRIANGLES;
}

GLenum glAddress(uint32_t address) {
  switch (address) {
  case Address::Mirror: return GL_MIRRORED_REPEAT;
  case Address::Clamp: return GL_CLAMP_TO_EDGE;
  default: return GL_REPEAT;
  }
}

// GL packs two choices into one minification enum: how texels are filtered within a level, and how
// levels are mixed. Linear minification with Point mips gives GL_LINEAR_MIPMAP_NEAREST, a smooth
// sample from the single nearest level. Without a mip filter only the base level is read. Filter
// values above Linear count as linear too.
GLenum glMinFilter(uint32_t minFilter, uint32_t mipFilter) {
  const bool linear = minFilter >= Filter::Linear;
  if (mipFilter == Filter::None) return linear ? GL_LINEAR : GL_NEAREST;
  if (mipFilter == Filter::Point) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

void setColor(GLenum target, GLenum name, const ColorValue& c) {
  const GLfloat v[4] = {c.r, c.g, c.b, c.a};
  glMaterialfv(target, name, v);
}

// Splits a packed colour with alpha in the top byte, then red, green and blue, into floats from 0
// to 1 in GL's order. 0x80FF4000 becomes 1.0, 0.251, 0.0, 0.502.
void unpackColor(Color color, GLfloat out[4]) {
  out[0] = ((color >> 16) & 255) / 255.0f;
  out[1] = ((color >> 8) & 255) / 255.0f;
  out[2] = (color & 255) / 255.0f;
  out[3] = ((color >> 24) & 255) / 255.0f;
}

// GL source and operand of one stage argument; `alpha` picks the alpha operands.
void combineSource(uint32_t arg, bool alpha, int stage, GLenum& source, GLenum& operand) {
  // The low four bits name the source; the modifier flags are tested separately below.
  switch (arg & 0x0F) {
  case TextureArg::Texture: source = GL_TEXTURE; break;
  case TextureArg::TFactor: source = GL_CONSTANT; break;
  // At stage 0 no earlier unit has produced a result, so the current colour is the vertex colour.
  case TextureArg::Current: source = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS; break;
  default: source = GL_PRIMARY_COLOR; break; // diffuse; specular is folded into it
  }
  const bool complement = arg & TextureArgModifier::Complement;
  // The alpha half of a unit accepts only alpha operands. In the colour half, the replicate flag
  // spreads the source's alpha over red, green and blue.
  if (alpha || (arg & TextureArgModifier::AlphaReplicate))
    operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  else
    operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// Sets the colour (alpha = false) or alpha half of a GL_COMBINE unit.
void applyCombine(uint32_t op, uint32_t arg1, uint32_t arg2, bool alpha, int stage) {
  // glTexEnv writes to the active texture unit, so the caller must have selected the stage with
  // glActiveTexture first, as applyStage does.
  const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  const GLenum scaleName = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
  const GLenum sources[3] = {alpha ? GLenum(GL_SRC0_ALPHA) : GLenum(GL_SRC0_RGB),
                             alpha ? GLenum(GL_SRC1_ALPHA) : GLenum(GL_SRC1_RGB),
                             alpha ? GLenum(GL_SRC2_ALPHA) : GLenum(GL_SRC2_RGB)};
  const GLenum operands[3] = {alpha ? GLenum(GL_OPERAND0_ALPHA) : GLenum(GL_OPERAND0_RGB),
                              alpha ? GLenum(GL_OPERAND1_ALPHA) : GLenum(GL_OPERAND1_RGB),
                              alpha ? GLenum(GL_OPERAND2_ALPHA) : GLenum(GL_OPERAND2_RGB)};
  // Fills one argument slot of the chosen half, writing source and operand as a pair.
  auto setArg = [&](int slot, uint32_t arg) {
    GLenum source = GL_PRIMARY_COLOR, operand = GL_SRC_COLOR;
    combineSource(arg, alpha, stage, source, operand);
    glTexEnvi(GL_TEXTURE_ENV, sources[slot], static_cast<GLint>(source));
    glTexEnvi(GL_TEXTURE_ENV, operands[slot], static_cast<GLint>(operand));
  };
  // GL_INTERPOLATE computes slot0 * f + slot1 * (1 - f), with f taken from slot 2. An alpha of
  // 0.25 therefore gives a quarter of arg1 and three quarters of arg2. The weight is an alpha
  // value for both halves, so the operand is fixed and the one returned by combineSource is not
  // used.
  auto setBlendFactor = [&](uint32_t factorArg) {
    GLenum source = GL_PRIMARY_COLOR, operand = GL_SRC_ALPHA;
    combineSource(factorArg, true, stage, source, operand);
    glTexEnvi(GL_TEXTURE_ENV, sources[2], static_cast<GLint>(source));
    glTexEnvi(GL_TEXTURE_ENV, operands[2], GL_SRC_ALPHA);
  };

  // These defaults are plain Modulate. Mode and scale are both written at the end for each op, so
  // a scale of 2 or 4 left in the unit by an earlier draw cannot carry over.
  GLint mode = GL_MODULATE;
  GLfloat scale = 1;
  // Both slots are loaded before the op is known; a mode that needs fewer arguments ignores the
  // rest.
  setArg(0, arg1);
  setArg(1, arg2);
  switch (op) {
  case TextureOp::SelectArg1: mode = GL_REPLACE; break;
  // GL_REPLACE reads only slot 0, so the second argument has to be moved there.
  case TextureOp::SelectArg2:
    mode = GL_REPLACE;
    setArg(0, arg2);
    break;
  // The scale is applied after the product and the result is clamped to 1: 0.5 * 0.75 * 2 gives
  // 0.75, while 0.8 * 0.8 * 2 saturates.
  case TextureOp::Modulate2x: scale = 2; break;
  case TextureOp::Modulate4x: scale = 4; break;
  case TextureOp::Add:
  case TextureOp::AddSmooth: mode = GL_ADD; break; // smooth add approximated by a plain add
  // GL_ADD_SIGNED is arg1 + arg2 - 0.5, so an argument of 0.5 leaves the other one unchanged.
  case TextureOp::AddSigned: mode = GL_ADD_SIGNED; break;
  case TextureOp::AddSigned2x:
    mode = GL_ADD_SIGNED;
    scale = 2;
    break;
  // GL subtracts slot 1 from slot 0, so the order is arg1 - arg2.
  case TextureOp::Subtract: mode = GL_SUBTRACT; break;
  case TextureOp::BlendDiffuseAlpha:
    mode = GL_INTERPOLATE;
    setBlendFactor(TextureArg::Diffuse);
    break;
  case TextureOp::BlendTextureAlpha:
    mode = GL_INTERPOLATE;
    setBlendFactor(TextureArg::Texture);
    break;
  case TextureOp::BlendFactorAlpha:
    mode = GL_INTERPOLATE;
    setBlendFactor(TextureArg::TFactor);
    break;
  default: break; // Modulate, and anything unknown
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, mode);
  glTexEnvf(GL_TEXTURE_ENV, scaleName, scale);
}

// Tells whether an operation really reads the stage's texture. The select ops count only the
// argument they keep, so a texture named in the other one does not matter. BlendTextureAlpha reads
// the texture's alpha as its weight whatever its arguments are.
bool usesTexture(uint32_t op, uint32_t arg1, uint32_t arg2) {
  if (op == TextureOp::Disable) return false;
  if (op == TextureOp::BlendTextureAlpha) return true;
  const bool first = (arg1 & 0x0F) == TextureArg::Texture;
  const bool second = (arg2 & 0x0F) == TextureArg::Texture;
  if (op == TextureOp::SelectArg1) return first;
  if (op == TextureOp::SelectArg2) return second;
  return first || second;
}

// Maps clip depth 0..w (the game's projections) onto GL's -w..w.
glm::mat4 depthToGl() {
  // GLM matrices are indexed column first, so these two entries make the new z equal 2 * z - w.
  // With w = 10, a depth of 0 becomes -10, 5 becomes 0 and 10 stays 10. The matrix must stand to
  // the left of the projection, so that it acts on clip coordinates.
  glm::mat4 m(1.0f);
  m[2][2] = 2.0f;
  m[3][2] = -1.0f;
  return m;
}

// Used by present when the gamma ramp amounts to one factor for all channels. It runs after the
// frame's draws and puts back the attributes and matrices it changes.
void scalePicture(const Device& device, float scale) {
  // One quad multiplying what is drawn: a blend instead of reading the
  // whole picture back, which a software renderer pays for dearly.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // Each of these could discard or recolour the quad's fragments. The attribute push above lets
  // them be switched off without recording their old values.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // Texturing is enabled per unit, so each stage the frame may have used must be switched off for
  // the plain colour to reach the blend.
  for (int s = 0; s < Device::kMaxStages; ++s) {
    glActiveTexture(GL_TEXTURE0 + s);
    glDisable(GL_TEXTURE_2D);
  }
  glActiveTexture(GL_TEXTURE0);
  const platform::Rect t = device.target();
  glViewport(t.x, t.y, t.w, t.h); // the whole picture, whatever viewport the frame left
  glEnable(GL_BLEND);
  // With a zero source factor and the source colour as destination factor, the result is the old
  // pixel times the quad's colour: at scale 0.5 a channel of 200 becomes 100. The quad's alpha of
  // 1 leaves the stored alpha as it was.
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  // The attribute stack saves the matrix mode but not the matrices, so each one is pushed on its
  // own stack. With both set to identity, the rectangle from -1 to 1 covers the whole viewport.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor4f(scale, scale, scale, 1.0f);
  glRectf(-1.0f, -1.0f, 1.0f, 1.0f);
  // The model-view matrix is still current here, so it is popped before switching to the
  // projection.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

// Loads the device's lights into the matching GL light slots. It leaves the view matrix in the
// model-view slot, so applyState has to load view times world after this call and before drawing.
void applyLights(const Device& device) {
  // Light positions and directions are world space: GL transforms them by
  // the model-view matrix current when they are set, so set them under the
  // view alone.
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(device.transform(TransformType::View)));
  for (int i = 0; i < Device::kMaxLights; ++i) {
    const GLenum id = GL_LIGHT0 + i;
    // A disabled light keeps its old GL parameters, which do no harm because they are written
    // again once it is enabled.
    if (!device.lightEnabled(i)) {
      glDisable(id);
      continue;
    }
    const Light& l = device.light(i);
    glEnable(id);
    const GLfloat diffuse[4] = {l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a};
    const GLfloat specular[4] = {l.specular.r, l.specular.g, l.specular.b, l.specular.a};
    const GLfloat ambient[4] = {l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a};
    glLightfv(id, GL_DIFFUSE, diffuse);
    glLightfv(id, GL_SPECULAR, specular);
    glLightfv(id, GL_AMBIENT, ambient);
    if (l.type == LightType::Directional) {
      // GL's directional position points towards the light.
      const GLfloat towards[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0};
      // The fourth component of 0 makes GL treat the position as a direction.
      glLightfv(id, GL_POSITION, towards);
      // Light parameters persist in GL, so a cone left in this slot by an earlier spot light must
      // be removed; 180 means no cone.
      glLightf(id, GL_SPOT_CUTOFF, 180);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1);
      glLightf(id, GL_LINEAR_ATTENUATION, 0);
      glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
      continue;
    }
    // A fourth component of 1 makes this a place in the world, for point and spot lights alike.
    const GLfloat position[4] = {l.position.x, l.position.y, l.position.z, 1};
    glLightfv(id, GL_POSITION, position);
    // GL accepts a cutoff from 0 to 90 degrees, or exactly 180 for light in all directions. A phi
    // of 1.5708 radians is a full cone of 90 degrees and gives a cutoff of 45.
    const bool spot = l.type == LightType::Spot;
    const GLfloat direction[3] = {l.direction.x, l.direction.y, l.direction.z};
    glLightfv(id, GL_SPOT_DIRECTION, direction);
    // GL's cone is one angle: take the outer half-angle, with the falloff
    // as its exponent.
    glLightf(id, GL_SPOT_CUTOFF, spot ? glm::clamp(glm::degrees(l.phi) * 0.5f, 0.0f, 90.0f) : 180.0f);
    glLightf(id, GL_SPOT_EXPONENT, spot ? glm::clamp(l.falloff, 0.0f, 128.0f) : 0.0f);
    // GL divides the light by constant + linear * d + quadratic * d * d. With all three at zero
    // that would be a division by zero, so the constant becomes 1 and the light does not fade with
    // distance.
    const bool noAttenuation = l.attenuation0 == 0 && l.attenuation1 == 0 && l.attenuation2 == 0;
    glLightf(id, GL_CONSTANT_ATTENUATION, noAttenuation ? 1.0f : l.attenuation0);
    glLightf(id, GL_LINEAR_ATTENUATION, l.attenuation1);
    glLightf(id, GL_QUADRATIC_ATTENUATION, l.attenuation2);
  }
}

// Turns one device stage into the texture unit of the same number. It leaves that unit active, and
// applyState selects unit 0 again after the last stage.
void applyStage(const Device& device, int stage) {
  glActiveTexture(GL_TEXTURE0 + stage);
  auto get = [&](TextureStageState s) { return device.textureStageState(stage, s); };
  const uint32_t colorOp = get(TextureStageState::ColorOp);
  const Texture* texture = device.texture(stage);
  // A stage without a texture (or switched off) passes the colour through:
  // the draw is made untextured.
  const auto* storage = texture ? dynamic_cast<const GlTextureStorage*>(texture->storage()) : nullptr;
  // The texture is needed if either half reads it, so a stage that takes only its alpha from the
  // texture still counts as textured.
  const bool textured = storage &&
                        (usesTexture(colorOp, get(TextureStageState::ColorArg1), get(TextureStageState::ColorArg2)) ||
                         usesTexture(get(TextureStageState::AlphaOp), get(TextureStageState::AlphaArg1),
                                     get(TextureStageState::AlphaArg2)));
  // A unit with texturing disabled ignores its combine settings, so they can stay as they are. A
  // disabled colour op switches off the alpha half as well.
  if (colorOp == TextureOp::Disable || !textured) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, storage->texture.name());
  // GL 2.1 keeps wrap and filter settings in the texture object, while the device keeps them per
  // stage. They are therefore written after the bind, on each draw.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(glAddress(get(TextureStageState::AddressU))));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(glAddress(get(TextureStageState::AddressV))));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  get(TextureStageState::MagFilter) >= Filter::Linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  static_cast<GLint>(glMinFilter(get(TextureStageState::MinFilter), get(TextureStageState::MipFilter))));
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  GLfloat factor[4];
  unpackColor(device.renderState(RenderState::TextureFactor), factor);
  // This is what GL_CONSTANT reads. Each unit has its own constant, so the device's single texture
  // factor is copied into every textured one.
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
  applyCombine(colorOp, get(TextureStageState::ColorArg1), get(TextureStageState::ColorArg2), false, stage);
  const uint32_t alphaOp = get(TextureStageState::AlphaOp);
  // With the alpha op off, alpha must pass through unchanged. Selecting Current does that;
  // skipping the call would leave the alpha combine of an earlier draw in force.
  if (alphaOp == TextureOp::Disable)
    applyCombine(TextureOp::SelectArg1, TextureArg::Current, TextureArg::Current, true, stage);
  else
    applyCombine(alphaOp, get(TextureStageState::AlphaArg1), get(TextureStageState::AlphaArg2), true, stage);
}

// Brings GL in line with the device for one draw. Nothing is cached between draws, so each setting
// is written in both its on and off form. The order matters for the matrices: lights need the view
// matrix alone, and the world matrix is added afterwards.
void applyState(const Device& device, bool pretransformed) {
  auto rs = [&](RenderState s) { return device.renderState(s); };
  const platform::Rect& target = device.target();
  const int width = device.backBufferWidth(), height = device.backBufferHeight();
  const Viewport& viewport = device.viewport();

  // Raster state.
  rs(RenderState::ZEnable) ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  glDepthFunc(glCompare(rs(RenderState::ZFunc)));
  // GL writes no depth at all while the depth test is disabled, so this mask counts only when
  // ZEnable is set.
  glDepthMask(rs(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
  rs(RenderState::AlphaBlendEnable) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  glBlendFunc(glBlendFactor(rs(RenderState::SrcBlend)), glBlendFactor(rs(RenderState::DestBlend)));
  rs(RenderState::AlphaTestEnable) ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
  // Only the low byte of the reference is used: 128 becomes about 0.502.
  glAlphaFunc(glCompare(rs(RenderState::AlphaFunc)), (rs(RenderState::AlphaRef) & 255) / 255.0f);
  const uint32_t cull = rs(RenderState::CullMode);
  if (cull == Cull::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // The culled face is always the back one; the cull mode is expressed by choosing which winding
    // counts as front.
    glCullFace(GL_BACK);
    // Culling counter-clockwise triangles keeps the clockwise ones in front.
    glFrontFace(cull == Cull::Ccw ? GL_CW : GL_CCW);
  }
  glShadeModel(rs(RenderState::ShadeMode) == Shade::Flat ? GL_FLAT : GL_SMOOTH);
  const uint32_t fill = rs(RenderState::FillMode);
  glPolygonMode(GL_FRONT_AND_BACK, fill == Fill::Point ? GL_POINT : fill == Fill::Wireframe ? GL_LINE : GL_FILL);
  rs(RenderState::DitherEnable) ? glEnable(GL_DITHER) : glDisable(GL_DITHER);

  // Viewport and transforms.
  const double sx = double(target.w) / width, sy = double(target.h) / height;
  // sx and sy scale back-buffer pixels to the target rectangle: an 800 x 600 back buffer shown at
  // 1600 x 1200 gives 2 for both. Pre-transformed vertices are already in back-buffer pixels, so
  // they use the whole target and the device's viewport plays no part.
  if (pretransformed) {
    glViewport(target.x, target.y, target.w, target.h);
    glDepthRange(0, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, 0, -1); // pixels, top-left origin; z 0..1 is depth 0..1
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  } else {
    // GL measures y from the bottom, the device from the top. A viewport at y = 0 and 450 high in
    // a 600-high back buffer starts 150 pixels up, or 300 when sy is 2. Sizes are rounded to the
    // nearest pixel, origins are truncated.
    glViewport(target.x + int(viewport.x * sx), target.y + int((height - viewport.y - viewport.height) * sy),
               int(viewport.width * sx + 0.5), int(viewport.height * sy + 0.5));
    glDepthRange(viewport.minZ, viewport.maxZ);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(depthToGl() * device.transform(TransformType::Projection)));
  }

  // Lights and material.
  const bool lit = !pretransformed && rs(RenderState::Lighting);
  // Pre-transformed vertices skip lighting whatever the render state says.
  if (lit) {
    glEnable(GL_LIGHTING);
    // Must run before the view-world matrix is loaded below, since it replaces the model-view
    // matrix.
    applyLights(device);
    const Material& material = device.material();
    GLfloat ambient[4];
    unpackColor(rs(RenderState::Ambient), ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Separate specular is added after the texture stages, so a dark texture does not dim the
    // highlights.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                  rs(RenderState::SpecularEnable) ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    setColor(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
    setColor(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
    // With specular off, a black material colour cancels whatever specular the lights carry.
    setColor(GL_FRONT_AND_BACK, GL_SPECULAR, rs(RenderState::SpecularEnable) ? material.specular : ColorValue{});
    setColor(GL_FRONT_AND_BACK, GL_EMISSION, material.emissive);
    // GL rejects a shininess outside 0 to 128 and would keep the old value.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, glm::clamp(material.power, 0.0f, 128.0f));
    rs(RenderState::NormalizeNormals) ? glEnable(GL_NORMALIZE) : glDisable(GL_NORMALIZE);
  } else {
    glDisable(GL_LIGHTING);
  }
  if (!pretransformed) {
    glMatrixMode(GL_MODELVIEW);
    // GLM multiplies column vectors, so the rightmost matrix, the world transform, is applied
    // first.
    glLoadMatrixf(glm::value_ptr(device.transform(TransformType::View) * device.transform(TransformType::World)));
  }

  // Fog: linear (or exponential) by eye depth; pre-transformed vertices
  // carry no depth to fog by.
  const uint32_t fogMode = rs(RenderState::FogTableMode) != FogMode::None ? rs(RenderState::FogTableMode)
                                                                           : rs(RenderState::FogVertexMode);
  // The table mode wins when it is set; the vertex mode is used only when the table mode is None.
  if (!pretransformed && rs(RenderState::FogEnable) && fogMode != FogMode::None) {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, fogMode == FogMode::Exp ? GL_EXP : fogMode == FogMode::Exp2 ? GL_EXP2 : GL_LINEAR);
    glFogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
    // Render states are 32-bit integers, and these three hold the bit pattern of a float. A
    // distance of 1.0 is stored as 0x3F800000, which read as a number would be 1065353216.
    glFogf(GL_FOG_START, bitsToFloat(rs(RenderState::FogStart)));
    glFogf(GL_FOG_END, bitsToFloat(rs(RenderState::FogEnd)));
    glFogf(GL_FOG_DENSITY, bitsToFloat(rs(RenderState::FogDensity)));
    GLfloat color[4];
    unpackColor(rs(RenderState::FogColor), color);
    glFogfv(GL_FOG_COLOR, color);
  } else {
    glDisable(GL_FOG);
  }

  for (int s = 0; s < Device::kMaxStages; ++s) applyStage(device, s);
  glActiveTexture(GL_TEXTURE0);
}

// Draws straight from the Device passed to each call and keeps no copy of its state. The only
// thing carried between calls is the colour buffer.
class GlDeviceRenderer final : public DeviceRenderer {
public:
  std::unique_ptr<Texture::Storage> createTextureStorage(const platform::Image& image, int levels) override;
  void clear(const Device& device, uint32_t flags, Color color, float z, uint32_t stencil) override;
  void present(const Device& device) override;
  void draw(const Device& device, const DrawCall& call) override;

private:
  std::vector<uint8_t> m_colors; // packed colours reordered for GL, reused across draws
};

// Uploads the image as level 0, then makes each smaller level from the one before it. The new
// texture stays bound on the active unit; applyStage binds again for each textured stage it draws.
std::unique_ptr<Texture::Storage> GlDeviceRenderer::createTextureStorage(const platform::Image& image, int levels) {
  auto storage = std::make_unique<GlTextureStorage>();
  storage->texture = platform::GlTexture::create();
  glBindTexture(GL_TEXTURE_2D, storage->texture.name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Four levels are numbered 0 to 3. GL otherwise expects a chain down to 1 x 1, and a shorter one
  // would count as incomplete and not be sampled with a mip filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // A copy, so the caller's image is left untouched.
  platform::Image level = image;
  for (int i = 1; i < levels; ++i) {
    level = halveImage(level);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.pixels.data());
  }
  return storage;
}

// Clears the chosen buffers within the device's viewport, using the same scaling and y flip as
// applyState.
void GlDeviceRenderer::clear(const Device& device, uint32_t flags, Color color, float z, uint32_t stencil) {
  const platform::Rect& target = device.target();
  const int width = device.backBufferWidth(), height = device.backBufferHeight();
  const Viewport& viewport = device.viewport();
  // Clears obey the scissor, which limits them to the viewport.
  const double sx = double(target.w) / width, sy = double(target.h) / height;
  // glClear ignores the GL viewport, so the scissor has to do the limiting.
  glEnable(GL_SCISSOR_TEST);
  glScissor(target.x + int(viewport.x * sx), target.y + int((height - viewport.y - viewport.height) * sy),
            int(viewport.width * sx + 0.5), int(viewport.height * sy + 0.5));
  GLbitfield mask = 0;
  if (flags & ClearFlags::Target) {
    GLfloat c[4];
    unpackColor(color, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & ClearFlags::ZBuffer) {
    glClearDepth(z);
    // glClear obeys the write masks. After a draw with depth writes off, the depth buffer would
    // keep its old contents without this.
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & ClearFlags::Stencil) {
    glClearStencil(static_cast<GLint>(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(mask);
  // The scissor test stays enabled and is widened to the whole target, so the draws that follow
  // cannot spill outside the picture.
  glScissor(target.x, target.y, target.w, target.h);
}

// Applies the gamma ramp in the cheapest way that fits: nothing for an identity ramp, a blended
// quad for a uniform factor, and otherwise a read-back through the three channel tables. It does
// not swap buffers.
void GlDeviceRenderer::present(const Device& device) {
  const GammaRamp& gamma = device.gammaRamp();
  if (gamma.isIdentity()) return;
  // The ramp is applied to the finished picture, so it works on every
  // display server and shows in screenshots.
  const platform::Rect t = device.target();
  if (t.w <= 0 || t.h <= 0) return;
  if (const std::optional<float> scale = gamma.uniformScale()) {
    scalePicture(device, *scale);
    return;
  }
  // The cast comes first so that the product is computed in size_t rather than int.
  std::vector<uint8_t> pixels(static_cast<size_t>(t.w) * t.h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(t.x, t.y, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // The 8-bit channel is the index, and the high byte of the ramp entry is the result: an entry
    // of 0x8000 gives 128. Alpha is not changed.
    pixels[i] = static_cast<uint8_t>(gamma.red[pixels[i]] >> 8);
    pixels[i + 1] = static_cast<uint8_t>(gamma.green[pixels[i + 1]] >> 8);
    pixels[i + 2] = static_cast<uint8_t>(gamma.blue[pixels[i + 2]] >> 8);
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // glDrawPixels produces ordinary fragments, which would otherwise be tested, blended, fogged and
  // textured like those of a triangle.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glDisable(GL_SCISSOR_TEST);
  for (int s = 0; s < Device::kMaxStages; ++s) {
    glActiveTexture(GL_TEXTURE0 + s);
    glDisable(GL_TEXTURE_2D);
  }
  glActiveTexture(GL_TEXTURE0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Sets the raster position directly in window pixels, past the matrices and the viewport, so
  // unlike scalePicture this path has no matrices to save.
  glWindowPos2i(t.x, t.y);
  glDrawPixels(t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glPopAttrib();
}

// Sets up GL state first, then works out the vertex layout from the format flags, points GL's
// client arrays at it and draws. applyState must come first because the colour set-up below asks
// GL whether lighting is on.
void GlDeviceRenderer::draw(const Device& device, const DrawCall& call) {
  const auto [type, primitiveCount, vertices, vertexCount, stride, indices, indexKind] = call;
  const uint32_t fvf = device.vertexFormat();
  const bool pretransformed = (fvf & Fvf::kPositionMask) == Fvf::XyzRhw;
  applyState(device, pretransformed);

  // Field offsets within a vertex, in format order.
  size_t offset = pretransformed ? 16 : 12;
  // A position takes 16 bytes when pre-transformed (four floats) and 12 otherwise. With position,
  // normal, diffuse and texture coordinates, the normal is at 12, the diffuse colour at 24 and the
  // coordinates at 28.
  const size_t normalOffset = offset;
  if (fvf & Fvf::Normal) offset += 12;
  const size_t diffuseOffset = offset;
  if (fvf & Fvf::Diffuse) offset += 4;
  if (fvf & Fvf::Specular) offset += 4;
  const size_t texOffset = offset;
  const uint32_t texCount = (fvf & Fvf::kTexCountMask) >> 8;

  glEnableClientState(GL_VERTEX_ARRAY);
  // Only x, y and z are read; the stride steps over the fourth float of a pre-transformed
  // position.
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), vertices);
  if ((fvf & Fvf::Normal) && !pretransformed) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), vertices + normalOffset);
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    // The normal used by a draw without a normal array is GL's current one, which is undefined
    // after a draw that did use an array, so it is set here each time.
    glNormal3f(0, 0, -1);
  }
  // Packed colours are B, G, R, A in memory; GL 2.1 wants R, G, B, A.
  std::vector<uint8_t>& colors = m_colors;
  if (fvf & Fvf::Diffuse) {
    // Indices may refer to any vertex, so all of them are converted, and entry i stays matched to
    // vertex i.
    colors.resize(static_cast<size_t>(vertexCount) * 4);
    for (uint32_t i = 0; i < vertexCount; ++i) {
      uint32_t c;
      // Copied bytewise because the stride and offset need not leave the colour aligned for a
      // 32-bit read.
      std::memcpy(&c, vertices + static_cast<size_t>(i) * stride + diffuseOffset, 4);
      // 0x80FF4000 is written as the bytes FF, 40, 00, 80.
      colors[i * 4] = static_cast<uint8_t>(c >> 16);
      colors[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
      colors[i * 4 + 2] = static_cast<uint8_t>(c);
      colors[i * 4 + 3] = static_cast<uint8_t>(c >> 24);
    }
    glEnableClientState(GL_COLOR_ARRAY);
    // GL keeps only the address, so the buffer must not be resized before the draw call below.
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors.data());
    // Lit vertices with their own colour take it as the material's diffuse.
    if (glIsEnabled(GL_LIGHTING) && device.renderState(RenderState::ColorVertex)) {
      // The tracked property is chosen before tracking is enabled, since enabling it at once
      // overwrites whichever property is selected at that moment.
      glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
      glEnable(GL_COLOR_MATERIAL);
    } else {
      glDisable(GL_COLOR_MATERIAL);
    }
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_COLOR_MATERIAL);
    // White leaves a texture unchanged when a stage modulates by the vertex colour.
    glColor4f(1, 1, 1, 1);
  }
  for (int s = 0; s < Device::kMaxStages; ++s) {
    // Client arrays have their own unit selector, separate from glActiveTexture.
    glClientActiveTexture(GL_TEXTURE0 + s);
    if (texCount > 0) {
      // Each stage reads its own coordinate set when there is one, else the first.
      const uint32_t set = static_cast<uint32_t>(s) < texCount ? static_cast<uint32_t>(s) : 0;
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      // A coordinate set is two floats, or 8 bytes. With two sets stage 1 reads at texOffset + 8;
      // with one set it reads the same coordinates as stage 0.
      glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), vertices + texOffset + set * 8);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  glClientActiveTexture(GL_TEXTURE0);

  // The namespace is spelled out because the local vertexCount, the number of vertices supplied,
  // hides the function of that name. This count is the number of vertices or indices to draw.
  const GLsizei count = static_cast<GLsizei>(nibbla_platform::vertexCount(type, primitiveCount));
  if (indices)
    glDrawElements(glPrimitive(type), count,
                   indexKind == IndexBuffer::Kind::Index16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indices);
  else
    glDrawArrays(glPrimitive(type), 0, count);

  // An array left enabled would still point at this call's vertex memory in a later draw.
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  for (int s = 0; s < Device::kMaxStages; ++s) {
    glClientActiveTexture(GL_TEXTURE0 + s);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glClientActiveTexture(GL_TEXTURE0);
}

} // namespace

// Linking this library makes it the renderer of drawing devices: its link
// options name this symbol, so the linker keeps this file and its
// initialisation installs the factory before main.
extern "C" const bool nibbla_gl_device_renderer_installed =
    (DeviceRenderer::installFactory([]() -> std::unique_ptr<DeviceRenderer> {
       // Each call makes a new renderer with its own colour buffer. The comma operator discards
       // the result of installFactory and gives the constant its value of true.
       return std::make_unique<GlDeviceRenderer>();
     }),
     true);

} // namespace nibbla_platform
