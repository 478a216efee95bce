#pragma once
// The numbers of the game's feedback effects, in one place: how long and how hard each screen
// shake is, how the coins a kill pays pop up. Looks only: nothing of play reads them.
#include "engine/core/Math.h"

struct ShakeTuning {
  float seconds = 0.25f;
  float amplitude = 0.004f;  // level units at the start, fading to none
  float frequency = 28.0f;   // swings per second
};

struct JuiceTuning {
  ShakeTuning trapHit{0.18f, 0.0025f, 30.0f};
  ShakeTuning barrelBlast{0.35f, 0.006f, 24.0f};
  ShakeTuning bossBlow{0.3f, 0.005f, 20.0f};

  // "+N" over a fallen enemy: it rises and fades.
  int popupCount = 8;             // made once, reused oldest first
  float popupSeconds = 0.8f;
  float popupRise = 0.06f;        // level units over its life
  float popupSize = 0.035f;       // level units tall
  engine::Color popupColour = engine::Color::Bytes(255, 216, 64);
  float popupPunch = 0.5f;        // extra scale at the start, gone by a quarter of the life

  // A monster a gate adds grows in: from this fraction of its size, past full by the overshoot.
  float spawnPopSeconds = 0.3f;
  float spawnPopFrom = 0.25f;
  float spawnPopOvershoot = 0.1f;  // the out-back ease's usual swing

  int collectCoins = 10;          // coins flying to the counter on the win's collect

  static const JuiceTuning& Get() {
    static const JuiceTuning tuning;
    return tuning;
  }
};
