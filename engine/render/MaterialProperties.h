#pragma once
// Named shader values: colours, floats, vectors and textures. Shared by Material and
// MaterialPropertyBlock. Texture offset and scale live in the vector "<name>_ST" as
// (scale x, scale y, offset x, offset y).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class MaterialProperties {
 public:
  void SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
  void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  void SetVector(std::string_view name, const Vector4& v) { vectors_[std::string(name)] = v; }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { textures_[std::string(name)] = std::move(t); }

  std::optional<Color> FindColor(std::string_view name) const { return Find(colors_, name); }
  std::optional<float> FindFloat(std::string_view name) const { return Find(floats_, name); }
  std::optional<Vector4> FindVector(std::string_view name) const { return Find(vectors_, name); }
  // Set-to-null counts as present (a block can override a texture with none).
  bool HasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
  std::shared_ptr<Texture> FindTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
  }

  bool HasProperty(std::string_view name) const {
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
  }
  bool empty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear() {
    colors_.clear();
    floats_.clear();
    vectors_.clear();
    textures_.clear();
  }

 private:
  template <class M>
  static std::optional<typename M::mapped_type> Find(const M& m, std::string_view name) {
    auto it = m.find(name);
    if (it == m.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
