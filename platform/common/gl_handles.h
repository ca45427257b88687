#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>

namespace platform {

// Owns one GL texture name. Create it while a context is current and destroy
// it before the context goes.
class GlTexture {
public:
  GlTexture() = default;
  static GlTexture create() {
    GlTexture t;
    glGenTextures(1, &t.m_name);
    return t;
  }
  ~GlTexture() { reset(); }
  GlTexture(GlTexture&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
  GlTexture& operator=(GlTexture&& other) noexcept {
    if (this != &other) {
      reset();
      m_name = std::exchange(other.m_name, 0);
    }
    return *this;
  }
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint name() const { return m_name; }
  explicit operator bool() const { return m_name != 0; }
  void reset() {
    if (m_name) glDeleteTextures(1, &m_name);
    m_name = 0;
  }

private:
  GLuint m_name = 0;
};

} // namespace platform
