/*
 * Keeps a log of plays in plays_ and a short list, open_, of voice ids paired with indexes into
 * that log. Start adds to both; End stamps the log entry and removes the pair, so the pause,
 * volume and clock calls touch just the voices still open. The indexes hold only if whatever
 * shifts the log calls Reindex afterwards.
 */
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
  // The log's whole length up front (it is trimmed back at its limit), so that play never
  // grows it.
  if (plays_.capacity() == 0) {
    plays_.reserve(historyLimit + historyLimit / 2 + 64);
    open_.reserve(128);  // the voices the audio system keeps room for
  }
  // Must come before the play is pushed: the size now is the index the play is about to get.
  open_.push_back({v.voice, plays_.size()});
  plays_.push_back(std::move(p));
}

SilentAudioDevice::Play* SilentAudioDevice::Find(uint64_t voice) {
  for (const auto& [v, i] : open_)
    if (v == voice) return &plays_[i];
  return nullptr;
}

void SilentAudioDevice::End(uint64_t voice, VoiceEnd how) {
  Play* p = Find(voice);
  if (!p) return;
  p->endedAt = now_;
  p->end = how;
  p->paused = false;
  for (size_t k = 0; k < open_.size(); ++k)
    if (open_[k].first == voice) {
      // No lookup depends on the order of open_, so the last pair can fill the gap.
      open_[k] = open_.back();
      open_.pop_back();
      break;
    }
  // At the default limit of 4096 this fires on the 6145th ended play: 2049 go, 4096 stay, and the
  // next sweep is 2049 ends away.
  if (++ended_ > historyLimit + historyLimit / 2) {
    // Drop the oldest ended plays in one sweep, in place: a long run allocates nothing here.
    size_t drop = ended_ - historyLimit, w = 0;
    for (size_t r = 0; r < plays_.size(); ++r) {
      if (drop > 0 && !plays_[r].open()) {
        --drop;
        continue;
      }
      if (w != r) plays_[w] = std::move(plays_[r]);
      ++w;
    }
    plays_.resize(w);
    ended_ = historyLimit;
    // Kept plays have moved down, so the indexes in open_ are stale.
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
  for (const auto& [voice, i] : open_)
    if (!plays_[i].paused) plays_[i].playedSeconds += seconds;
}

bool SilentAudioDevice::IsPlaying(uint64_t source) const {
  for (const auto& [voice, i] : open_)
    if (plays_[i].source == source && !plays_[i].paused) return true;
  return false;
}

const SilentAudioDevice::Play* SilentAudioDevice::LastPlay(uint64_t source) const {
  // Searched from the newest back. The pointer returned goes stale once a trim or ClearLog shifts
  // the log.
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
  open_.clear();
  for (size_t i = 0; i < plays_.size(); ++i)
    if (plays_[i].open()) open_.push_back({plays_[i].voice, i});
}

}  // namespace engine
