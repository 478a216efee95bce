/*
 * Settles a clip's format and length once, in the constructor, so later readers can divide by rate
 * and channel count, and derives 16-bit PCM and the peak from the stored floats.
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
  // Seven samples in two channels become six, so every frame is complete.
  data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  std::vector<int16_t> out(data_.size());
  for (size_t i = 0; i < data_.size(); ++i) {
    // NaN would pass through clamp, so non-finite samples become silence first. Full scale maps to
    // 32767 and -32767.
    float v = std::isfinite(data_[i]) ? std::clamp(data_[i], -1.0f, 1.0f) : 0.0f;
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  // A NaN sample loses the comparison and leaves peak as it was.
  for (float v : data_) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace engine
