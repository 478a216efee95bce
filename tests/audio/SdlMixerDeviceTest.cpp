// The SDL_mixer device under the dummy driver, and its soft failure.
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SdlMixerDevice.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::ClipSynth;
using engine::SdlMixerDevice;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

using SdlMixerDeviceTest = hdtest::EngineFixture;

TEST_F(SdlMixerDeviceTest, VoicesGetMixerChannelsUntilTheyEnd) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::shared_ptr<SdlMixerDevice> mixer = SdlMixerDevice::Open();
  ASSERT_TRUE(mixer) << "dummy driver did not open";
  EXPECT_EQ(mixer->frequency(), 44100);
  EXPECT_EQ(mixer->outputChannels(), 2);
  world->Provide<engine::AudioDevice>(mixer);

  // The mixer plays in real time on its own thread: what it reports is checked only with
  // clips far longer than the test runs.
  auto longClip = ClipSynth::Tone("long", 330.0f, 20.0f);
  auto shortClip = ClipSynth::Tone("short", 660.0f, 0.2f);
  auto* music = world->CreateGameObject("music")->AddComponent<AudioSource>();
  auto* fx = world->CreateGameObject("fx")->AddComponent<AudioSource>();
  music->clip = longClip;
  music->loop = true;
  music->Play();
  fx->PlayOneShot(shortClip);
  fx->pitch = 1.5f;  // a resampled copy of the clip
  fx->PlayOneShot(longClip);
  EXPECT_EQ(&world->GetSystem<AudioSystem>().device(), mixer.get());
  EXPECT_EQ(mixer->reservedChannels(), 3);
  EXPECT_GE(mixer->busyChannels(), 2);

  // The short clip ends on the timeline and gives its channel back.
  StepSeconds(0.5);
  EXPECT_EQ(mixer->reservedChannels(), 2);
  EXPECT_EQ(mixer->busyChannels(), 2);
  fx->Stop();
  EXPECT_EQ(mixer->busyChannels(), 1);
  music->Pause();
  EXPECT_EQ(mixer->busyChannels(), 1);  // a paused channel stays taken
  music->Stop();
  EXPECT_EQ(mixer->busyChannels(), 0);
  EXPECT_EQ(mixer->reservedChannels(), 0);

  // More voices than channels: the mixer grows.
  for (int i = 0; i < 40; ++i) fx->PlayOneShot(longClip);
  EXPECT_EQ(mixer->reservedChannels(), 40);
  EXPECT_EQ(mixer->busyChannels(), 40);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// However many loud voices sound at once, their gains on the mixer keep the sum of their peaks
// under full scale; a quiet voice alone keeps its volume, and the bus recovers once the loud
// ones end.
TEST_F(SdlMixerDeviceTest, TheBusKeepsHeadroomAndRecovers) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::shared_ptr<SdlMixerDevice> mixer = SdlMixerDevice::Open();
  ASSERT_TRUE(mixer);
  world->Provide<engine::AudioDevice>(mixer);
  auto loud = ClipSynth::Tone("loud", 220.0f, 20.0f, ClipSynth::Wave::Square, 0.9f);
  auto quiet = ClipSynth::Tone("quiet", 440.0f, 20.0f, ClipSynth::Wave::Sine, 0.3f);
  auto* music = world->CreateGameObject("music")->AddComponent<AudioSource>();
  music->clip = quiet;
  music->loop = true;
  music->Play();
  EXPECT_EQ(mixer->busGain(), 1.0f) << "one quiet voice fits";
  EXPECT_EQ(SdlMixerDevice::ChannelVolume(mixer->ChannelOf(1)), 128);
  auto* fx = world->CreateGameObject("fx")->AddComponent<AudioSource>();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    fx->PlayOneShot(loud);
    float sum = 0.0f;
    for (uint64_t v = 1; v <= static_cast<uint64_t>(n) + 1; ++v) {
      const int ch = mixer->ChannelOf(v);
      ASSERT_GE(ch, 0);
      sum += (v == 1 ? 0.3f : 0.9f) * static_cast<float>(SdlMixerDevice::ChannelVolume(ch)) / 128.0f;
    }
    EXPECT_LE(sum, 1.0f);
    EXPECT_LT(mixer->busGain(), 1.0f);
  }
  fx->SetEnabled(false);  // its one-shots end
  Step(30);  // half a second: past the release
  EXPECT_EQ(mixer->busGain(), 1.0f);
  EXPECT_EQ(SdlMixerDevice::ChannelVolume(mixer->ChannelOf(1)), 128);
}

TEST_F(SdlMixerDeviceTest, NoAudioOutputFallsBackToSilence) {
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto device = SdlMixerDevice::OpenOrSilent();
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->name(), "silent");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No audio output"));
  }
  // Only one mixer per process.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto first = SdlMixerDevice::Open();
  ASSERT_TRUE(first);
  log.Clear();
  EXPECT_FALSE(SdlMixerDevice::Open());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already open"));
  first.reset();
  EXPECT_TRUE(SdlMixerDevice::Open());
}

}  // namespace
