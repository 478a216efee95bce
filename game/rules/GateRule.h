#pragma once
// What a gate does to a crowd and what a won level pays: the one home of these rules, used by
// the game, the autoplay bot and the level tools alike, so the tools judge a level by the
// same arithmetic the game plays it with. Every result saturates instead of wrapping.
#include <cstdint>

#include "game/vocab/Enums.h"

class GateRule {
 public:
  static constexpr char16_t kPlus = u'+';
  static constexpr char16_t kMinus = u'-';
  static constexpr char16_t kTimes = u'\u00D7';
  static constexpr char16_t kDivide = u'\u00F7';
  static constexpr int32_t kMaxCrowd = 49;
  static constexpr int32_t kGoldWin = 100;
  static constexpr int32_t kGoldPerMonster = 8;

  struct Crowd {
    int32_t count = 1;
    int32_t power = 0;
    friend bool operator==(const Crowd&, const Crowd&) = default;
  };

  // '+' and '×' are good; every other sign is bad.
  static bool IsGood(char16_t sign) { return sign == kPlus || sign == kTimes; }
  // The change a MONSTER gate makes to a crowd of `count`: + a, − a, × a, ÷ a (÷ 0 takes
  // everyone); any other sign makes it count × (1 − a) smaller.
  static int32_t CountChange(char16_t sign, int32_t number, int32_t count);
  // The change in hours a time gate (SECONDS, MINUTES, HOURS) makes to `power`: + and − in
  // whole hours (integer division truncates towards zero), × and ÷ on the power itself,
  // ÷ 0 takes it all, any other sign nothing. Zero for MONSTER and FIRE_RATE. The sum with
  // `power` stays inside 32 bits.
  static int32_t PowerChange(TypeDoor kind, char16_t sign, int32_t number, int32_t power);
  // False for a time gate with a sign that does nothing.
  static bool ChangesPower(TypeDoor kind, char16_t sign);
  // True for a gate that changes no crowd at all, whatever its size and power: "+1200
  // SECONDS" (under an hour is 0 hours), "+0 MONSTER", "×1" or "÷1" of any kind. A gate like
  // that shows a number and does nothing, so no level may hold one. (FIRE_RATE always works
  // alone; in a pair it does nothing, which the level's checker refuses on its own.)
  static bool DoesNothing(TypeDoor kind, char16_t sign, int32_t number);
  // The crowd after the gate: size capped at kMaxCrowd, 0 or less meaning the crowd is gone.
  static Crowd Apply(TypeDoor kind, char16_t sign, int32_t number, Crowd crowd);
  // What a won level pays: 100 + 8 a monster + 1 an hour; never less than nothing, since a
  // win does not take coins, however far gates drove the power below zero.
  static int32_t WinPayout(Crowd crowd);
};
