// The UI batcher's merging across graphics of other states, and the order it must keep.
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"

namespace hdtest {
namespace {

// A row of buttons, each a panel, a label on it and an icon beside the label: one batch per
// kind, since no button overlaps another; a graphic over an earlier one of another kind still
// comes after it.
TEST_F(UiFixture, BatcherMergesAcrossGraphicsItDoesNotOverlap) {
  world->screen() = {540, 960};
  auto icon = std::make_shared<engine::Texture>(2, 2, engine::Color::White());
  for (int i = 0; i < 4; ++i) {
    const float x = -300.0f + 200 * i;
    MakeImage(root(), {x, 0}, {180, 120});
    auto* label = MakeRect(root(), {x, -20}, {160, 50})->gameObject()->AddComponent<engine::ui::Text>();
    label->SetText("GO");
    label->fontSize = 40;
    MakeImage(root(), {x, 30}, {40, 40})->sprite = engine::ui::Sprite::Create(icon);
  }
  MakeImage(root(), {-300, -20}, {60, 60})->color = engine::Color(1, 0, 0, 1);  // a plain image over the first label
  Step();
  engine::ui::UiBatcher b;
  b.Build(ui().BuildDrawList());
  ASSERT_EQ(b.batches().size(), 4u);  // panels, labels, icons, then the image over a label
  EXPECT_EQ(b.batches()[0].indexCount, 4u * 6u);
  EXPECT_EQ(b.batches()[1].material, engine::ui::UiMaterial::FontSdf);
  EXPECT_EQ(b.batches()[2].texture, icon.get());
  EXPECT_EQ(b.batches()[2].indexCount, 4u * 6u);
  EXPECT_EQ(b.batches()[3].texture, nullptr);
  EXPECT_EQ(b.batches()[3].indexCount, 6u);
  size_t drawn = 0;
  for (const auto& batch : b.batches()) {
    EXPECT_EQ(batch.firstIndex, drawn) << "batches follow each other in the index list";
    drawn += batch.indexCount;
  }
  EXPECT_EQ(drawn, b.indices().size());
}

// Two columns of buttons down the screen's sides, made row by row (left, then right): the
// space between the columns holds nothing, so each kind still draws in one batch. An image put
// over the gap, between the columns' labels, must still not be drawn before them.
TEST_F(UiFixture, BatcherMergesColumnsAcrossTheGapBetweenThem) {
  world->screen() = {540, 960};
  auto icon = std::make_shared<engine::Texture>(2, 2, engine::Color::White());
  for (int row = 0; row < 4; ++row)
    for (const float x : {-400.0f, 400.0f}) {
      const float y = 300.0f - 170 * row;
      MakeImage(root(), {x, y}, {150, 150});
      MakeImage(root(), {x, y + 20}, {80, 80})->sprite = engine::ui::Sprite::Create(icon);
      auto* label = MakeRect(root(), {x, y - 50}, {140, 40})->gameObject()->AddComponent<engine::ui::Text>();
      label->SetText("SHOP");
      label->fontSize = 30;
    }
  Step();
  engine::ui::UiBatcher b;
  b.Build(ui().BuildDrawList());
  ASSERT_EQ(b.batches().size(), 3u);  // panels, icons, labels
  EXPECT_EQ(b.batches()[0].indexCount, 8u * 6u);
  EXPECT_EQ(b.batches()[1].texture, icon.get());
  EXPECT_EQ(b.batches()[1].indexCount, 8u * 6u);
  EXPECT_EQ(b.batches()[2].material, engine::ui::UiMaterial::FontSdf);

  // A banner across the middle row touches both columns' labels: it comes after them, and the
  // panel after it cannot join the panels drawn before the banner.
  MakeImage(root(), {0, 300 - 170 - 50}, {900, 30})->sprite = engine::ui::Sprite::Create(icon);
  MakeImage(root(), {0, 300 - 170 - 50}, {100, 100});
  Step();
  b.Build(ui().BuildDrawList());
  ASSERT_EQ(b.batches().size(), 5u);
  EXPECT_EQ(b.batches()[3].texture, icon.get());
  EXPECT_EQ(b.batches()[3].indexCount, 6u);
  EXPECT_EQ(b.batches()[4].indexCount, 6u);
}

}  // namespace
}  // namespace hdtest
