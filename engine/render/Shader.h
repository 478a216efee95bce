#pragma once
// A linked GLSL program. Bodies are written without a #version line; the header for the
// current context (ES 3.00 or 3.30 core) is prepended. Attribute locations are fixed in the
// bodies with layout(location = N).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GL.h"

namespace engine {

class Shader {
 public:
  // Null (with the compiler's log in `error`) when compiling or linking fails.
  static std::unique_ptr<Shader> Create(std::string_view vertexBody, std::string_view fragmentBody, std::string* error = nullptr);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  void Use() const;
  GLuint program() const { return program_; }
  // -1 when the program has no such active uniform.
  GLint Uniform(const char* name);

  // `name` must outlive the shader (a literal): locations are remembered by its address.
  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const Vector2& v);
  void Set(const char* name, const Vector3& v);
  void Set(const char* name, const Vector4& v);
  void Set(const char* name, const Color& c);
  void Set(const char* name, const Matrix4& m);

 private:
  Shader() = default;
  GLuint program_ = 0;
  uint32_t epoch_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
  std::vector<std::pair<const char*, GLint>> byAddress_;
};

}  // namespace engine
