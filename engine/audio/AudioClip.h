#pragma once
// A sound: PCM samples in [-1, 1], interleaved by channel, at a sample rate. Clips are
// immutable once made and shared between sources (std::shared_ptr<const AudioClip>).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples beyond the last whole frame are dropped; a rate or channel count below 1 gives an
  // empty clip and an error in the log.
  AudioClip(std::string name, std::vector<float> interleaved, int frequency, int channels = 1);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames (samples per channel).
  size_t samples() const { return channels_ > 0 ? data_.size() / static_cast<size_t>(channels_) : 0; }
  // Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency_) : 0.0f; }
  const std::vector<float>& data() const { return data_; }
  // The samples as signed 16-bit PCM, clipped to range.
  std::vector<int16_t> ToPcm16() const;
  float Peak() const;

 private:
  std::string name_;
  std::vector<float> data_;
  int frequency_;
  int channels_;
};

}  // namespace engine
