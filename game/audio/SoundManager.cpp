/*
 * Turns game events into clips from the SoundData table and sends them down one of two paths.
 * Music and result tunes go through PlayBGM, which loops them on the music channel under a volume
 * tween; most effects go through Shot, as one-shots on either effect channel. A missing channel is
 * passed over silently, while a missing table or a bad index throws. The sound and music settings
 * live on as channel volumes and in bgVol, which later fades aim for.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundData.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

namespace {
// Takes a signed index so that a negative one is caught before the cast to size_t. The result
// refers into the list, so it must not outlive it.
template <class V>
const typename V::value_type& At(const V& list, long long index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw std::out_of_range("clip index " + std::to_string(index) + " outside a list of " + std::to_string(list.size()));
  return list[static_cast<size_t>(index)];
}
}  // namespace

// Callers evaluate this before Shot looks at the channel, so a missing table throws even when
// there is no channel to play on.
SoundData& SoundManager::Data() {
  SoundData* d = soundData.Get();
  if (!d) throw std::out_of_range("SoundManager has no clip table");
  return *d;
}

// Without a game context or player data, sound and music start switched on.
void SoundManager::Start() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  SettingFxSound(data ? data->GetSoundSetting() : true);
  SettingMusic(data ? data->GetMusicSetting() : true);
  if (gm) gm->SetVibration(data ? data->GetVibrationSetting() : true);
  isPlayFootStep = false;
}

void SoundManager::SettingFxSound(bool isOn) {
  for (auto* ch : {fxSound.Get(), fxSound2.Get()})
    if (ch) {
      // The volume matters besides the mute: the overloads that play on a caller's source copy it,
      // so they fall silent too when sound is off.
      ch->volume = isOn ? 1.0f : 0.0f;
      ch->mute = !isOn;
    }
}

void SoundManager::SettingMusic(bool isOn) {
  // Kept even when there is no channel yet, as the level the next PlayBGM fades up to.
  bgVol = isOn ? 1.0f : 0.0f;
  if (auto* m = bgMusic.Get()) {
    m->volume = bgVol;
    m->mute = !isOn;
  }
}

// Draws from the first `firstN` clips, or from the whole list when it is 0. A list shorter than
// `firstN` throws only when the draw lands past its end: with 3 asked and 2 present, index 2
// fails.
SoundManager::Clip SoundManager::Pick(const std::vector<Clip>& list, int firstN) {
  int n = firstN > 0 ? firstN : static_cast<int>(list.size());
  if (n <= 0) throw std::out_of_range("empty clip list");
  return At(list, engine().random().Range(0, n));
}

void SoundManager::PlayFxSound(GameSound s) {
  switch (s) {
    case GameSound::BGM: PlayBGM(Pick(Data().AudioInGame, 0)); return;
    case GameSound::Lobby: PlayBGM(Pick(Data().AudioLobby, 3)); return;
    case GameSound::Spin: PlaySoundSpin(); return;
    // Footstep ends here too; its flag is set through PlayFootStep instead.
    default: throw std::out_of_range("GameSound " + EnumText(s));
  }
}

// Both results play through PlayBGM, so the tune replaces the current music and loops.
void SoundManager::PlayFxSound(LevelResult r) {
  if (r == LevelResult::Win) return PlaySoundWinCrewmate();
  if (r == LevelResult::Lose) return PlaySoundWinImposter();
  throw std::out_of_range("LevelResult " + EnumText(r));
}

void SoundManager::PlayFxSound(TypeSoundIngame t) { PlaySoundCollectible(static_cast<int>(t)); }

void SoundManager::PlayFxSound(Other o) {
  if (o != Other::MineExplode) throw std::out_of_range("Other " + EnumText(o));
  Shot(fxSound, Data().AudioMineExplode, false);
}

void SoundManager::PlayFxSound(BreakableObjectSound s, engine::AudioSource* source) {
  // Looked up before the source is checked, so a bad value throws even with a null source.
  Clip clip = At(Data().BreakableObjectSounds, static_cast<int>(s));
  if (!source) return;
  // A copy taken now: a later change of the sound setting does not reach this source.
  source->volume = fxSound ? fxSound->volume : 1.0f;
  source->clip = clip;
  source->Play();
}

void SoundManager::PlayFxSound(Other o, engine::AudioSource* source) {
  if (o != Other::MineExplode) throw std::out_of_range("Other " + EnumText(o));
  if (!source) return;
  source->volume = fxSound ? fxSound->volume : 1.0f;
  source->clip = Data().AudioMineExplode;
  source->Play();
}

// Accepts a Role and plays nothing; without this overload the template would take the call and
// throw.
void SoundManager::PlayFxSound(Role, engine::AudioSource*) {}

void SoundManager::StopSound(GameSound s) {
  switch (s) {
    case GameSound::BGM:
    // Both kinds of music share one channel, so either value fades out whatever is playing there.
    case GameSound::Lobby: FadeMusic(0.0f, true); return;
    case GameSound::Footstep: isPlayFootStep = false; return;
    case GameSound::Spin: StopFxSound(); return;
  }
  throw std::out_of_range("GameSound " + EnumText(s));
}

void SoundManager::FadeMusic(float to, bool stopAfter) {
  engine::AudioSource* m = bgMusic.Get();
  if (!m) return;
  // Ends the previous fade first, or two tweens would write the same volume.
  fade_.Kill();
  fade_ = engine().GetSystem<engine::TweenManager>().To(
      m, [m] { return m->volume; }, [m](float v) { m->volume = v; }, to, 1.0f);
  // The stop belongs to this tween, so killing the fade also keeps it from stopping a clip started
  // meanwhile.
  if (stopAfter) fade_.OnComplete([m] { m->Stop(); });
}

void SoundManager::PlayBGM(Clip audioClip) {
  engine::AudioSource* m = bgMusic.Get();
  if (!m) return;
  m->loop = true;
  m->clip = std::move(audioClip);
  // Must come before FadeMusic, whose tween reads the channel's volume as its starting point.
  m->volume = 0.0f;
  fade_.Kill();
  engine().GetSystem<engine::TweenManager>().Kill(m);
  // With music off bgVol is 0: the clip still runs, silently, and SettingMusic(true) makes it
  // heard without a restart.
  FadeMusic(bgVol, false);
  m->Play();
}

void SoundManager::PlayBGM(int index) { PlayBGM(At(Data().AudioInGame, index)); }

// With `idleOnly` the clip is dropped, not queued, while the channel is busy; otherwise it sounds
// over what is already there. A null clip is skipped.
void SoundManager::Shot(const engine::Ref<engine::AudioSource>& channel, const Clip& clip, bool idleOnly) {
  engine::AudioSource* ch = channel.Get();
  if (!ch || !clip) return;
  if (idleOnly && ch->isPlaying()) return;
  ch->PlayOneShot(clip);
}

void SoundManager::PlayFxSound(Clip clip) { Shot(fxSound, clip, false); }
void SoundManager::PlayFxSound2(Clip clip) { Shot(fxSound2, clip, false); }
void SoundManager::PlayFxSoundIf(Clip clip) { Shot(fxSound, clip, true); }
void SoundManager::PlayFxSound2If(Clip clip) { Shot(fxSound2, clip, true); }
void SoundManager::PlaySoundButton() { Shot(fxSound2, Data().AudioClickBtn, false); }
void SoundManager::PlaySoundReward() { Shot(fxSound, Data().AudioReward, false); }
void SoundManager::PlaySoundSpin() { Shot(fxSound, Data().AudioSpinWheel, false); }
// Shares its clip with the mine explosion.
void SoundManager::PlaySoundTxt() { Shot(fxSound, Data().AudioMineExplode, false); }
void SoundManager::PlaySoundFxUpgrade() { Shot(fxSound, Data().SoundFxUpgrade, true); }
void SoundManager::PlaySoundFxKame() { Shot(fxSound, Data().SoundKame, true); }
// `numHit` is a zero-based index into the hit list.
void SoundManager::PlaySoundFxHit(int numHit) { Shot(fxSound, At(Data().SoundHit, numHit), false); }
void SoundManager::PlaySoundDoorUp() { Shot(fxSound2, Data().SoundDoorUp, false); }
void SoundManager::PlaySoundDoorDown() { Shot(fxSound2, Data().SoundDoorDown, false); }
void SoundManager::PlaySoundHitEnemy() { Shot(fxSound2, Data().SoundHitEnemy, false); }
// Skipped while anything plays on channel 2, a door or button sound included.
void SoundManager::PlaySoundMoney() { Shot(fxSound2, Data().SoundMoney, true); }

// Stops channel 1 as a whole, whichever effect is on it; channel 2 plays on.
void SoundManager::StopFxSound() {
  if (auto* ch = fxSound.Get()) ch->Stop();
}

void SoundManager::PlaySoundWinCrewmate() { PlayBGM(Pick(Data().AudioWin, 2)); }
void SoundManager::PlaySoundWinImposter() { PlayBGM(Pick(Data().AudioLose, 2)); }

// Values count from 1 and the list from 0, so 1 plays entry 0 and 2 plays entry 1.
void SoundManager::PlaySoundCollectible(int v) {
  if (v < 1 || v > 2) throw std::out_of_range("TypeSoundIngame " + std::to_string(v));
  Shot(fxSound, At(Data().ListAudioCollects, v - 1), false);
}

// Only a stored 1 counts as on; with no player data the answer is also on.
bool SoundManager::IsOnVibration() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  return data ? data->GetInt("OnVibration", 1) == 1 : true;
}
