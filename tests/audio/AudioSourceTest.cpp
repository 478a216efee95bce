// Sources on the silent device: what plays on which source, when, and for how long.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioDevice.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::ClipSynth;
using engine::SilentAudioDevice;
using engine::VoiceEnd;

// Each test gets a world with one source named "fx" and three tones whose lengths set the timings
// below: `half` lasts 0.5 s, `shot` 0.2 s and `music` 1.0 s.
class AudioSourceTest : public hdtest::EngineFixture {
 protected:
  // The base set-up runs first because AddSource needs `world`, which this class does not create
  // itself.
  void SetUp() override {
    EngineFixture::SetUp();
    half = ClipSynth::Tone("half", 440.0f, 0.5f);
    shot = ClipSynth::Tone("shot", 880.0f, 0.2f);
    music = ClipSynth::Tone("music", 220.0f, 1.0f);
    src = AddSource("fx");
  }
  AudioSource* AddSource(const char* name) { return world->CreateGameObject(name)->AddComponent<AudioSource>(); }
  // The device is looked up on every call, so it follows the current world and is not kept from an
  // earlier one.
  SilentAudioDevice& device() {
    auto* d = world->GetSystem<AudioSystem>().silentDevice();
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // EXPECT_NE does not end the test, so a source without a play hands back an empty static record
  // and the returned reference stays valid.
  const SilentAudioDevice::Play& Last(AudioSource* s) {
    const auto* p = device().LastPlay(s->GetInstanceID());
    EXPECT_NE(p, nullptr);
    static const SilentAudioDevice::Play none;
    return p ? *p : none;
  }

  std::shared_ptr<const engine::AudioClip> half, shot, music;
  AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenEnds) {
  src->clip = half;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(device().IsPlaying(src->GetInstanceID()));
  StepSeconds(0.25);
  EXPECT_NEAR(src->time(), 0.25f, 0.02f);
  // Now 0.45 s into a 0.5 s clip, so still playing; the next 0.1 s carries it past the end.
  StepSeconds(0.2);
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(0.1);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(device().IsPlaying(src->GetInstanceID()));
  EXPECT_EQ(src->time(), 0.0f);

  const auto& p = Last(src);
  EXPECT_EQ(p.clip, "half");
  EXPECT_EQ(p.sourceName, "fx");
  EXPECT_EQ(p.end, VoiceEnd::Finished);
  // An end is noticed on a frame, so it may be off by up to one frame; the extra 1e-6 absorbs
  // rounding.
  EXPECT_NEAR(p.endedAt - p.startedAt, 0.5, kFrame + 1e-6);
  EXPECT_NEAR(p.playedSeconds, 0.5, kFrame + 1e-6);
  EXPECT_EQ(world->GetSystem<AudioSystem>().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopsRunUntilStoppedAndPitchChangesTheLength) {
  src->clip = half;
  src->loop = true;
  src->Play();
  // 1.3 s over a 0.5 s loop is two whole passes and 0.3 s of the third, which is what time() must
  // report.
  StepSeconds(1.3);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.3f, 0.02f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(Last(src).end, VoiceEnd::Stopped);

  src->loop = false;
  // At double pitch the 0.5 s clip lasts 0.25 s: it still plays at 0.2 s and is over at 0.3 s.
  // playedSeconds counts those real seconds, not seconds of clip.
  src->pitch = 2.0f;
  src->Play();
  StepSeconds(0.2);
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(0.1);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_NEAR(Last(src).playedSeconds, 0.25, kFrame + 1e-6);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndCountAsPlaying) {
  // A one-shot carries its own clip and volume, so the source's `clip` stays null while
  // isPlaying() is already true.
  src->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(src->clip, nullptr);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(Last(src).oneShot);
  EXPECT_FLOAT_EQ(Last(src).volume, 0.5f);
  src->PlayOneShot(shot);
  src->clip = music;
  src->Play();  // restarts the clip only
  EXPECT_EQ(world->GetSystem<AudioSystem>().voiceCount(), 3u);
  // 0.3 s outlasts both 0.2 s shots but not the 1 s music, so one voice of three is left.
  // CountPlays still counts the ended shots.
  StepSeconds(0.3);
  EXPECT_EQ(world->GetSystem<AudioSystem>().voiceCount(), 1u);
  EXPECT_EQ(device().CountPlays("shot"), 2u);
  src->PlayOneShot(shot);
  src->Stop();  // ends the one-shots as well
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(world->GetSystem<AudioSystem>().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SourcesAreIndependentChannels) {
  AudioSource* fx2 = AddSource("fx2");
  src->PlayOneShot(half);
  StepSeconds(0.1);
  fx2->PlayOneShot(shot);
  // `src` is only 0.1 s into its 0.5 s clip here, so nothing but a Stop leaking across sources
  // could end it.
  fx2->Stop();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(fx2->isPlaying());
  EXPECT_TRUE(Last(src).open());
  EXPECT_FALSE(Last(fx2).open());
}

TEST_F(AudioSourceTest, PausingFreezesTheClipAndUnPausingResumes) {
  src->clip = half;
  src->Play();
  StepSeconds(0.2);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  float at = src->time();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(src->time(), at);
  // A paused voice is not playing but has not ended either: its record stays open so that UnPause
  // can go on with it.
  EXPECT_TRUE(Last(src).open());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  // 0.2 s was heard before the pause, so 0.3 s remains and 0.35 s is enough. From start to end
  // that makes 0.5 s of sound plus 1.0 s of pause, hence 1.5 below.
  StepSeconds(0.35);
  EXPECT_FALSE(src->isPlaying());
  const auto& p = Last(src);
  EXPECT_NEAR(p.playedSeconds, 0.5, kFrame + 1e-6);
  EXPECT_NEAR(p.endedAt - p.startedAt, 1.5, 2 * kFrame);
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterReachPlayingVoices) {
  src->clip = music;
  src->loop = true;
  src->mute = true;
  src->Play();
  EXPECT_FLOAT_EQ(Last(src).volume, 0.0f);
  EXPECT_TRUE(src->isPlaying());  // silent, but playing
  src->mute = false;
  src->volume = 0.4f;
  // Play() takes the volume at once, but later changes to the fields reach a playing voice only
  // with a step.
  Step();
  EXPECT_FLOAT_EQ(Last(src).volume, 0.4f);
  world->GetSystem<AudioSystem>().masterVolume = 0.5f;
  // 3.0 is cut to 1.0 before the master volume applies: 1.0 x 0.5 = 0.5, where an uncut value
  // would give 1.5.
  src->volume = 3.0f;  // clamped
  Step();
  EXPECT_FLOAT_EQ(Last(src).volume, 0.5f);
}

TEST_F(AudioSourceTest, AudioRunsInRealTimeWhileTheGameIsPaused) {
  src->clip = half;
  src->Play();
  // A time scale of 0 stops game time only; the 0.5 s clip must still run out within 0.6 s.
  world->time().timeScale = 0.0f;
  StepSeconds(0.6);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesIt) {
  src->clip = music;
  src->loop = true;
  src->Play();
  // Disabling ends the voice for good rather than pausing it, so its record closes, and Play() is
  // refused with a warning until the source is enabled again.
  src->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(Last(src).open());
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "disabled source"));

  src->SetEnabled(true);
  src->PlayOneShot(shot);
  // The id is copied out beforehand because `src` must not be read once its object is destroyed.
  uint64_t id = src->GetInstanceID();
  world->Destroy(src->gameObject());
  Step();
  EXPECT_FALSE(device().IsPlaying(id));
  EXPECT_EQ(world->GetSystem<AudioSystem>().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectWakes) {
  auto* go = world->CreateGameObject("music");
  // The object is inactive before the component is added, so the clip and playOnAwake are set by
  // the time it wakes.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = music;
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AProvidedDeviceIsUsed) {
  auto provided = std::make_shared<SilentAudioDevice>();
  // The fixture's own world goes first; the new one gets its device before any source exists that
  // could ask for one.
  hdtest::EngineFixture::TearDown();
  world = std::make_unique<engine::Engine>(1);
  world->Provide<engine::AudioDevice>(provided);
  auto* s = world->CreateGameObject("bgm")->AddComponent<AudioSource>();
  s->PlayOneShot(shot);
  EXPECT_EQ(&world->GetSystem<AudioSystem>().device(), provided.get());
  EXPECT_TRUE(provided->IsPlaying(s->GetInstanceID()));
  world.reset();  // the engine ends what still plays before the device goes
  EXPECT_FALSE(provided->plays().at(0).open());
}

}  // namespace

namespace {

// Under a full-screen ad the game is silent: its voices hold where they are (one started then
// too) and go on afterwards; the audio clock itself keeps running.
TEST_F(AudioSourceTest, ASuspendedEngineHoldsEveryVoiceAndResumesIt) {
  src->clip = music;
  src->loop = true;
  src->Play();
  StepSeconds(0.25);
  AudioSource* late = AddSource("late");
  // The suspension comes before the late shot, so one voice is caught while playing and the other
  // at its very start.
  world->SetSuspended(true);
  Step();
  late->PlayOneShot(shot);
  StepSeconds(0.5);
  EXPECT_FALSE(device().IsPlaying(src->GetInstanceID()));
  EXPECT_FALSE(device().IsPlaying(late->GetInstanceID())) << "a sound played under the ad waits for it";
  EXPECT_TRUE(src->isPlaying()) << "to the game the music still plays";
  // The 0.5 s under suspension adds nothing; without the hold this would read about 0.75.
  EXPECT_NEAR(Last(src).playedSeconds, 0.25, 2 * kFrame);
  world->SetSuspended(false);
  StepSeconds(0.25);
  EXPECT_TRUE(device().IsPlaying(src->GetInstanceID()));
  EXPECT_NEAR(Last(src).playedSeconds, 0.5, 3 * kFrame);
  EXPECT_GT(Last(late).playedSeconds, 0.0);
}


// Under a pause panel the run's sound holds where it is while the panel's clicks play; let
// go, the run's sound goes on from where it stood.
TEST_F(AudioSourceTest, HeldVoicesWaitWhileNewOnesPlay) {
  auto& audio = world->GetSystem<AudioSystem>();
  src->clip = music;
  src->loop = true;
  src->Play();
  StepSeconds(0.25);
  audio.HoldVoices(true);
  // Holds do not add up: after two calls with true, the single call with false below lets the
  // voices go.
  audio.HoldVoices(true);
  AudioSource* click = AddSource("click");
  click->PlayOneShot(shot);
  StepSeconds(0.5);
  EXPECT_FALSE(device().IsPlaying(src->GetInstanceID()));
  EXPECT_TRUE(src->isPlaying()) << "to the game the music still plays";
  EXPECT_NEAR(Last(src).playedSeconds, 0.25, 2 * kFrame);
  EXPECT_NEAR(Last(click).playedSeconds, 0.2, 2 * kFrame) << "the click played out under the hold";
  audio.HoldVoices(false);
  StepSeconds(0.25);
  EXPECT_TRUE(device().IsPlaying(src->GetInstanceID()));
  EXPECT_NEAR(Last(src).playedSeconds, 0.5, 3 * kFrame);
  // A voice the game paused itself stays paused through a hold and its release.
  src->Pause();
  // Releasing the hold must lift only what the hold stopped, so the source's own pause has to
  // survive it.
  audio.HoldVoices(true);
  audio.HoldVoices(false);
  Step();
  EXPECT_FALSE(device().IsPlaying(src->GetInstanceID()));
}

}  // namespace
