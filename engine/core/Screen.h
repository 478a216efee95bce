#pragma once

namespace engine {

// The game's picture in pixels; the window (or a test) sets it. In a window of another shape
// the picture is letterboxed: it stands at (left, bottom) inside a drawable of
// drawableWidth x drawableHeight pixels, the bars around it black.
struct Screen {
  int width = 1080;
  int height = 1920;
  // Pixels at the bottom kept by the system (an ad banner): root canvases stand above them.
  int bottomInset = 0;
  int left = 0, bottom = 0;
  int drawableWidth = 0, drawableHeight = 0;  // 0: the picture fills the drawable

  int fullWidth() const { return drawableWidth > 0 ? drawableWidth : width; }
  int fullHeight() const { return drawableHeight > 0 ? drawableHeight : height; }
  // The largest picture of aspect aw:ah centred in a drawable of dw x dh pixels.
  void Letterbox(int dw, int dh, int aw, int ah) {
    dw = dw > 1 ? dw : 1, dh = dh > 1 ? dh : 1;
    const long long byWidth = static_cast<long long>(dw) * ah, byHeight = static_cast<long long>(dh) * aw;
    width = byWidth <= byHeight ? dw : static_cast<int>(byHeight / ah);
    height = byWidth <= byHeight ? static_cast<int>(byWidth / aw) : dh;
    width = width > 1 ? width : 1, height = height > 1 ? height : 1;
    left = (dw - width) / 2;
    bottom = (dh - height) / 2;
    drawableWidth = dw;
    drawableHeight = dh;
  }
};

}  // namespace engine
