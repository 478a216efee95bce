#pragma once
// Plays a video onto a texture. This build carries no video decoder (one would read files
// straight from a promotion server): the player goes through the whole life of one
// (address, prepare, prepared event, play, stop) and shows a still frame, `prepareFrames`
// frames after Prepare. Only http(s) addresses and files inside `allowedFolder` are taken.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Texture;

class VideoPlayer : public Behaviour {
 public:
  int prepareFrames = 10;
  bool isLooping = true;
  std::filesystem::path allowedFolder;
  ui::UiEvent<VideoPlayer*> prepareCompleted;

  // False (and no address) when refused.
  bool SetUrl(const std::string& url);
  const std::string& url() const { return url_; }
  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void Update() override;

 private:
  std::string url_;
  int countdown_ = -1;
  bool prepared_ = false, playing_ = false;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
