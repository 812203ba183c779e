// LookAtEnemy turns toward an enemy inside its view cone; AnimatorIK pins the hands.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/AnimatorIK.h"
#include "actors/LookAtEnemy.h"
#include "platform/engine/World.h"

using game::AnimatorIK;
using game::LookAtEnemy;

namespace {

// Places a turner and an enemy at a chosen angle, steps the world, then reads the turner's yaw and
// the log to tell which way the update went. Separate tests give an animator hand targets and read
// its goals back. The fixture's look pointer is null until build has run, so each test calls build
// first, and yaw depends on that.
class LookAtEnemyTest : public ::testing::Test {
 protected:
  // A turner at the origin facing +z, its view cone starting at itself; an enemy 10 units away
  // `degrees` off the view direction.
  void build(float degrees) {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("Turret");
    look = &go.AddComponent<LookAtEnemy>();
    look->fovStartPoint = &go;
    auto& e = w.CreateGameObject("Enemy");
    // Sine goes to x and cosine to z, so 0 degrees lies on +z and 30 degrees gives about (5, 0,
    // 8.66).
    float r = degrees * engine::Mathf::Deg2Rad;
    e.transform().SetPosition({10 * std::sin(r), 0, 10 * std::cos(r)});
    look->enemy = &e;
  }
  float yaw() const { return look->transform().eulerAngles().y; }
  int lines(const char* text) {
    int n = 0;
    // The comparison adds 1 for an exact match and 0 otherwise.
    for (auto& l : w.log().lines()) n += l.text == text;
    return n;
  }

  engine::World w;
  LookAtEnemy* look = nullptr;
};

TEST_F(LookAtEnemyTest, EnemyInsideTheConeIsTurnedToAtLookSpeed) {
  build(30);
  w.Step();
  // 200 degrees per second: 3.33 degrees in a 1/60 s frame.
  EXPECT_NEAR(yaw(), 200.0f / 60.0f, 0.05f);
  EXPECT_EQ(lines("Rotate the current transform"), 1);
  // Half a second at 200 degrees per second could cover 100 degrees, so a yaw of 30 means the turn
  // stops at the enemy and does not overshoot.
  w.StepSeconds(0.5);
  EXPECT_NEAR(yaw(), 30, 0.1f);
  EXPECT_LT(engine::Quaternion::Angle(look->lookAt, look->targetRotation), 0.1f);
}

// An angle off the view direction with the two results it should give: whether the turner moves,
// and whether "Return........" is logged.
struct ConeCase {
  float degrees;
  bool turns;
  bool returnLine;
};

class ConeTest : public LookAtEnemyTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeTest, OutsideTheConeNothingTurns) {
  const ConeCase c = GetParam();
  build(c.degrees);
  w.StepFrames(5);
  // Five frames of turning come to about 16.7 degrees, so a threshold of 1 separates turning from
  // standing still.
  EXPECT_EQ(yaw() > 1, c.turns) << c.degrees;
  EXPECT_EQ(lines("Return........") > 0, c.returnLine) << c.degrees;
}

// Three outcomes are covered: 40 turns, 60 and 89 only log the line, and 120 does neither.
INSTANTIATE_TEST_SUITE_P(Angles, ConeTest,
                         ::testing::Values(ConeCase{40, true, false}, ConeCase{60, false, true},
                                           ConeCase{89, false, true}, ConeCase{120, false, false}));

TEST_F(LookAtEnemyTest, FieldOfViewTestsUseTheLookersPoseStrictly) {
  build(60);
  auto& eye = w.CreateGameObject("Eye");
  eye.transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(look->EnemyInFieldOfView(&eye));  // 15 degrees off the eye's forward
  // Seen from the turner itself the enemy is 60 degrees off, which this check refuses and the next
  // one accepts with its default limit.
  EXPECT_FALSE(look->EnemyInFieldOfView(&look->gameObject()));
  EXPECT_TRUE(look->EnemyInFieldOfViewNoResetPoint(&look->gameObject()));
  // With the limit at 10, even the 15 degrees seen from the eye are too many.
  look->maxAngleReset = 10;
  EXPECT_FALSE(look->EnemyInFieldOfViewNoResetPoint(&eye));
  look->enemy = nullptr;
  EXPECT_FALSE(look->EnemyInFieldOfView(&eye));
  // At 60 degrees a step with an enemy set would log the line, so the count of 0 comes from the
  // missing enemy.
  w.StepFrames(2);  // no enemy: nothing happens
  EXPECT_EQ(lines("Return........"), 0);
}

TEST(AnimatorIKTest, HandsFollowTheirTargetsEveryPassAndAllGoalsGetFullWeight) {
  engine::World w;
  auto& model = w.CreateGameObject("Model");
  auto& left = w.CreateGameObject("LeftTarget");
  auto& right = w.CreateGameObject("RightTarget");
  left.transform().SetPosition({-0.3f, 1.2f, 0.4f});
  right.transform().SetPosition({0.3f, 1.1f, 0.5f});
  right.transform().SetRotation(engine::Quaternion::Euler(10, 20, 0));
  AnimatorIK* ik = nullptr;
  engine::Animator* anim = nullptr;
  {
    engine::World::BuildScope scope(w);
    anim = &model.AddComponent<engine::Animator>();
    ik = &model.AddComponent<AnimatorIK>();
    ik->leftHandPos = &left.transform();
    ik->rightHandPos = &right.transform();
  }
  // A foot goal the animation itself set stays where it was: only its weight changes.
  const engine::Vector3 footHold{0.1f, 0, 0.2f};
  // Set before any pass, so a pass that wrote a position to the feet would show up as a changed
  // value.
  anim->SetIKPosition(engine::AvatarIKGoal::LeftFoot, footHold);
  w.StepFrames(2);
  EXPECT_EQ(ik->animator.get(), anim);
  EXPECT_TRUE(anim->ikPass);
  // Stops the test here if no pass ran, since the goal checks below would then say nothing about
  // the component.
  ASSERT_GT(ik->ikPasses, 0);
  using G = engine::AvatarIKGoal;
  for (G g : {G::LeftHand, G::RightHand, G::LeftFoot, G::RightFoot}) {
    EXPECT_EQ(anim->GetIKGoal(g).positionWeight, 1) << int(g);
    EXPECT_EQ(anim->GetIKGoal(g).rotationWeight, 1) << int(g);
  }
  EXPECT_EQ(anim->GetIKPosition(G::LeftHand), left.transform().position());
  EXPECT_EQ(anim->GetIKGoal(G::LeftHand).rotation, left.transform().rotation());
  EXPECT_EQ(anim->GetIKPosition(G::RightHand), right.transform().position());
  EXPECT_EQ(anim->GetIKGoal(G::RightHand).rotation, right.transform().rotation());
  EXPECT_EQ(anim->GetIKPosition(G::LeftFoot), footHold) << "the feet get no target";
  EXPECT_EQ(anim->GetIKPosition(G::RightFoot), engine::Vector3{}) << "the feet get no target";

  // Moving the target after the first passes shows that its position is read again in each pass
  // and not kept from the start.
  left.transform().SetPosition({-0.5f, 1.0f, 0.2f});
  w.Step();
  EXPECT_EQ(anim->GetIKPosition(G::LeftHand), left.transform().position());
}

TEST(AnimatorIKTest, WithoutAnAnimatorOnItsObjectNothingIsPinned) {
  engine::World w;
  auto& model = w.CreateGameObject("Model");
  auto& target = w.CreateGameObject("Target");
  AnimatorIK* ik = nullptr;
  {
    engine::World::BuildScope scope(w);
    ik = &model.AddComponent<AnimatorIK>();
    ik->leftHandPos = &target.transform();
    ik->rightHandPos = &target.transform();
  }
  w.StepFrames(2);
  EXPECT_FALSE(ik->animator);
  // Called by hand, so the method itself has to cope with the missing animator; the pass counter
  // staying at 0 shows it left before doing work.
  ik->OnAnimatorIK(0);
  EXPECT_EQ(ik->ikPasses, 0);
}

}  // namespace
