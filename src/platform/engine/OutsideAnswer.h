#pragma once
// An answer that comes from outside the process (a network reply) on another thread. A headless
// run waits for every pending one at the start of the next frame (World::holdClockForOutsideAnswers),
// so the frame in which the game sees it is the same whatever the answer's timing, and a seed
// replays exactly. The wait is bounded by the answer's own deadline.
namespace engine {

class OutsideAnswer {
 public:
  virtual ~OutsideAnswer() = default;
  // Blocks until the answer is in or its deadline has passed. Called on the frame thread.
  virtual void waitUntilAnswered() = 0;
};

}  // namespace engine
