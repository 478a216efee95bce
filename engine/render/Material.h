#pragma once
// Shader choice and property values of a surface. Materials are assets shared by renderers
// through shared_ptr; Renderer::material() makes a renderer its own copy, and a
// MaterialPropertyBlock overrides values per renderer without any copy.
// Properties the built-in shaders read:
//   Lit / Unlit: "_Color" (tint), "_MainTex" (+ "_MainTex_ST" offset and scale)
//   Sky: "_TopColor", "_HorizonColor", "_BottomColor", "_Rotation" (degrees about +y),
//        "_Exposure", optional "_MainTex" (panorama, longitude along u)
// Other names are stored and read back unchanged (gameplay may keep its own values).
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

class Texture;

enum class ShaderKind { Lit, Unlit, Sky };
enum class BlendMode { Opaque, Transparent, Additive };

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, const Color& color = Color::White());
  // A sky material with a gradient from bottom through horizon to top.
  static std::shared_ptr<Material> Sky(const Color& top, const Color& horizon, const Color& bottom);
  std::shared_ptr<Material> Clone() const;

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;

  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

  // Missing colours read as white, floats as 0, vectors as 0, textures as none.
  Color GetColor(std::string_view name) const { return props_.FindColor(name).value_or(Color::White()); }
  void SetColor(std::string_view name, const Color& c) { props_.SetColor(name, c); }
  float GetFloat(std::string_view name) const { return props_.FindFloat(name).value_or(0.0f); }
  void SetFloat(std::string_view name, float v) { props_.SetFloat(name, v); }
  Vector4 GetVector(std::string_view name) const { return props_.FindVector(name).value_or(Vector4(0)); }
  void SetVector(std::string_view name, const Vector4& v) { props_.SetVector(name, v); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return props_.FindTexture(name); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { props_.SetTexture(name, std::move(t)); }
  // Offset and scale of a texture property; (0, 0) and (1, 1) unless set.
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  bool HasProperty(std::string_view name) const;

  const MaterialProperties& properties() const { return props_; }
  // Unique per material object, for grouping draws.
  uint64_t id() const { return id_; }

 private:
  Vector4 ST(std::string_view name) const;
  MaterialProperties props_;
  uint64_t id_;
};

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Color& c) { props_.SetColor(name, c); }
  void SetFloat(std::string_view name, float v) { props_.SetFloat(name, v); }
  void SetVector(std::string_view name, const Vector4& v) { props_.SetVector(name, v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { props_.SetTexture(name, std::move(t)); }
  // Missing values read as in Material (white, 0, none).
  Color GetColor(std::string_view name) const { return props_.FindColor(name).value_or(Color::White()); }
  float GetFloat(std::string_view name) const { return props_.FindFloat(name).value_or(0.0f); }
  Vector4 GetVector(std::string_view name) const { return props_.FindVector(name).value_or(Vector4(0)); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return props_.FindTexture(name); }
  bool HasProperty(std::string_view name) const { return props_.HasProperty(name); }
  bool isEmpty() const { return props_.empty(); }
  void Clear() { props_.Clear(); }
  const MaterialProperties& properties() const { return props_; }

 private:
  MaterialProperties props_;
};

}  // namespace engine
