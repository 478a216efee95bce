#pragma once
// Shows a whole texture (or the uvRect part of it) over its rectangle, such as a picture
// downloaded at run time or a video frame.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/core/Rect.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  // Sizes the rectangle to the texture's pixels times the uvRect's size.
  void SetNativeSize();
  void PopulateMesh(UiMesh& mesh) override;
  const Texture* mainTexture() const override { return texture.get(); }
};

}  // namespace engine::ui
