#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>

namespace engine {

void SilentAudioDevice::Start(const VoiceStart& v) {
  Play p;
  p.voice = v.voice;
  p.source = v.source;
  p.sourceName = v.sourceName;
  if (v.clip) {
    p.clip = v.clip->name();
    p.clipLength = v.clip->length();
  }
  p.volume = v.volume;
  p.pitch = v.pitch;
  p.loop = v.loop;
  p.oneShot = v.oneShot;
  p.startedAt = now_;
  index_[v.voice] = plays_.size();
  plays_.push_back(std::move(p));
}

SilentAudioDevice::Play* SilentAudioDevice::Find(uint64_t voice) {
  auto it = index_.find(voice);
  return it == index_.end() ? nullptr : &plays_[it->second];
}

void SilentAudioDevice::End(uint64_t voice, VoiceEnd how) {
  Play* p = Find(voice);
  if (!p) return;
  p->endedAt = now_;
  p->end = how;
  p->paused = false;
  index_.erase(voice);
  if (++ended_ > historyLimit + historyLimit / 2) {
    // Drop the oldest ended plays in one sweep.
    size_t drop = ended_ - historyLimit;
    std::vector<Play> kept;
    kept.reserve(plays_.size() - drop);
    for (auto& q : plays_) {
      if (drop > 0 && !q.open()) {
        --drop;
        continue;
      }
      kept.push_back(std::move(q));
    }
    plays_ = std::move(kept);
    ended_ = historyLimit;
    Reindex();
  }
}

void SilentAudioDevice::SetPaused(uint64_t voice, bool paused) {
  if (Play* p = Find(voice)) p->paused = paused;
}

void SilentAudioDevice::SetVolume(uint64_t voice, float volume) {
  if (Play* p = Find(voice)) p->volume = volume;
}

void SilentAudioDevice::Advance(double seconds) {
  now_ += seconds;
  for (auto& [voice, i] : index_)
    if (!plays_[i].paused) plays_[i].playedSeconds += seconds;
}

bool SilentAudioDevice::IsPlaying(uint64_t source) const {
  for (const auto& [voice, i] : index_)
    if (plays_[i].source == source && !plays_[i].paused) return true;
  return false;
}

const SilentAudioDevice::Play* SilentAudioDevice::LastPlay(uint64_t source) const {
  for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
    if (it->source == source) return &*it;
  return nullptr;
}

size_t SilentAudioDevice::CountPlays(std::string_view clip) const {
  return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

void SilentAudioDevice::ClearLog() {
  plays_.erase(std::remove_if(plays_.begin(), plays_.end(), [](const Play& p) { return !p.open(); }), plays_.end());
  ended_ = 0;
  Reindex();
}

void SilentAudioDevice::Reindex() {
  index_.clear();
  for (size_t i = 0; i < plays_.size(); ++i)
    if (plays_[i].open()) index_[plays_[i].voice] = i;
}

}  // namespace engine
