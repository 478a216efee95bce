#pragma once
// A text placed in the 3D world (gate labels, hit counters, the crowd's power label). The
// block is anchored at the object's origin by `anchor` (MiddleCenter: centred on it), lies
// in the object's x-y plane, and is drawn with the object's rotation and scale, or turned
// to face the camera when faceCamera is on. `size` is the em height in world units.
// Drawn from the same font atlas as screen text, depth-tested against the scene.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Font;

class WorldText : public Behaviour {
 public:
  WorldText();
  float size = 1.0f;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool bold = true;
  bool faceCamera = false;
  float lineSpacing = 1.0f;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // fraction of an em; 0 draws none
  // When above 0, a text wider than this (world units) is drawn smaller to fit, as a label
  // on a gate must stay on its panel whatever its number.
  float maxWidth = 0.0f;

  const std::string& text() const { return text_; }
  void SetText(std::string_view s) { text_ = s; }
  void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
  Font* font();

  // Layout in the object's local plane (no GL needed), shrunk to maxWidth.
  TextLayoutResult Layout();
  // Glyph quads in the local plane, coloured with `color`.
  void BuildMesh(ui::UiMesh& mesh);
  // Bakes the glyphs of its text if the text changed since the last call: a label down the
  // road (a gate's "÷3") then costs no baking when it comes into view.
  void WarmGlyphs();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Fitted {
    TextLayoutResult layout;
    float em = 0;  // the em height drawn
  };
  void LayoutAt(Font& f, float emSize, TextLayoutResult& out) const;
  void Fit(Font& f, Fitted& out);

  std::string text_;
  std::shared_ptr<Font> font_;
  // The glyph quads of the last layout, and what they were made from.
  struct MeshKey {
    const Font* font = nullptr;
    float size = 0;
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 0;
    float maxWidth = 0;
    bool operator==(const MeshKey&) const = default;
  };
  MeshKey meshKey_;
  std::string meshText_;
  ui::UiMesh cached_;
  // Room kept between layouts: a counter's new number allocates nothing.
  std::u32string decoded_;
  Fitted fitted_;
  std::string warmedText_;
  const Font* warmedFont_ = nullptr;
};

}  // namespace engine
