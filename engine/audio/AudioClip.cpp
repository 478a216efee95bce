/*
 * Holds interleaved samples, or a maker that draws them on first read. The constructors settle the
 * format; data() then calls Make if a maker is still waiting, so ToPcm16 and Peak also trigger the
 * drawing.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int frequency, int channels)
    : name_(std::move(name)), data_(std::move(interleaved)), frequency_(frequency), channels_(channels) {
  if (frequency_ < 1 || channels_ < 1) {
    Log::Error("AudioClip " + name_ + ": bad format (" + std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels)");
    data_.clear();
    frequency_ = std::max(frequency_, 1);
    channels_ = std::max(channels_, 1);
    return;
  }
  data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, size_t frames, int frequency, int channels, std::function<std::vector<float>()> make)
    : AudioClip(std::move(name), std::vector<float>{}, frequency, channels) {
  // A rate or count that the first constructor had to correct fails this test, and the clip stays
  // empty without a maker.
  if (data_.empty() && frequency == frequency_ && channels == channels_) {
    make_ = std::move(make);
    frames_ = frames;
  }
}

void AudioClip::Make() const {
  std::function<std::vector<float>()> make = std::move(make_);
  // A moved-from function has an unspecified value, and samples() and made() test it, so it is
  // cleared explicitly.
  make_ = nullptr;
  data_ = make();
  data_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  const std::vector<float>& in = data();
  std::vector<int16_t> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    // Infinities and NaN become silence; 0.5 gives 16383.5, rounded to 16384.
    float v = std::isfinite(in[i]) ? std::clamp(in[i], -1.0f, 1.0f) : 0.0f;
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float v : data()) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace engine
