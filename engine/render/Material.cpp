/*
 * Builds materials on top of a named property store, gives each newly built or cloned one its own
 * id, and packs a texture's scale and offset into one "_ST" vector.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {
uint64_t NextMaterialId() {
  // Relaxed order is enough: ids need only differ between threads, not order other memory.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
std::string StName(std::string_view name) { return std::string(name) + "_ST"; }
}  // namespace

Material::Material(ShaderKind s, const Color& c) : shader(s), id_(NextMaterialId()) {
  // A sky has no tint, so HasProperty("_Color") stays false for it.
  if (s != ShaderKind::Sky) SetColor("_Color", c);
}

std::shared_ptr<Material> Material::Sky(const Color& top, const Color& horizon, const Color& bottom) {
  auto m = std::make_shared<Material>(ShaderKind::Sky);
  m->name = "Sky";
  m->SetColor("_TopColor", top);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_BottomColor", bottom);
  m->SetFloat("_Rotation", 0.0f);
  m->SetFloat("_Exposure", 1.0f);
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  // The copy constructor copies id_ too, so the clone needs a new one. Textures stay shared with
  // the source.
  m->id_ = NextMaterialId();
  return m;
}

Vector4 Material::ST(std::string_view name) const { return props_.FindVector(StName(name)).value_or(Vector4(1, 1, 0, 0)); }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  Vector4 st = ST(name);
  return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& o) {
  // Reads the whole vector first to keep the scale: offset (0.5, 0) on an unset texture stores (1,
  // 1, 0.5, 0).
  Vector4 st = ST(name);
  props_.SetVector(StName(name), {st.x, st.y, o.x, o.y});
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  Vector4 st = ST(name);
  return {st.x, st.y};
}

void Material::SetTextureScale(std::string_view name, const Vector2& s) {
  Vector4 st = ST(name);
  props_.SetVector(StName(name), {s.x, s.y, st.z, st.w});
}

bool Material::HasProperty(std::string_view name) const { return props_.HasProperty(name); }

}  // namespace engine
