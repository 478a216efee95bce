/*
 * Takes a video address through preparation to a still texture, counting frames instead of
 * decoding. SetUrl stops playback and drops the old preparation, Prepare arms countdown_, and
 * Update runs it down, builds the texture and raises prepareCompleted. A Play before that point
 * just starts the preparation, so playback needs another Play afterwards.
 */
#include "engine/services/VideoPlayer.h"

#include <functional>

#include "engine/platform/HttpUrl.h"
#include "engine/render/Texture.h"

namespace engine {

bool VideoPlayer::SetUrl(const std::string& url) {
  Stop();
  prepared_ = false;
  countdown_ = -1;
  url_.clear();
  HttpUrl parsed;
  std::string why;
  if (HttpUrl::Parse(url, parsed, why)) {
    url_ = parsed.text;
    return true;
  }
  if (allowedFolder.empty()) return false;
  const auto file = std::filesystem::path(url).lexically_normal();
  const auto folder = allowedFolder.lexically_normal();
  // A file outside the folder yields a path that starts with "..": folder /v and file /w/a.mp4
  // give ../w/a.mp4, which is refused.
  const auto rel = file.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == ".." || rel.is_absolute()) return false;
  url_ = file.string();
  return true;
}

void VideoPlayer::Prepare() {
  if (url_.empty() || prepared_) return;
  countdown_ = std::max(0, prepareFrames);
}

void VideoPlayer::Play() {
  if (!prepared_) {
    Prepare();
    return;
  }
  playing_ = true;
}

void VideoPlayer::Stop() { playing_ = false; }

void VideoPlayer::Update() {
  if (countdown_ < 0) return;
  // With prepareFrames at 10, ten updates return here; the eleventh leaves -1 behind, so the event
  // fires once per Prepare.
  if (countdown_-- > 0) return;
  prepared_ = true;
  // A still frame of its own colour per address.
  const size_t h = std::hash<std::string>{}(url_);
  texture_ = std::make_shared<Texture>(16, 9, Color(0.2f + 0.5f * static_cast<float>(h & 0xff) / 255.0f,
                                                   0.2f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
                                                   0.2f + 0.5f * static_cast<float>((h >> 16) & 0xff) / 255.0f, 1));
  prepareCompleted.Invoke(this);
}

}  // namespace engine
