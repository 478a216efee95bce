/*
 * Checks sound playback on a booted game: music fades, the rules of the two effect channels, the
 * errors for unsupported sounds, and the saved settings. Each test drives the manager directly or
 * through game state, steps time past a fade, then reads the audio sources. Fades need stepped
 * time, while clip changes and setting switches are checked at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/prefabs/GameTemplates.h"

namespace hdtest {
namespace {

class SoundManagerTest : public GameFixture {
 protected:
  // Boots the whole game for each test and keeps a plain pointer to the manager, which is valid
  // only as long as this world is.
  void SetUp() override {
    GameFixture::SetUp();
    Boot();
    Step();
    sound = SoundManager::Instance(*world);
    ASSERT_NE(sound, nullptr);
  }
  engine::AudioSource& music() { return *sound->bgMusic.Get(); }
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, OneInstanceFromTheTemplateKeptAcrossScenes) {
  EXPECT_EQ(sound->gameObject()->scene(), world->scenes().dontDestroyOnLoadScene());
  // A copy made later removes itself.
  world->Instantiate(*world->resources().Load("SoundManager"));
  Step();
  std::vector<SoundManager*> all;
  world->FindObjectsOfType<SoundManager>(all);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(SoundManager::Instance(*world), sound);
}

TEST_F(SoundManagerTest, LobbyMusicFadesInAndStateChangesCutIt) {
  ASSERT_TRUE(StepUntilLevel());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().loop);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
  auto lobbyClip = music().clip;
  // The level starts while the lobby music is at full volume, so its fade-out overlaps the new
  // fade-in on the same source.
  gm()->StartCurrentLevel();
  EXPECT_NE(music().clip, lobbyClip) << "level music replaces the lobby music";
  EXPECT_FLOAT_EQ(music().volume, 0.0f) << "the new music starts from silence";
  // Waits longer than a fade, so a stop left over from the lobby music would have silenced the
  // source by now.
  StepSeconds(1.2);
  EXPECT_TRUE(music().isPlaying()) << "the lobby's fade-out stop was cancelled";
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
  sound->StopSound(SoundManager::GameSound::BGM);
  // Stopping the music fades it out first, so the source is checked only after the fade.
  StepSeconds(1.1);
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundManagerTest, MusicOffStillStartsSilently) {
  sound->SettingMusic(false);
  sound->PlayFxSound(SoundManager::GameSound::Lobby);
  StepSeconds(1.1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().mute);
  EXPECT_FLOAT_EQ(music().volume, 0.0f);
  sound->SettingMusic(true);
  // Switching the music back on restores full volume at once; no time is stepped between the call
  // and this check.
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
  EXPECT_FALSE(music().mute);
}

TEST_F(SoundManagerTest, ChannelRules) {
  engine::AudioSource& fx1 = *sound->fxSound.Get();
  engine::AudioSource& fx2 = *sound->fxSound2.Get();
  sound->PlaySoundReward();
  sound->PlaySoundButton();
  EXPECT_TRUE(fx1.isPlaying()) << "the button sound goes to channel 2";
  EXPECT_TRUE(fx2.isPlaying());
  sound->StopFxSound();
  EXPECT_FALSE(fx1.isPlaying());
  EXPECT_TRUE(fx2.isPlaying());
  // The button sound is still on channel 2 and would block the coin sound, so the channel is
  // emptied by hand.
  fx2.Stop();
  // The coin sound plays only on an idle channel 2.
  sound->PlaySoundMoney();
  EXPECT_TRUE(fx2.isPlaying());
  float t = fx2.time();
  sound->PlaySoundDoorUp();  // a plain one-shot plays over it
  sound->PlaySoundMoney();
  EXPECT_GE(fx2.time(), t);
  sound->SettingFxSound(false);
  EXPECT_TRUE(fx1.mute && fx2.mute);
  EXPECT_EQ(fx1.volume, 0.0f);
}

TEST_F(SoundManagerTest, FailureKinds) {
  // A value of a supported enumeration that has no sound gives out_of_range; an enumeration of
  // another kind gives invalid_argument. Stopping is more lenient: Footstep throws when played but
  // not when stopped.
  EXPECT_THROW(sound->PlayFxSound(SoundManager::GameSound::Footstep), std::out_of_range);
  EXPECT_THROW(sound->PlayFxSound(LevelResult::NotDecided), std::out_of_range);
  EXPECT_THROW(sound->PlayFxSound(TypeSoundIngame::NONE), std::out_of_range);
  EXPECT_THROW(sound->PlaySoundFxHit(7), std::out_of_range);
  try {
    sound->PlayFxSound(TypeDoor::MINUTES);
    FAIL() << "an enumeration of another kind is refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "MINUTES is not supported");
  }
  EXPECT_NO_THROW(sound->PlayFxSound(LevelResult::Win));
  EXPECT_NO_THROW(sound->PlayFxSound(TypeSoundIngame::PICK_COIN));
  EXPECT_NO_THROW(sound->StopSound(SoundManager::GameSound::Footstep));
  EXPECT_NO_THROW(sound->PlayFxSound(Role::Assassin, sound->fxSound.Get()));
}

TEST_F(SoundManagerTest, VibrationFollowsTheSetting) {
  // The pulse record is reached without any object of this test, so it is emptied before and after
  // to keep tests apart.
  Vibration::ClearPulses();
  Vibration::Vibrate(50);
  gm()->isVibration = false;
  Vibration::Vibrate(40);
  EXPECT_EQ(Vibration::Pulses(), (std::vector<int64_t>{50}));
  Vibration::ClearPulses();
}

TEST_F(SoundManagerTest, SavedSettingsApplyAtStart) {
  // Replaces the world that SetUp booted, so the `sound` member must not be used from here on; the
  // manager is fetched again from the new world.
  world = std::make_unique<engine::Engine>(3);
  auto s = std::make_shared<engine::MemorySettingsStore>();
  s->SetInt("MusicSetting", 0);
  s->SetInt("VibrationSetting", 0);
  Boot(s);
  Step();
  SoundManager* sm = SoundManager::Instance(*world);
  EXPECT_EQ(sm->bgVol, 0.0f);
  // No effect setting was stored, so effects keep their default of being on.
  EXPECT_FALSE(sm->fxSound->mute);
  EXPECT_FALSE(gm()->isVibration);
}

}  // namespace
}  // namespace hdtest
