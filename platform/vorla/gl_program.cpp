/*
 * Compiles a vertex and a fragment shader, links them into a GlProgram and reports either failure
 * as a std::runtime_error carrying GL's log. Shader objects live only during the build, and a GL
 * context must be current throughout.
 */
#include "platform/vorla/gl_program.h"

#include <stdexcept>

namespace vorla_platform {
namespace {

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

} // namespace

GlProgram GlProgram::build(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // compile() has already deleted the shader that failed, so only the vertex shader is left to
    // free.
    glDeleteShader(vertex);
    throw;
  }
  GlProgram program;
  // The local GlProgram owns the name from here, so its destructor deletes the program when the
  // link check below throws.
  program.m_name = glCreateProgram();
  glAttachShader(program.m_name, vertex);
  glAttachShader(program.m_name, fragment);
  glLinkProgram(program.m_name);
  // The program keeps the shaders alive while it needs them.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program.m_name, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program.m_name, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return program;
}

} // namespace vorla_platform
