/*
 * Draws a texture as one quad across the element's rectangle, with uvRect choosing the part shown.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
  if (!texture) return;
  RectTransform* rt = rectTransform();
  // With the anchors together their span is zero, so the size delta is the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::PopulateMesh(UiMesh& mesh) {
  Rect r = rectTransform()->rect();
  mesh.AddQuad(r.min(), r.max(), uvRect.min(), uvRect.max(), drawColor());
}

}  // namespace engine::ui
