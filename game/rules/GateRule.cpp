#include "game/rules/GateRule.h"

#include <algorithm>

#include "game/vocab/Saturating.h"

int32_t GateRule::CountChange(char16_t sign, int32_t number, int32_t count) {
  const int64_t n = count, a = number;
  switch (sign) {
    case kPlus: return Saturating::Clamp(a);
    case kMinus: return Saturating::Clamp(-a);
    case kTimes: return Saturating::Clamp(n * (a - 1));
    // The quotient is cut first: 10 divided by 3 leaves 3, so the change is -7.
    case kDivide: return Saturating::Clamp(a == 0 ? -n : n / a - n);
    default: return Saturating::Clamp(n * (1 - a));
  }
}

bool GateRule::ChangesPower(TypeDoor kind, char16_t sign) {
  if (kind == TypeDoor::MONSTER || kind == TypeDoor::FIRE_RATE) return false;
  return sign == kPlus || sign == kMinus || sign == kTimes || sign == kDivide;
}

int32_t GateRule::PowerChange(TypeDoor kind, char16_t sign, int32_t number, int32_t power) {
  if (!ChangesPower(kind, sign)) return 0;
  const int64_t a = number, p = power;
  // Parts of an hour are dropped: 5400 seconds or 90 minutes count as 1.
  const int64_t hours = kind == TypeDoor::SECONDS ? a / 3600 : kind == TypeDoor::MINUTES ? a / 60 : a;
  int64_t change = 0;
  switch (sign) {
    case kPlus: change = hours; break;
    case kMinus: change = -hours; break;
    case kTimes: change = p * (a - 1); break;
    // Only division gets here, since ChangesPower has turned the other signs away.
    default: change = a == 0 ? -p : p / a - p; break;
  }
  // The crowd's power plus the change must not wrap into the other sign.
  return static_cast<int32_t>(std::clamp<int64_t>(change, int64_t{INT32_MIN} - p, int64_t{INT32_MAX} - p));
}

bool GateRule::DoesNothing(TypeDoor kind, char16_t sign, int32_t number) {
  if (kind == TypeDoor::FIRE_RATE) return false;
  // Asked of the rules themselves, over every crowd size and a spread of powers, so that this
  // answer cannot disagree with what a gate does.
  if (kind == TypeDoor::MONSTER) {
    for (int32_t count = 1; count <= kMaxCrowd; ++count)
      if (CountChange(sign, number, count) != 0) return false;
    return true;
  }
  for (int32_t power : {-1000, -7, -1, 0, 1, 2, 7, 25, 1000, 1000000})
    if (PowerChange(kind, sign, number, power) != 0) return false;
  return true;
}

GateRule::Crowd GateRule::Apply(TypeDoor kind, char16_t sign, int32_t number, Crowd c) {
  if (kind == TypeDoor::FIRE_RATE) return c;
  if (kind == TypeDoor::MONSTER) {
    // Only the top is capped: 30 doubled would be 60 and becomes 49, while a result below zero is
    // kept.
    c.count = std::min(Saturating::Add(c.count, CountChange(sign, number, c.count)), kMaxCrowd);
    return c;
  }
  c.power = Saturating::Add(c.power, PowerChange(kind, sign, number, c.power));
  return c;
}

int32_t GateRule::WinPayout(Crowd c) {
  // Ten monsters at power -50 pay 100 + 80 - 50 = 130. A negative count adds nothing.
  int64_t gold = int64_t{kGoldWin} + int64_t{kGoldPerMonster} * std::max(c.count, 0) + c.power;
  return Saturating::Clamp(std::max<int64_t>(gold, 0));
}
