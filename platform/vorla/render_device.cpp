#include "platform/vorla/render_device.h"

#include <cmath>

namespace vorla_platform {
namespace {

const char* kVertexShader = R"(#version 120
varying vec4 colour;
varying vec2 uv;
void main() {
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
  colour = gl_Color;
  uv = gl_MultiTexCoord0.xy;
}
)";

// The colour key is tested on the texel alone, before the alpha operation
// picks the alpha that blends.
const char* kFragmentShader = R"(#version 120
uniform sampler2D picture;
uniform bool textured;
uniform bool vertexAlphaOnly;
varying vec4 colour;
varying vec2 uv;
void main() {
  vec4 texel = textured ? texture2D(picture, uv) : vec4(1.0);
  if (texel.a < 0.5) discard;
  float alpha = vertexAlphaOnly ? colour.a : texel.a * colour.a;
  gl_FragColor = vec4(texel.rgb * colour.rgb, alpha);
}
)";

GLenum glFactor(BlendFactor f) {
  switch (f) {
  case BlendFactor::Zero: return GL_ZERO;
  case BlendFactor::One: return GL_ONE;
  case BlendFactor::SourceColour: return GL_SRC_COLOR;
  case BlendFactor::InverseSourceColour: return GL_ONE_MINUS_SRC_COLOR;
  case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
  case BlendFactor::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  case BlendFactor::InverseDestinationColour: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

void colourOf(ColourWord c) {
  glColor4ub(GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c), GLubyte(c >> 24));
}

} // namespace

void RenderDevice::applyBlend() const {
  if (m_blending) {
    glEnable(GL_BLEND);
    glBlendFunc(glFactor(m_source), glFactor(m_destination));
  } else {
    glDisable(GL_BLEND);
  }
}

// Textures wrap, as the quads tile some pictures (texture corners past 1);
// the filter is a state of the device, not of the picture.
void RenderDevice::bindTexture() const {
  if (!m_texture || m_texture->width() <= 0) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_texture->texture());
  const GLint filter = m_linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void RenderDevice::drawStrip(const TLVertex* vertices, int count) {
  if (!m_drawing || count < 3) return;
  if (!m_program) m_program = GlProgram::build(kVertexShader, kFragmentShader);
  // Set up.
  const bool textured = m_texture && m_texture->width() > 0;
  bindTexture();
  applyBlend();
  glUseProgram(m_program.name());
  glUniform1i(m_program.uniform("picture"), 0);
  glUniform1i(m_program.uniform("textured"), textured);
  glUniform1i(m_program.uniform("vertexAlphaOnly"), m_alphaOp == AlphaOp::SelectVertexAlpha);
  // Draw: a vertex (x/rhw, y/rhw, z/rhw, 1/rhw) lands on (x, y) and weights
  // colour and texture interpolation by rhw, as a pre-transformed vertex does.
  glBegin(GL_TRIANGLE_STRIP);
  for (int i = 0; i < count; ++i) {
    const TLVertex& v = vertices[i];
    const float w = v.rhw > 0 ? 1.0f / v.rhw : 1.0f;
    colourOf(v.color);
    glTexCoord2f(v.tu, v.tv);
    glVertex4f(v.sx * w, v.sy * w, v.sz * w, w);
  }
  glEnd();
  // Restore what the fixed-function drawing of others expects.
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glColor4ub(255, 255, 255, 255);
}

void RenderDevice::drawLitStrip(const LitVertex* vertices, int count) {
  if (!m_drawing || count < 3) return;
  // Back up the 2D projection.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixf(m_projection.data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();

  // Set up: lights live in world space, so they are placed under the view alone.
  glLoadMatrixf(m_view.data());
  glEnable(GL_LIGHTING);
  glEnable(GL_NORMALIZE);
  const GLfloat black[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  for (int i = 0; i < kLightCount; ++i) {
    const GLenum id = GL_LIGHT0 + i;
    if (!m_lightOn[i]) {
      glDisable(id);
      continue;
    }
    const Light& l = m_lights[i];
    glEnable(id);
    glLightfv(id, GL_DIFFUSE, white);
    glLightfv(id, GL_AMBIENT, black);
    glLightfv(id, GL_SPECULAR, black);
    if (l.kind == Light::Kind::Directional) {
      // GL wants the direction towards the light.
      const GLfloat towards[] = {-l.direction[0], -l.direction[1], -l.direction[2], 0};
      glLightfv(id, GL_POSITION, towards);
      glLightf(id, GL_SPOT_CUTOFF, 180);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1);
    } else {
      const GLfloat at[] = {l.position[0], l.position[1], l.position[2], 1};
      glLightfv(id, GL_POSITION, at);
      glLightfv(id, GL_SPOT_DIRECTION, l.direction.data());
      glLightf(id, GL_SPOT_CUTOFF, l.outerCone * 0.5f * 180.0f / float(M_PI));
      glLightf(id, GL_SPOT_EXPONENT, 1);
      glLightf(id, GL_CONSTANT_ATTENUATION, l.constantAttenuation);
    }
    glLightf(id, GL_LINEAR_ATTENUATION, 0);
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
  }
  glMultMatrixf(m_world.data());
  bindTexture();
  applyBlend();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_CULL_FACE);

  // Draw.
  glBegin(GL_TRIANGLE_STRIP);
  for (int i = 0; i < count; ++i) {
    const LitVertex& v = vertices[i];
    glNormal3f(v.nx, v.ny, v.nz);
    glTexCoord2f(v.u, v.v);
    glVertex3f(v.x, v.y, v.z);
  }
  glEnd();

  // Restore.
  glDisable(GL_LIGHTING);
  glDisable(GL_NORMALIZE);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

} // namespace vorla_platform
