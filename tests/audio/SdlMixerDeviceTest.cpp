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
