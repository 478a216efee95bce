#pragma once
// The marker of a Singleton<T> class: the resource path of the template to create when no
// instance exists, and whether the instance survives scene changes. A class carries it as
//   static constexpr SingletonAttribute singletonAttribute{"SoundManager", true};
#include <string_view>

struct SingletonAttribute {
  constexpr SingletonAttribute(std::string_view name, bool isDontDestroy) : Name(name), IsDontDestroy(isDontDestroy) {}
  constexpr explicit SingletonAttribute(std::string_view name) : Name(name) {}

  const std::string_view Name;
  const bool IsDontDestroy = false;
};
