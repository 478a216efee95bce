#pragma once
// Named shader values: colours, floats, vectors and textures. Shared by Material and
// MaterialPropertyBlock. Texture offset and scale live in the vector "<name>_ST" as
// (scale x, scale y, offset x, offset y).
#include <array>
#include <utility>
#include <vector>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A few named values kept in place: blocks are copied in and out of renderers every time a
// look changes (a dying monster's dead look, an enemy's skin), and with up to four entries of a
// kind and names of up to 15 characters such a copy touches no heap.
template <class V>
class PropertyList {
 public:
  static constexpr size_t kInline = 4;
  PropertyList() = default;
  // A block copy is what a look change costs, so copies touch only the slots in use; a slot
  // past the count is always empty, so it holds no stale name nor a texture alive.
  PropertyList(const PropertyList& o) : inlineCount_(o.inlineCount_), more_(o.more_) {
    for (size_t i = 0; i < inlineCount_; ++i) inline_[i] = o.inline_[i];
  }
  PropertyList(PropertyList&& o) noexcept : inlineCount_(o.inlineCount_), more_(std::move(o.more_)) {
    for (size_t i = 0; i < inlineCount_; ++i) inline_[i] = std::move(o.inline_[i]);
    o.Clear();
  }
  PropertyList& operator=(const PropertyList& o) {
    if (this == &o) return *this;
    for (size_t i = 0; i < o.inlineCount_; ++i) inline_[i] = o.inline_[i];
    for (size_t i = o.inlineCount_; i < inlineCount_; ++i) inline_[i] = {};
    inlineCount_ = o.inlineCount_;
    if (!more_.empty() || !o.more_.empty()) more_ = o.more_;
    return *this;
  }
  PropertyList& operator=(PropertyList&& o) noexcept {
    if (this == &o) return *this;
    for (size_t i = 0; i < o.inlineCount_; ++i) inline_[i] = std::move(o.inline_[i]);
    for (size_t i = o.inlineCount_; i < inlineCount_; ++i) inline_[i] = {};
    inlineCount_ = o.inlineCount_;
    more_ = std::move(o.more_);
    o.Clear();
    return *this;
  }
  ~PropertyList() = default;

  void Set(std::string_view name, V v) {
    if (V* found = FindMutable(name)) {
      *found = std::move(v);
      return;
    }
    if (inlineCount_ < kInline) inline_[inlineCount_++] = {std::string(name), std::move(v)};
    else more_.emplace_back(std::string(name), std::move(v));
  }
  const V* Find(std::string_view name) const { return const_cast<PropertyList*>(this)->FindMutable(name); }
  bool empty() const { return inlineCount_ == 0 && more_.empty(); }
  void Clear() {
    for (size_t i = 0; i < inlineCount_; ++i) inline_[i] = {};
    inlineCount_ = 0;
    more_.clear();
  }

 private:
  V* FindMutable(std::string_view name) {
    for (size_t i = 0; i < inlineCount_; ++i)
      if (inline_[i].first == name) return &inline_[i].second;
    for (auto& e : more_)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  std::array<std::pair<std::string, V>, kInline> inline_{};
  size_t inlineCount_ = 0;
  std::vector<std::pair<std::string, V>> more_;
};

class MaterialProperties {
 public:
  void SetColor(std::string_view name, const Color& c) { colors_.Set(name, c); }
  void SetFloat(std::string_view name, float v) { floats_.Set(name, v); }
  void SetVector(std::string_view name, const Vector4& v) { vectors_.Set(name, v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { textures_.Set(name, std::move(t)); }

  std::optional<Color> FindColor(std::string_view name) const { return Find(colors_, name); }
  std::optional<float> FindFloat(std::string_view name) const { return Find(floats_, name); }
  std::optional<Vector4> FindVector(std::string_view name) const { return Find(vectors_, name); }
  // Set-to-null counts as present (a block can override a texture with none).
  bool HasTexture(std::string_view name) const { return textures_.Find(name) != nullptr; }
  std::shared_ptr<Texture> FindTexture(std::string_view name) const {
    const auto* t = textures_.Find(name);
    return t ? *t : nullptr;
  }

  bool HasProperty(std::string_view name) const {
    return colors_.Find(name) || floats_.Find(name) || vectors_.Find(name) || textures_.Find(name);
  }
  bool empty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear() {
    colors_.Clear();
    floats_.Clear();
    vectors_.Clear();
    textures_.Clear();
  }

 private:
  template <class V>
  static std::optional<V> Find(const PropertyList<V>& list, std::string_view name) {
    const V* v = list.Find(name);
    return v ? std::optional<V>(*v) : std::nullopt;
  }
  PropertyList<Color> colors_;
  PropertyList<float> floats_;
  PropertyList<Vector4> vectors_;
  PropertyList<std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
