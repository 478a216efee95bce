/*
 * Compiles a vertex and a fragment body into one GL program and sets its uniforms by name. Create
 * returns a Shader only after both stages and the link succeed, and gives back its GL objects on
 * each failed path. Set writes to the program GL has current, so Use must come first. The context
 * epoch noted at creation tells the destructor whether the program name still means anything.
 */
#include "engine/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

GLuint Compile(GLenum type, const std::string& src, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The log length can be 0, so the buffer keeps at least one byte.
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(std::string_view vertexBody, std::string_view fragmentBody, std::string* error) {
  if (gl::ContextEpoch() == 0) {
    if (error) *error = "no GL context";
    return nullptr;
  }
  std::string header = gl::ShaderHeader();
  GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), error);
  if (!vs) return nullptr;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // GL only flags attached shaders here; they go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(prog, len, nullptr, log.data());
    if (error) *error = "link: " + log;
    glDeleteProgram(prog);
    return nullptr;
  }
  std::unique_ptr<Shader> sh(new Shader());
  sh->program_ = prog;
  sh->epoch_ = gl::ContextEpoch();
  return sh;
}

Shader::~Shader() {
  // In a newer context the same number could name someone else's program, so a stale one is just
  // forgotten.
  if (program_ && epoch_ == gl::ContextEpoch()) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

GLint Shader::Uniform(const char* name) {
  // Callers pass literals: their address finds the location without hashing the name.
  for (const auto& [p, loc] : byAddress_)
    if (p == name) return loc;
  GLint loc;
  // A missing uniform's -1 is stored too, so GL is asked once per name.
  if (auto it = uniforms_.find(name); it != uniforms_.end()) {
    loc = it->second;
  } else {
    loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
  }
  // The cap bounds the linear scan above; names past 64 addresses go through the map each time.
  if (byAddress_.size() < 64) byAddress_.emplace_back(name, loc);
  return loc;
}

void Shader::Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
void Shader::Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
void Shader::Set(const char* name, const Vector2& v) { glUniform2fv(Uniform(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const Vector3& v) { glUniform3fv(Uniform(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const Vector4& v) { glUniform4fv(Uniform(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const Color& c) { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
void Shader::Set(const char* name, const Matrix4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
