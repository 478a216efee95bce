#pragma once
// What every picture decoder owes its caller, whatever the bytes: a decoded picture holds
// exactly its pixels, and one decoded within a card's budget is no larger than the card.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/Image.h"

inline void CheckDecodes(std::span<const uint8_t> bytes) {
  auto whole = engine::Image::Decode(bytes);
  if (whole && whole->pixels().size() != static_cast<size_t>(whole->width()) * static_cast<size_t>(whole->height())) std::abort();
  const engine::Image::Budget card{1 << 20, 37, 23};
  auto fitted = engine::Image::Decode(bytes, card);
  if (fitted && (fitted->width() > 37 || fitted->height() > 23)) std::abort();
}
