#pragma once
// A driver scene for the automated-level components and the small behaviours, which the chapter
// scenes do not carry (their wave director already spawns and places). Layout (the driver's
// addresses):
//   (the kit's test arena: Player with its weapons and look, EnemyRegistry, walls)
//   AutomateLevelManager         AutomateLevelManager: levels of 2, 3 and 4 enemies, damage 1, 2, 3,
//                                a 2 s start delay and 1 s between enemies
//     PlayerPoints/P0..P2        the player's start points (P<i> faces 90 x i degrees)
//     NpcPoints/N0..N2           enemy spawn points
//   LevelSettings                LevelSettings placing Visitor
//     LevelPositions/L0..L2      one start per level
//   Visitor                      the object the placer moves
//   Pool                         ObjectPoolerSimple: 2 copies of Shell, may grow to 3
//   Coin                         ItemRotationScript (speed 90)
//   Fader                        Image (alpha 0: faded out) with DestroyFadeImage
//   Door                         Animator with OnAnimationOnStart "Open"
//   Debris                       DestroyAfterSomeTime (2 s)
//   Casing                       DestryObject (3 s)
// The template Shell carries a DestryObject (4 s): a shell in use is destroyed behind the pool.
namespace engine { class World; }

namespace driver {

class AutomatedLevelTestScene {
 public:
  static void build(engine::World& w);
};

}  // namespace driver
