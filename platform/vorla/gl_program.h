#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <utility>

namespace vorla_platform {

// Owns one linked GLSL program. Create it while a context is current and
// destroy it before the context goes.
class GlProgram {
public:
  GlProgram() = default;
  // Compiles and links; throws std::runtime_error with the compiler's log.
  static GlProgram build(const char* vertexSource, const char* fragmentSource);
  ~GlProgram() { reset(); }
  GlProgram(GlProgram&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
  GlProgram& operator=(GlProgram&& other) noexcept {
    if (this != &other) {
      reset();
      m_name = std::exchange(other.m_name, 0);
    }
    return *this;
  }
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint name() const { return m_name; }
  explicit operator bool() const { return m_name != 0; }
  GLint uniform(const char* name) const { return glGetUniformLocation(m_name, name); }
  void reset() {
    if (m_name) glDeleteProgram(m_name);
    m_name = 0;
  }

private:
  GLuint m_name = 0;
};

} // namespace vorla_platform
