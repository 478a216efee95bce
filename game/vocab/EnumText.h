#pragma once
// Member names of the game's enumerations as text (save keys and log texts are built from
// them) and back. Each enumeration lists its members in an EnumMembers specialisation.
//
// Inside classes derived from engine::Object a member ToString() hides the free function:
// call EnumName(value) (or ::ToString(value)) there.
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

// Specialised next to each enumeration with `static constexpr EnumMember<E> list[]`.
template <class E>
struct EnumMembers;

template <class E>
constexpr std::span<const EnumMember<E>> EnumMemberList() {
  return std::span<const EnumMember<E>>(EnumMembers<E>::list);
}

// The member name, or the value in decimal when no member has it (as for a combined bit set).
template <class E>
std::string EnumName(E value) {
  for (const auto& m : EnumMemberList<E>())
    if (m.value == value) return std::string(m.name);
  return std::to_string(static_cast<int32_t>(value));
}

template <class E, class = decltype(EnumMembers<E>::list)>
std::string ToString(E value) {
  return EnumName(value);
}

// A member by its exact name, or by its value written in decimal; nothing otherwise.
template <class E>
std::optional<E> TryParseEnum(std::string_view text) {
  for (const auto& m : EnumMemberList<E>())
    if (m.name == text) return m.value;
  int32_t n = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, n);
  if (!text.empty() && ec == std::errc() && p == end) return static_cast<E>(n);
  return std::nullopt;
}

// The member name for any enumeration, the number for one without a member table: for
// messages, which should name the value rather than print its number.
template <class E>
std::string EnumText(E value) {
  if constexpr (requires { EnumMembers<E>::list; }) return EnumName(value);
  else return std::to_string(static_cast<long long>(value));
}
