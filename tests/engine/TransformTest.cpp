/*
 * Checks the transform hierarchy and the maths under it against answers worked out the plain way.
 * World matrices and rotations are compared with products taken up the parent chain, and child
 * lists with a vector edited in parallel. Where the engine caches or takes a shortcut, the
 * comparison is exact, since a result that is merely close could hide a stale cache. Many tests
 * apply a run of changes to the same objects, so each change starts from what the one before left.
 * Short tests of random numbers, input and log capture close the set.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Transforms = hdtest::EngineFixture;

// Compares each component with an absolute tolerance. The default suits coordinates of a few
// units; results that pass through angles are given a wider one.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, WorldPoseComposesThroughTheHierarchy) {
  auto* p = world->CreateGameObject("p")->transform();
  p->SetPosition({1, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  auto* c = world->CreateGameObject("c", p)->transform();
  c->SetLocalPosition({0, 0, 1});
  // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
  ExpectNear(c->position(), {3, 0, 0});
  // The parent's scale of 2 must not reach the direction, which stays of unit length.
  ExpectNear(c->forward(), {1, 0, 0});
  // The inverse undoes move, turn and scale together: (3, 0, 0) less (1, 0, 0) is (2, 0, 0),
  // turned back (0, 0, 2), halved (0, 0, 1).
  ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
  ExpectNear(p->TransformPoint({0, 0, 1}), {3, 0, 0});
}

// TRS skips the work a plain pose needs none of; every bit must be what the full product gives,
// negative zeros (which the shortcut must not take for the identity) included.
TEST(TrsMatrix, EqualsTheFullCastAndScaleBitForBit) {
  struct Case {
    const char* name;
    // Written w first, so {1, 0, 0, 0} is the identity.
    Quaternion r;
    Vector3 s;
  };
  const Case cases[] = {
      {"identity, unit scale", {1, 0, 0, 0}, {1, 1, 1}},
      {"identity, scaled", {1, 0, 0, 0}, {2, 0.5f, 3}},
      {"identity, mirrored", {1, 0, 0, 0}, {-1, 1, -2}},
      {"negative zeros", {1, -0.0f, 0, -0.0f}, {1, 1, 1}},
      {"negative zeros, mirrored", {1, 0, -0.0f, 0}, {-1, -1, 1}},
      {"turned", glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f)), {1, 1, 1}},
      {"turned and scaled", glm::normalize(Quaternion(0.5f, 0.5f, 0.5f, -0.5f)), {0.25f, 4, -1}},
  };
  // The negative zero must keep its sign on its way into the last column.
  const Vector3 t(1.5f, -0.0f, 7);
  for (const Case& c : cases) {
    // The reference: glm matrices are indexed by column, so scaling the first three columns gives
    // rotation times scale, and the fourth takes the translation.
    Matrix4 full = glm::mat4_cast(c.r);
    full[0] *= c.s.x;
    full[1] *= c.s.y;
    full[2] *= c.s.z;
    full[3] = Vector4(t, 1.0f);
    const Matrix4 got = math::TRS(t, c.r, c.s);
    // Compared as bytes because == takes 0.0 and -0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&got, &full, sizeof(Matrix4)), 0) << c.name;
  }
}

// The point product without its fourth row sums as glm's full product does.
TEST(MulPoint, EqualsTheFullProductBitForBit) {
  // Mixes large and tiny terms on purpose. Float addition depends on its order, so summing the
  // products in another order could change the low bits.
  const Matrix4 turned = math::TRS({1e5f, -3e-4f, 7.25f}, glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f)), {3, 0.5f, -2});
  Matrix4 negZero(1.0f);
  // Adding +0.0 to -0.0 gives +0.0, so a term left out or added would show in the sign of a zero.
  negZero[3] = Vector4(-0.0f, -0.0f, 0.0f, 1.0f);
  const struct {
    const char* name;
    Matrix4 m;
    Vector3 p;
  } cases[] = {
      {"identity", Matrix4(1.0f), {1.5f, -2, 3}},
      {"negative zeros", negZero, {-0.0f, 0.0f, -0.0f}},
      {"turned, large and small", turned, {1e-3f, 4e4f, -0.7f}},
      {"turned, far point", turned, {-1e6f, 0.1f, 123.456f}},
  };
  for (const auto& c : cases) {
    const Vector3 got = math::MulPoint(c.m, c.p);
    const Vector3 full(c.m * Vector4(c.p, 1.0f));
    EXPECT_EQ(std::memcmp(&got, &full, sizeof full), 0) << c.name;
  }
}

// A move that only translates redoes just the matrix's last column. After every change below
// (read or not in between), each cached matrix must equal the product of TRS up the chain.
TEST_F(Transforms, TranslationOnlyMovesGiveTheFullMatrixBitForBit) {
  auto* root = world->CreateGameObject("root")->transform();
  auto* mid = world->CreateGameObject("mid", root)->transform();
  auto* leaf = world->CreateGameObject("leaf", mid)->transform();
  auto* other = world->CreateGameObject("other")->transform();
  root->SetLocalEulerAngles({10, 35, -20});
  root->SetLocalScale({1.5f, 0.7f, 2.0f});
  mid->SetLocalPosition({0.3f, -1.1f, 2.7f});
  mid->SetLocalEulerAngles({-40, 5, 12});
  leaf->SetLocalPosition({1.3f, 0.1f, -0.9f});
  // Recomputes the world matrix from the local values up to the root, using no cached matrix. It
  // multiplies the parent's full matrix by the local one; float products grouped differently could
  // differ in the last bits. It is a std::function so that the lambda can call itself.
  std::function<Matrix4(const Transform*)> full = [&](const Transform* t) {
    Matrix4 local = math::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? full(t->parent()) * local : local;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool readFirst;  // the matrices are fresh before it (else stale ones stack up)
  };
  // Applied in this order to the same four objects, so an entry depends on those before it. Moving
  // one changes what the later ones exercise.
  const Change changes[] = {
      {"leaf moves",
       [&] {
         leaf->SetLocalPosition({0.7f, 2.3f, -5.1f});
       },
       true},
      {"root moves",
       [&] {
         root->SetLocalPosition({3.1f, 0.2f, -7.7f});
       },
       true},
      {"mid turns, then leaf moves",
       [&] {
         // Nothing reads a matrix between the two calls. The leaf's is already stale from the turn
         // when the leaf moves, so redoing its last column alone would keep the old axes.
         mid->SetLocalEulerAngles({20, 80, 1});
         leaf->SetLocalPosition({-1, 1, 0.5f});
       },
       true},
      {"root turns and scales, unread",
       [&] {
         root->SetLocalEulerAngles({0, -60, 33});
         root->SetLocalScale({0.2f, 3, 1});
       },
       false},
      {"leaf moves after the unread turn",
       [&] {
         leaf->SetLocalPosition({4.4f, -0.3f, 9.9f});
       },
       true},
      {"mid moves, then leaf moves",
       [&] {
         // Both are pure moves, yet the leaf's last column must be built from mid's new matrix,
         // not the one cached before.
         mid->SetLocalPosition({-2, 0.5f, 1});
         leaf->SetLocalPosition({0.1f, 0.2f, 0.3f});
       },
       true},
      {"leaf scales",
       [&] {
         leaf->SetLocalScale({2, 2, 2});
       },
       true},
      {"leaf moves after its scale",
       [&] {
         // The shortcut keeps the first three columns, so they must already hold the scale set by
         // the entry before.
         leaf->SetLocalPosition({-3.3f, 1.7f, 0.05f});
       },
       true},
      {"leaf goes to another parent", [&] { leaf->SetParent(other, false); }, true},
      {"leaf moves under it",
       [&] {
         // The columns kept here must come from the new parent, not from the old chain of root and
         // mid.
         leaf->SetLocalPosition({8, -8, 0.125f});
       },
       true},
      {"leaf comes back, world pose kept",
       [&] {
         // Keeping the world pose gives the leaf new local values. The reference reads those back
         // through the getters, so they need not be known here.
         leaf->SetParent(mid);
         leaf->SetLocalPosition({0.6f, 0.6f, 0.6f});
       },
       true},
      {"root moves, leaf moves",
       [&] {
         root->SetLocalPosition({0, 0, 0});
         leaf->SetLocalPosition({1, 2, 3});
       },
       true},
  };
  const Transform* all[] = {root, mid, leaf, other};
  for (const Change& c : changes) {
    if (c.readFirst)
      for (const Transform* t : all) (void)t->localToWorldMatrix();
    c.apply();
    // All four are checked after each change, so an object that should not have moved is covered
    // too.
    for (const Transform* t : all) {
      const Matrix4 want = full(t);
      // Taking the address works because the getter returns a reference, so the bytes compared are
      // those of the matrix it refers to.
      EXPECT_EQ(std::memcmp(&t->localToWorldMatrix(), &want, sizeof(Matrix4)), 0) << c.name << ": " << t->gameObject()->name();
    }
  }
}

// The world rotation and the inverse matrix are cached beside the world matrix: whatever was
// read before (the rotation alone, the matrix alone, or both), a move above must reach them.
TEST_F(Transforms, CachedRotationAndInverseFollowEveryMoveAbove) {
  auto* g = world->CreateGameObject("g")->transform();
  auto* p = world->CreateGameObject("p", g)->transform();
  auto* c = world->CreateGameObject("c", p)->transform();
  auto* other = world->CreateGameObject("other")->transform();
  other->SetLocalRotation(math::Euler(0, 0, 40));
  other->SetLocalPosition({0, 5, 0});
  p->SetLocalPosition({0, 1, 0});
  p->SetLocalRotation(math::Euler(10, 0, 0));
  c->SetLocalPosition({0.5f, 0, 0});
  c->SetLocalRotation(math::Euler(0, 0, 30));
  auto expectCurrent = [&](const char* when) {
    // The same products, in the same order, as an uncached walk up: bit for bit.
    std::vector<Transform*> chain;
    // Inserting at the front turns the walk from child to root into a list that starts at the
    // root.
    for (Transform* t = c; t; t = t->parent()) chain.insert(chain.begin(), t);
    // Starts from the root's own rotation rather than an identity, which would add a product that
    // could change a bit.
    Quaternion r = chain[0]->localRotation();
    for (size_t i = 1; i < chain.size(); ++i) r = r * chain[i]->localRotation();
    EXPECT_EQ(c->rotation(), r) << when;
    EXPECT_EQ(c->worldToLocalMatrix(), glm::inverse(c->localToWorldMatrix())) << when;
  };
  // Inside this test the name hides the fixture's Step; no frame is run here, so the caches must
  // be right without one.
  struct Step {
    const char* name;
    bool readRotation, readMatrix;
    std::function<void()> move;
  };
  // The moves build on each other: once the parent has gone under the other object, turning g
  // would no longer reach c.
  const Step steps[] = {
      {"the grandparent turns after only the rotation was read", true, false, [&] { g->SetLocalRotation(math::Euler(0, 45, 0)); }},
      {"the grandparent turns after only the matrix was read", false, true, [&] { g->SetLocalRotation(math::Euler(0, -20, 0)); }},
      {"the parent turns after both were read", true, true, [&] { p->SetLocalRotation(math::Euler(0, 0, 70)); }},
      {"the grandparent moves and scales", true, true,
       [&] {
         g->SetLocalPosition({3, 0, 1});
         g->SetLocalScale({2, 1, 2});
       }},
      {"the parent goes under another", true, false, [&] { p->SetParent(other, false); }},
      {"the new grandparent turns", false, true, [&] { other->SetLocalRotation(math::Euler(90, 0, 0)); }},
      {"the world rotation is set directly", true, true, [&] { c->SetRotation(math::Euler(5, 6, 7)); }},
  };
  for (const Step& s : steps) {
    if (s.readRotation) (void)c->rotation();
    if (s.readMatrix) (void)c->worldToLocalMatrix();
    s.move();
    expectCurrent(s.name);
  }
}

// A child that leaves (the first, one in the middle, the last) leaves the others in their order.
TEST_F(Transforms, AChildLeavingKeepsItsSiblingsInOrder) {
  // Five children, so 0, 2 and 4 are the first, the middle and the last.
  for (int leaving : {0, 2, 4}) {
    auto* p = world->CreateGameObject("p")->transform();
    auto* elsewhere = world->CreateGameObject("elsewhere")->transform();
    std::vector<Transform*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(world->CreateGameObject(std::to_string(i), p)->transform());
    kids[static_cast<size_t>(leaving)]->SetParent(elsewhere);
    std::vector<Transform*> expected = kids;
    expected.erase(expected.begin() + leaving);
    EXPECT_EQ(p->children(), expected) << "child " << leaving << " left";
    EXPECT_EQ(elsewhere->children(), std::vector<Transform*>{kids[static_cast<size_t>(leaving)]});
  }
}

// A parent children leave from anywhere (a bullet container, a pool's storage) keeps them in
// order whichever way they leave: as they came, last first, from the middle, at random, with
// sibling moves and destroys in between. Each step is checked against a plain list.
TEST_F(Transforms, ChildrenLeavingInAnyPatternKeepTheirOrder) {
  enum class Leave { First, Last, Middle, Random, RandomWithMoves };
  const struct {
    const char* name;
    Leave leave;
  } cases[] = {{"first in, first out", Leave::First},
               {"last in, first out", Leave::Last},
               {"from the middle", Leave::Middle},
               {"at random", Leave::Random},
               {"at random, with sibling moves and destroys", Leave::RandomWithMoves}};
  for (const auto& c : cases) {
    auto* p = world->CreateGameObject("p")->transform();
    auto* away = world->CreateGameObject("away")->transform();
    std::vector<Transform*> expected;
    // A fixed seed, so a failure comes back in the same round.
    Random rng(7);
    int made = 0;
    // Attaches a child and mirrors it in the plain list. A new child must land at the end, as
    // push_back puts it. The pose is of no interest here, so it is not kept.
    auto add = [&](Transform* t) {
      t->SetParent(p, false);
      expected.push_back(t);
    };
    for (; made < 40; ++made) add(world->CreateGameObject(std::to_string(made))->transform());
    // Six rounds remove six children and add five, two returning and three new, so without moves
    // and destroys the 40 run out after 240 rounds. The list is thus also checked as it shrinks to
    // nothing.
    for (int round = 0; round < 300 && !expected.empty(); ++round) {
      size_t at = 0;
      switch (c.leave) {
        case Leave::First: at = 0; break;
        case Leave::Last: at = expected.size() - 1; break;
        case Leave::Middle: at = expected.size() / 2; break;
        case Leave::Random:
        case Leave::RandomWithMoves: at = static_cast<size_t>(rng.Range(0, static_cast<int>(expected.size()))); break;
      }
      Transform* t = expected[at];
      if (c.leave == Leave::RandomWithMoves && round % 7 == 3) {
        // The upper bound is excluded, so the target is an index that exists.
        const int to = rng.Range(0, static_cast<int>(expected.size()));
        t->SetSiblingIndex(to);
        // Taken out first, then put in, so the target is the index in the finished list. With five
        // children, moving index 1 to 4 leaves four and inserts at the end.
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        expected.insert(expected.begin() + std::min(to, static_cast<int>(expected.size())), t);
      } else if (c.leave == Leave::RandomWithMoves && round % 11 == 5) {
        // The immediate form is needed: the list is compared in this same round and no frame is
        // stepped.
        world->DestroyImmediate(t->gameObject());
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        t->SetParent(away, false);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        // Some come back at once (a bullet fired again), most stay away for a while.
        if (round % 3 == 0) add(t);
      }
      if (round % 2 == 0) add(world->CreateGameObject(std::to_string(made++))->transform());
      // Stops at the first mismatch, since later rounds pick their child from the expected list.
      ASSERT_EQ(p->children(), expected) << c.name << ", round " << round;
      // The index a child reports is checked apart from the parent's list, because the two must
      // agree after each change.
      for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i]->GetSiblingIndex(), static_cast<int>(i)) << c.name << ", round " << round;
    }
  }
}

TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
  auto* p = world->CreateGameObject("p")->transform();
  p->SetPosition({5, 0, 0});
  auto* a = world->CreateGameObject("a")->transform();
  a->SetPosition({1, 2, 3});
  // Keeping the world pose makes the local position the difference: 1 - 5 is -4 on x.
  a->SetParent(p, true);
  ExpectNear(a->position(), {1, 2, 3});
  ExpectNear(a->localPosition(), {-4, 2, 3});
  auto* b = world->CreateGameObject("b")->transform();
  b->SetPosition({1, 2, 3});
  // Here the local values stay and the world position shifts by the parent: 1 + 5 is 6 on x.
  b->SetParent(p, false);
  ExpectNear(b->localPosition(), {1, 2, 3});
  ExpectNear(b->position(), {6, 2, 3});
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {89, 10, 0}, {0, 0, 180}};
  for (const Vector3& e : cases) {
    Quaternion q = math::Euler(e);
    Vector3 back = math::EulerAngles(q);
    // Compares rotations, not angles, because different triples can describe the same turn, above
    // all near 90 degrees about x.
    EXPECT_LT(math::Angle(q, math::Euler(back)), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(math::EulerAngles(math::Euler({10, 20, 30})), {10, 20, 30}, 1e-3f);
  // Z first, then X, then Y.
  Quaternion q = math::Euler({90, 90, 0});
  // X takes +z to -y, and Y then leaves that axis alone. With Y first, +z would go to +x and stay
  // there, so the result tells the orders apart.
  ExpectNear(q * Vector3(0, 0, 1), {0, -1, 0});
}

TEST_F(Transforms, SiblingOrderAndLookAt) {
  auto* p = world->CreateGameObject("p")->transform();
  auto* a = world->CreateGameObject("a", p)->transform();
  auto* b = world->CreateGameObject("b", p)->transform();
  EXPECT_EQ(a->GetSiblingIndex(), 0);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(p->GetChild(1), a);
  EXPECT_EQ(p->Find("a"), a);
  auto* deep = world->CreateGameObject("deep", a)->transform();
  // A slash steps down one level, so the search finds a grandchild by its path.
  EXPECT_EQ(p->Find("a/deep"), deep);
  // The new parent would be p's own grandchild, so p must stay a root.
  p->SetParent(deep);  // a cycle is refused
  EXPECT_EQ(p->parent(), nullptr);

  a->SetPosition({0, 0, 0});
  a->LookAt({0, 0, -5});
  ExpectNear(a->forward(), {0, 0, -1});
}

TEST(RandomTest, RangesFollowTheEngineConventions) {
  Random r(7), same(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the maximum of an integer range is excluded";
    // With 2000 draws from three values, zero is all but certain to turn up, which shows that the
    // minimum is included.
    sawMin |= v == 0;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty integer range gives back its minimum.
  EXPECT_EQ(r.Range(5, 5), 5);
  // Equal seeds must give equal sequences; tests that seed their own generator rely on it.
  Random a(99), b(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(InputTest, AScriptedTapSpansTwoFramesWithPhases) {
  Input in;
  // Press and release both arrive before a frame begins. The release is held for the next frame,
  // so the press is seen for a whole one.
  in.SetPointer({10, 20}, true);
  in.SetPointer({10, 20}, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown());
  // Fatal on failure, because the next line reads touch 0.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp());
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  // An ended touch is reported for one frame and then dropped.
  EXPECT_EQ(in.touchCount(), 0);

  in.SetPointer({0, 0}, true);
  in.BeginFrame();
  in.SetPointer({5, 0}, true);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(5, 0));
  // No new position was fed, so the touch is held but still, and the button stays down.
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(in.GetMouseButton());

  in.SetKey(KeyCode::Space, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
}

TEST(LogTest, CaptureSeesMessagesEvenWhenPrintingIsOff) {
  Log::Capture cap;
  // Turned off after the capture starts: the message must still reach the capture.
  Log::SetEnabled(false);
  Log::Warning("The FSM already contains: 2");
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "already contains: 2"));
  // The level is part of the match, so a warning's text is not found among the errors.
  EXPECT_FALSE(cap.Contains(LogLevel::Error, "already"));
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1u);
}

}  // namespace
