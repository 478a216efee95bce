#pragma once
// The clip table of the sound manager (filled by the scene content with synthesised clips).
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class SoundData : public engine::Behaviour {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  Clip AudioClickBtn;
  Clip AudioReward;
  Clip AudioSpinWheel;
  std::vector<Clip> AudioLobby;  // at least 3
  std::vector<Clip> AudioWin;    // at least 2
  std::vector<Clip> AudioLose;   // at least 2
  std::vector<Clip> AudioInGame;
  Clip AudioMineExplode;
  std::vector<Clip> ListAudioCollects;  // by TypeSoundIngame value - 1
  std::vector<Clip> BreakableObjectSounds;
  Clip SoundFxUpgrade;
  Clip SoundDoorUp;
  Clip SoundDoorDown;
  Clip SoundKame;
  std::vector<Clip> SoundHit;
  Clip SoundHitEnemy;
  Clip SoundMoney;
};
