// Gate colours and labels as Init sets them on the real prefabs, and the power change of time
// gates.
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/DoorStyle.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/OneDoorManager.h"
#include "map/MapFixture.h"

namespace {

using engine::Color;

// Checks how gates look and what time gates do to power. The look tests spawn real prefabs, set a
// gate's kind, sign and number, call Init and at once read back the label texts and the start
// colours of its particles. The rows of kLooks drive a single gate and the first gate of a pair
// side by side, while fire-rate gates have a test of their own because the two prefabs differ
// there. The last test needs no world: it calls DoorStyle::TimeChange directly with a current
// power and compares the returned difference and sound.
constexpr char16_t kTimes = u'\u00D7';
constexpr char16_t kDivide = u'\u00F7';

// One input row with its expected look. Dust and text colours are shared by the single and the
// paired gate; the glow has two fields because a good gate's glow has alpha 0.4 when single and
// 0.25 when paired.
struct LookCase {
  TypeDoor type;
  char16_t sign;
  int number;
  const char* num;
  const char* kind;
  Color glowSingle, glowDouble, dust, text;
};

// ExpectColor tolerates only 1e-6 per channel, so these values keep their full precision: rounding
// 0.6686821 to 0.67 would already be off by about 0.0013.
const Color kGoodMonsterText{0, 0.6686821f, 1, 1};
const Color kGoodTimeText{0.07f, 0.75f, 0, 1};
const Color kBadText{0.9622642f, 0, 0.03763066f, 1};
const Color kBadGlow{1, 0, 0, 0.4f};
const Color kBadDust{0.82f, 0.2f, 0, 0.4f};

// The rows cover both signs that count as good, plus minus, divide and an unknown sign. The '?'
// row fixes the fallback: an unrecognised sign is still printed in the label, but the gate is
// coloured as a bad one.
const LookCase kLooks[] = {
    {TypeDoor::MONSTER, u'+', 5, "+5", "MONSTER", {0, 1, 1, 0.4f}, {0, 1, 1, 0.25f}, {0, 1, 1, 0.4f}, kGoodMonsterText},
    {TypeDoor::MONSTER, kTimes, 2, "\u00D72", "MONSTER", {0, 1, 1, 0.4f}, {0, 1, 1, 0.25f}, {0, 1, 1, 0.4f}, kGoodMonsterText},
    {TypeDoor::SECONDS, u'+', 3600, "+3600", "SECONDS", {0, 1, 0, 0.4f}, {0, 1, 0, 0.25f}, {0.3f, 1, 0, 0.4f}, kGoodTimeText},
    {TypeDoor::MINUTES, kTimes, 3, "\u00D73", "MINUTES", {0, 1, 0, 0.4f}, {0, 1, 0, 0.25f}, {0.3f, 1, 0, 0.4f}, kGoodTimeText},
    {TypeDoor::HOURS, u'+', 1, "+1", "HOURS", {0, 1, 0, 0.4f}, {0, 1, 0, 0.25f}, {0.3f, 1, 0, 0.4f}, kGoodTimeText},
    // Bad gates look alike whatever the kind, single or paired.
    {TypeDoor::MONSTER, u'-', 10, "-10", "MONSTER", kBadGlow, kBadGlow, kBadDust, kBadText},
    {TypeDoor::HOURS, kDivide, 2, "\u00F72", "HOURS", kBadGlow, kBadGlow, kBadDust, kBadText},
    {TypeDoor::SECONDS, u'?', 7, "?7", "SECONDS", kBadGlow, kBadGlow, kBadDust, kBadText},
};

// Compares channel by channel, alpha included, so a failure shows which channel is off; the text
// in `what` tells the glow, dust and label checks apart.
void ExpectColor(const Color& want, const Color& got, const std::string& what) {
  EXPECT_NEAR(want.r, got.r, 1e-6f) << what;
  EXPECT_NEAR(want.g, got.g, 1e-6f) << what;
  EXPECT_NEAR(want.b, got.b, 1e-6f) << what;
  EXPECT_NEAR(want.a, got.a, 1e-6f) << what;
}

class GateLookTest : public hdtest::MapFixture {};

TEST_F(GateLookTest, SingleAndPairedGatesShowTheTableColoursAndTexts) {
  for (const LookCase& c : kLooks) {
    SCOPED_TRACE(c.num);
    engine::GameObject* one = Spawn("Map/OneDoor");
    auto* single = one->GetComponent<OneDoorManager>();
    single->type = c.type;
    single->b = c.sign;
    single->a = c.number;
    // Init comes after the fields are set, since the texts and colours checked below are derived
    // from them. No frame is stepped in between, so the look has to be complete when Init returns.
    single->Init();
    EXPECT_EQ(single->textNum->text(), c.num);
    EXPECT_EQ(single->textType->text(), c.kind);
    ExpectColor(c.glowSingle, single->psGlow->startColor, "single glow");
    ExpectColor(c.dust, single->psDust->startColor, "single dust");
    ExpectColor(c.text, single->textNum->color, "single number");
    ExpectColor(c.text, single->textType->color, "single kind");

    engine::GameObject* pair = Spawn("Map/DoubleDoor");
    std::vector<DoubleDoorManager*> doors;
    pair->GetComponentsInChildren(doors, true);
    // Stops the test here if the prefab does not hold exactly two gates, before doors[0] is used.
    ASSERT_EQ(doors.size(), 2u);
    DoubleDoorManager* d = doors[0];
    d->type = c.type;
    d->b = c.sign;
    d->a = c.number;
    d->Init();
    EXPECT_EQ(d->textNum->text(), c.num);
    EXPECT_EQ(d->textType->text(), c.kind);
    ExpectColor(c.glowDouble, d->psGlow->startColor, "double glow");
    ExpectColor(c.dust, d->psDust->startColor, "double dust");
    ExpectColor(c.text, d->textNum->color, "double number");
  }
}

TEST_F(GateLookTest, SingleFireRateGateAlwaysReadsFireRateTimesTwo) {
  // Three very different inputs, a minus, a division by zero and a large plus, must all give the
  // same label and yellow look, which shows that a single fire-rate gate disregards its sign and
  // number.
  for (auto [sign, number] : {std::pair{u'-', 7}, std::pair{kDivide, 0}, std::pair{u'+', 3600}}) {
    auto* gate = Spawn("Map/OneDoor")->GetComponent<OneDoorManager>();
    gate->type = TypeDoor::FIRE_RATE;
    gate->b = sign;
    gate->a = number;
    gate->Init();
    EXPECT_EQ(gate->textType->text(), "FIRE RATE");
    EXPECT_EQ(gate->textNum->text(), "\u00D72");
    ExpectColor({1, 0.92f, 0.016f, 0.4f}, gate->psGlow->startColor, "glow");
    ExpectColor({1, 0.92f, 0.016f, 0.4f}, gate->psDust->startColor, "dust");
    ExpectColor({0.8862745f, 0.7f, 0.012f, 1}, gate->textType->color, "kind");
  }
  // A paired fire-rate gate has no special case: its own sign and number, the kind's name and
  // the colours of a good time gate.
  std::vector<DoubleDoorManager*> doors;
  Spawn("Map/DoubleDoor")->GetComponentsInChildren(doors, true);
  doors[0]->type = TypeDoor::FIRE_RATE;
  doors[0]->b = u'+';
  doors[0]->a = 3;
  doors[0]->Init();
  // The underscore matters: the paired gate prints the kind's plain name, while the single gate
  // above prints "FIRE RATE" with a space.
  EXPECT_EQ(doors[0]->textType->text(), "FIRE_RATE");
  EXPECT_EQ(doors[0]->textNum->text(), "+3");
  ExpectColor({0, 1, 0, 0.25f}, doors[0]->psGlow->startColor, "paired glow");
}

// `change` is the difference to add to powerNow, not the resulting power: ×2 on a power of 25 is
// listed as 25, not 50.
struct ChangeCase {
  TypeDoor type;
  char16_t sign;
  int number;
  int powerNow;
  int change;
  DoorStyle::Sound sound;
};

TEST(DoorStyleTest, TimeGatePowerChanges) {
  using S = DoorStyle::Sound;
  // Plus and minus convert to whole hours and drop the rest: +1800 seconds is half an hour and
  // gives 0, -7200 seconds gives -2. Division truncates the new power first, so 25 ÷ 2 leaves 12
  // and the change is -13; ÷ 0 takes the whole 25. In the last row the product would be
  // 100000000000, so the change is cut to what brings the power exactly to INT32_MAX.
  const ChangeCase cases[] = {
      {TypeDoor::SECONDS, u'+', 3600, 0, 1, S::Up},   {TypeDoor::MINUTES, u'+', 60, 0, 1, S::Up},
      {TypeDoor::HOURS, u'+', 1, 0, 1, S::Up},        {TypeDoor::SECONDS, u'+', 1800, 4, 0, S::Up},
      {TypeDoor::SECONDS, u'-', 7200, 5, -2, S::Down}, {TypeDoor::MINUTES, u'-', 59, 5, 0, S::Down},
      {TypeDoor::HOURS, u'-', 3, 5, -3, S::Down},
      // × and ÷ multiply and divide whatever the kind.
      {TypeDoor::SECONDS, kTimes, 2, 25, 25, S::Up},  {TypeDoor::HOURS, kTimes, 2, 25, 25, S::Up},
      {TypeDoor::MINUTES, kDivide, 2, 25, -13, S::Down}, {TypeDoor::HOURS, kDivide, 2, 25, -13, S::Down},
      {TypeDoor::HOURS, kDivide, 0, 25, -25, S::Down},
      // A huge multiplier stops at the largest power instead of wrapping into the negative.
      {TypeDoor::HOURS, kTimes, 1000000, 100000, INT32_MAX - 100000, S::Up},
  };
  for (const ChangeCase& c : cases) {
    DoorStyle::PowerChange got = DoorStyle::TimeChange(c.type, c.sign, c.number, c.powerNow);
    SCOPED_TRACE(DoorStyle::NumberText(c.sign, c.number) + " " + DoorStyle::KindText(c.type));
    // A change of 0 still counts as applied and keeps its sound, as the +1800 seconds and -59
    // minutes rows show.
    EXPECT_TRUE(got.applies);
    EXPECT_EQ(got.amount, c.change);
    EXPECT_EQ(got.sound, c.sound);
  }
  // An unknown sign has no effect on power at all, although such a gate is still drawn, in the bad
  // colours.
  EXPECT_FALSE(DoorStyle::TimeChange(TypeDoor::HOURS, u'?', 5, 10).applies);
}

}  // namespace
