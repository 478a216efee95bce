#pragma once
// A sound: PCM samples in [-1, 1], interleaved by channel, at a sample rate. Clips are
// immutable once made and shared between sources (std::shared_ptr<const AudioClip>).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples beyond the last whole frame are dropped; a rate or channel count below 1 gives an
  // empty clip and an error in the log.
  AudioClip(std::string name, std::vector<float> interleaved, int frequency, int channels = 1);
  // A clip of `frames` frames whose samples `make` gives the first time they are read (a sound
  // drawn in code that is never played, as in a headless run, is never drawn). What it gives
  // is cut or padded with silence to that length.
  AudioClip(std::string name, size_t frames, int frequency, int channels, std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames (samples per channel).
  size_t samples() const { return make_ ? frames_ : data_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency_) : 0.0f; }
  const std::vector<float>& data() const {
    if (make_) Make();
    return data_;
  }
  // False while the samples of a clip made with a maker are still to be drawn.
  bool made() const { return !make_; }
  // The samples as signed 16-bit PCM, clipped to range.
  std::vector<int16_t> ToPcm16() const;
  float Peak() const;

 private:
  void Make() const;

  std::string name_;
  mutable std::vector<float> data_;
  mutable std::function<std::vector<float>()> make_;  // set until the samples are drawn
  size_t frames_ = 0;
  int frequency_;
  int channels_;
};

}  // namespace engine
