/*
 * Builds an image's triangles in its rectangle's space. PopulateMesh gathers the rectangle, the
 * sprite's texture area and the tinted colour, then hands them to the simple, sliced or filled
 * builder, which appends to the given mesh. Aspect fitting applies to simple and filled images but
 * not to sliced ones.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A NaN would pass the f <= 0 test in AddFilled and spoil the geometry, so it becomes 0.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : math::Clamp01(v); }

const Texture* Image::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

void Image::SetNativeSize() {
  if (!sprite) return;
  float refPpu = 100.0f;
  if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit;
  // Texels per canvas unit: a sprite at 200 pixels per unit against a reference of 100 gives 2, so
  // 256 texels become 128 units.
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit / refPpu : 1.0f;
  RectTransform* rt = rectTransform();
  // Bringing the anchors together first makes the size delta the whole size, not an addition to a
  // stretched span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite->rect.size() / ppu);
}

// Shrinks one side to the sprite's proportions and shares the spare room by the pivot. A 200x100
// sprite in a 100x100 rectangle gets a height of 50, and a pivot of 0.5 raises y by 25.
Rect Image::AspectRect(Rect r) const {
  if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
  float spriteAspect = sprite->rect.width / sprite->rect.height;
  float rectAspect = r.width / r.height;
  Vector2 pivot = const_cast<Image*>(this)->rectTransform()->pivot();
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::PopulateMesh(UiMesh& mesh) {
  Rect r = rectTransform()->rect();
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  Color c = drawColor();
  switch (type) {
    case Type::Simple: AddSimple(mesh, AspectRect(r), uv, c); break;
    case Type::Sliced: AddSliced(mesh, r, uv, c); break;
    case Type::Filled: AddFilled(mesh, AspectRect(r), uv, c); break;
  }
}

void Image::AddSimple(UiMesh& mesh, Rect r, Rect uv, const Color& c) const {
  mesh.AddQuad(r.min(), r.max(), uv.min(), uv.max(), c);
}

void Image::AddSliced(UiMesh& mesh, Rect r, Rect uv, const Color& c) const {
  // As used below, x, y, z and w are the left, bottom, right and top borders in texels.
  Vector4 b = sprite ? sprite->border : Vector4(0);
  if (!sprite || b == Vector4(0)) return AddSimple(mesh, r, uv, c);
  float refPpu = 100.0f;
  if (Canvas* cv = const_cast<Image*>(this)->canvas()) refPpu = cv->referencePixelsPerUnit;
  float scale = (sprite->pixelsPerUnit > 0 ? refPpu / sprite->pixelsPerUnit : 1.0f) / std::max(pixelsPerUnitMultiplier, 1e-4f);
  // Borders in canvas units; shrunk together when the rectangle is smaller than they are.
  float l = b.x * scale, bt = b.y * scale, rr = b.z * scale, t = b.w * scale;
  // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which keeps their ratio and
  // stops the columns from crossing.
  if (l + rr > r.width && l + rr > 0) {
    float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (bt + t > r.height && bt + t > 0) {
    float k = r.height / (bt + t);
    bt *= k;
    t *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - t, r.yMax()};
  Vector2 tex = sprite->textureSize;
  // Texture cuts use the unscaled borders, so a shrunken corner still shows its whole border art.
  const float us[4] = {uv.xMin(), uv.xMin() + b.x / tex.x, uv.xMax() - b.z / tex.x, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + b.y / tex.y, uv.yMax() - b.w / tex.y, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells without area, such as the left column when that border is 0.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    }
}

void Image::AddFilled(UiMesh& mesh, Rect r, Rect uv, const Color& c) const {
  float f = fillAmount_;
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // Normalised span [lo, hi] along the fill axis.
    float lo = 0, hi = f;
    // Fills from the far end: f = 0.25 covers [0.75, 1].
    if (fillOrigin == 1) lo = 1 - f, hi = 1;
    Vector2 n0{0, 0}, n1{1, 1};
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    n0[axis] = lo;
    n1[axis] = hi;
    auto at = [](Rect q, Vector2 n) { return q.min() + q.size() * n; };
    // The same span cuts both rectangle and texture, so the picture is cropped rather than
    // squeezed.
    mesh.AddQuad(at(r, n0), at(r, n1), at(uv, n0), at(uv, n1), c);
    return;
  }
  // Radial: a fan from the centre over the swept angle, in the normalised square [-1, 1]^2.
  const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  float start = startAngles[math::Clamp(fillOrigin, 0, 3)] * math::kDeg2Rad;
  float sweep = f * 2.0f * math::kPi * (fillClockwise ? -1.0f : 1.0f);
  auto edgePoint = [](float a) {
    Vector2 d{std::cos(a), std::sin(a)};
    // Stretches the unit direction until its larger component is 1, which lands on the square's
    // edge; 45 degrees gives (1, 1).
    float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * t;
  };
  std::vector<Vector2> pts;
  pts.push_back(edgePoint(start));
  // Corners sit at odd multiples of 45 degrees; add those strictly inside the sweep.
  float step = math::kPi * 0.5f;
  float dir = fillClockwise ? -1.0f : 1.0f;
  // Finds the corner at or below the start angle. From -90 degrees k0 is -2, so the first corner
  // is -45 going anticlockwise and -135 going clockwise. Half an anticlockwise fill then adds -45
  // and 45 and stops at 135, which lies past the 180 degree sweep.
  float k0 = std::floor((start - math::kPi * 0.25f) / step);
  for (int i = 0; i < 8; ++i) {
    float corner = (k0 + dir * static_cast<float>(i) + (fillClockwise ? 0.0f : 1.0f)) * step + math::kPi * 0.25f;
    float along = (corner - start) * dir;
    if (along <= 1e-6f) continue;
    if (along >= std::fabs(sweep) - 1e-6f) break;
    pts.push_back(edgePoint(corner));
  }
  pts.push_back(edgePoint(start + sweep));
  auto toRect = [&](Vector2 n, Rect q) { return q.min() + q.size() * (n * 0.5f + Vector2(0.5f)); };
  // The mesh may already hold vertices, so the fan's indices count from here; base itself is the
  // centre.
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({toRect({0, 0}, r), toRect({0, 0}, uv), c});
  for (Vector2 p : pts) mesh.vertices.push_back({toRect(p, r), toRect(p, uv), c});
  // n edge points make n - 1 triangles, the last one ending at base + n.
  for (uint32_t i = 1; i + 1 < pts.size() + 1; ++i) mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace engine::ui
