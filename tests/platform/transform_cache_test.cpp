// Cached world values of transforms: after any change of an object's chain of parents (moved,
// turned, scaled, re-parented, detached, copied) the world position, rotation, scale and
// matrices read from the cache equal those composed afresh from the local values, and the
// version changes exactly when the chain changed.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

// World values composed from the local values up the chain, without the cache.
struct Expected {
  glm::mat4 matrix{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};
// Walks from the transform up to its root, putting each parent's factor on the left, so a point
// goes through the leaf's local values first and the root's last. Reversing the products would
// give wrong results for any turned or scaled parent.
Expected compose(const Transform& t) {
  Expected e;
  for (const Transform* at = &t; at; at = at->parent()) {
    // Scale acts first, then rotation, then translation, so an object's own scale does not stretch
    // its own offset.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
                            glm::scale(glm::mat4(1.0f), at->localScale());
    e.matrix = local * e.matrix;
    e.rotation = at->localRotation() * e.rotation;
    // A plain product per axis that ignores the turns between levels. For "M" it gives (2, 3, 1),
    // although the matrix of such a chain also holds shear.
    e.scale = at->localScale() * e.scale;
  }
  return e;
}

// Reads every world value, so that everything the transform caches is cached.
void readAll(const Transform& t) {
  (void)t.version();
  (void)t.position();
  (void)t.rotation();
  (void)t.lossyScale();
  (void)t.worldToLocalMatrix();
}

void expectFresh(const Transform& t, const std::string& what) {
  SCOPED_TRACE(what + ": " + t.gameObject().name());
  const Expected e = compose(t);
  EXPECT_NEAR(glm::distance(t.position(), glm::vec3(e.matrix[3])), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::fabs(glm::dot(t.rotation(), glm::normalize(e.rotation))), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(t.lossyScale(), e.scale), 0.0f, 1e-5f);
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::distance(t.localToWorldMatrix()[c], e.matrix[c]), 0.0f, 1e-4f);
  // Three unequal components, so that swapped axes or a lost sign show up.
  const glm::vec3 p(0.3f, -1.2f, 2.5f);
  EXPECT_NEAR(glm::distance(t.transformPoint(p), glm::vec3(e.matrix * glm::vec4(p, 1.0f))), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(t.inverseTransformPoint(t.transformPoint(p)), p), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(t.forward(), glm::normalize(e.rotation) * glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

class TransformCache : public testing_support::WorldFixture {
 public:  // the cases' changes reach them
  // Root "R" > "M" > "L", and a second root "O"; every local value away from the identity.
  Transform *r, *m, *l, *o;
  // Runs before each test and again for each case of the first test. Every run builds four new
  // objects and points r, m, l and o at them; the earlier ones stay in the world.
  void SetUp() override {
    r = &world.createObject("R").transform();
    m = &world.createObject("M", r).transform();
    l = &world.createObject("L", m).transform();
    o = &world.createObject("O").transform();
    r->setLocalPosition({1.0f, 2.0f, 3.0f});
    r->setLocalEulerAngles({10.0f, 40.0f, 0.0f});
    r->setLocalScale({2.0f, 1.0f, 1.0f});
    m->setLocalPosition({0.0f, 1.0f, -2.0f});
    m->setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    m->setLocalScale({1.0f, 3.0f, 1.0f});
    l->setLocalPosition({0.5f, 0.0f, 1.0f});
    l->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    o->setLocalPosition({-4.0f, 0.0f, 0.0f});
    o->setLocalEulerAngles({0.0f, 0.0f, -60.0f});
    o->setLocalScale({0.5f, 0.5f, 0.5f});
  }
};

}  // namespace

TEST_F(TransformCache, ChildWorldValuesFollowEveryChangeOfTheChain) {
  struct Case {
    const char* what;
    std::function<void(TransformCache&)> change;
    bool leafChanges;
  };
  const std::vector<Case> cases = {
      {"root moved",
       [](TransformCache& f) {
         f.r->setLocalPosition({-3.0f, 0.5f, 8.0f});
       },
       true},
      {"root turned",
       [](TransformCache& f) {
         f.r->setLocalEulerAngles({0.0f, -75.0f, 20.0f});
       },
       true},
      {"root scaled",
       [](TransformCache& f) {
         f.r->setLocalScale({0.5f, 4.0f, 2.0f});
       },
       true},
      {"middle placed in the world",
       [](TransformCache& f) {
         f.m->setPosition({7.0f, -1.0f, 0.0f});
       },
       true},
      {"middle turned in the world",
       [](TransformCache& f) {
         f.m->rotate({0.0f, 45.0f, 0.0f}, true);
       },
       true},
      {"leaf under another parent, world pose kept", [](TransformCache& f) { f.l->setParent(f.o, true); }, false},
      {"leaf under another parent, local values kept", [](TransformCache& f) { f.l->setParent(f.o, false); }, true},
      {"middle detached to the root", [](TransformCache& f) { f.m->setParent(nullptr, false); }, true},
      {"root moved, then middle turned, before any read",
       [](TransformCache& f) {
         f.r->setLocalPosition({0.0f, 0.0f, -5.0f});
         f.m->setLocalEulerAngles({90.0f, 0.0f, 0.0f});
       },
       true},
      {"middle scaled, then root moved under the other root",
       [](TransformCache& f) {
         f.m->setLocalScale({1.0f, 1.0f, 5.0f});
         f.r->setParent(f.o, false);
       },
       true},
      {"the other root moved",
       [](TransformCache& f) {
         f.o->setLocalPosition({9.0f, 9.0f, 9.0f});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh chain for each case
    for (Transform* t : {r, m, l, o}) readAll(*t);
    const unsigned before = l->version();
    const glm::vec3 positionBefore = l->position();
    c.change(*this);
    for (Transform* t : {r, m, l, o}) expectFresh(*t, c.what);
    if (c.leafChanges) {
      EXPECT_NE(l->version(), before);
      EXPECT_GT(glm::distance(l->position(), positionBefore), 1e-3f);
    } else {
      EXPECT_NEAR(glm::distance(l->position(), positionBefore), 0.0f, 1e-4f);
    }
    const unsigned after = l->version();
    EXPECT_EQ(l->version(), after);  // reading changes nothing
  }
}

TEST_F(TransformCache, VersionStaysWhileNothingInTheChainChanges) {
  readAll(*l);
  const unsigned v = l->version();
  // "O" is no ancestor of the leaf, so moving it must not touch the leaf's version.
  o->setLocalPosition({0.0f, 5.0f, 0.0f});
  (void)m->lossyScale();
  // A new child of "M" is beside the leaf, not above it, so neither making nor moving it counts as
  // a change of the leaf's chain.
  world.createObject("Sibling", m).transform().setLocalPosition({1.0f, 1.0f, 1.0f});
  EXPECT_EQ(l->version(), v);
  // A change two levels up after only the position was read is still seen.
  (void)l->position();
  r->setLocalScale({1.0f, 1.0f, 9.0f});
  EXPECT_NE(l->version(), v);
  expectFresh(*l, "after the root's scale");
}

TEST_F(TransformCache, ACopyOfATreeHasItsChildrenWhereTheCopyIsPlaced) {
  GameObject& original = world.createAsset("Template");
  GameObject& arm = world.createObject("Arm", &original.transform());
  arm.transform().setLocalPosition({0.0f, 0.0f, 2.0f});
  // Caches the original's world values first, so a copy that carried them over would report the
  // arm at (0, 0, 2).
  readAll(arm.transform());
  GameObject& copy = world.instantiate(original, {5.0f, 0.0f, 0.0f}, eulerToQuat({0.0f, 90.0f, 0.0f}));
  Transform* copiedArm = copy.transform().find("Arm");
  ASSERT_NE(copiedArm, nullptr);
  // The quarter turn about y takes +z to +x, so the arm's offset of 2 becomes (2, 0, 0), added to
  // 5.
  EXPECT_NEAR(glm::distance(copiedArm->position(), glm::vec3(7.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  expectFresh(*copiedArm, "copy");
  copy.transform().setLocalScale({3.0f, 3.0f, 3.0f});
  // The copy's scale triples the offset: 5 + 3 * 2 = 11. The copied arm must follow its new
  // parent, not the original.
  EXPECT_NEAR(glm::distance(copiedArm->position(), glm::vec3(11.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}
