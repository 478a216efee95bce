#pragma once
// All music and effects through three channels: a looping music channel and two one-shot
// effect channels, so that effects on one do not cut those on the other. The music and sound
// settings switch channels fully on or off. Created from "SoundManager" on first use.
//
// Failures: a value of a supported enumeration that names no sound here throws
// std::out_of_range; an enumeration of another kind throws std::invalid_argument with
// "{value} is not supported"; an index outside a clip list throws std::out_of_range.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kit/Singleton.h"
#include "game/vocab/Enums.h"

namespace engine {
class AudioSource;
}
class SoundData;

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr SingletonAttribute singletonAttribute{"SoundManager", true};
  static SoundManager* Instance(engine::Engine& e) { return Singleton<SoundManager>::Instance(e); }

  enum class GameSound : int32_t { BGM = 0, Footstep = 1, Spin = 2, Lobby = 3 };
  enum class Other : int32_t { MineExplode = 0 };
  enum class BreakableObjectSound : int32_t { Metal = 0, Wood = 1, Rock = 2 };
  using Clip = std::shared_ptr<const engine::AudioClip>;

  engine::Ref<SoundData> soundData;
  engine::Ref<engine::AudioSource> bgMusic;
  engine::Ref<engine::AudioSource> fxSound;
  engine::Ref<engine::AudioSource> fxSound2;
  float bgVol = 1.0f;
  bool isPlayFootStep = false;

  void Start() override;

  void SettingFxSound(bool isOn);
  void SettingMusic(bool isOn);

  void PlayFxSound(GameSound s);
  void PlayFxSound(LevelResult r);
  void PlayFxSound(TypeSoundIngame t);
  void PlayFxSound(Other o);
  template <class E>
  requires std::is_enum_v<E>
  void PlayFxSound(E value) { throw std::invalid_argument(EnumText(value) + " is not supported"); }
  // On a caller's own source, at effect channel 1's volume.
  void PlayFxSound(BreakableObjectSound s, engine::AudioSource* source);
  void PlayFxSound(Other o, engine::AudioSource* source);
  void PlayFxSound(Role r, engine::AudioSource* source);
  template <class E>
  requires std::is_enum_v<E>
  void PlayFxSound(E value, engine::AudioSource*) { throw std::invalid_argument(EnumText(value) + " is not supported"); }

  void StopSound(GameSound s);
  void StopSound(LevelResult) { StopFxSound(); }
  void StopSound(TypeSoundIngame) { StopFxSound(); }
  void StopSound(Other) { StopFxSound(); }
  template <class E>
  requires std::is_enum_v<E>
  void StopSound(E value) { throw std::invalid_argument(EnumText(value) + " is not supported"); }

  // The music channel loops `clip`, fading in from silence to bgVol over 1 s; any running
  // fade (and the stop after a fade-out) is cancelled.
  void PlayBGM(Clip audioClip);
  void PlayBGM(int index);

  void PlayFxSound(Clip clip);
  void PlayFxSound2(Clip clip);
  void PlayFxSoundIf(Clip clip);
  void PlayFxSound2If(Clip clip);
  void PlaySoundButton();
  void PlaySoundReward();
  void PlaySoundSpin();
  void PlaySoundTxt();
  void PlaySoundFxUpgrade();
  void PlaySoundFxKame();
  void PlaySoundFxHit(int numHit);
  void PlaySoundDoorUp();
  void PlaySoundDoorDown();
  void PlaySoundHitEnemy();
  void PlaySoundMoney();
  void StopFxSound();
  void PlayFootStep() { isPlayFootStep = true; }
  void StopFootStep() { isPlayFootStep = false; }
  void PlaySoundRevive() {}
  void PlaySoundOverTime() {}
  void PlaySoundWinCrewmate();
  void PlaySoundWinImposter();
  void PlaySoundCollectible(int v);
  // Reads "OnVibration" (default 1); nothing uses it.
  bool IsOnVibration();

 private:
  SoundData& Data();
  void Shot(const engine::Ref<engine::AudioSource>& channel, const Clip& clip, bool idleOnly);
  Clip Pick(const std::vector<Clip>& list, int firstN);
  void FadeMusic(float to, bool stopAfter);
  engine::Tween fade_;
};
