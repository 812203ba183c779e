#pragma once
// An answer that comes from outside the process (a network reply) on another thread. Its question
// goes out at the start of the next frame, where a headless run then waits for it
// (World::holdClockForOutsideAnswers), so the frame in which the game sees it is the same whatever
// the answer's timing, and a seed replays exactly. The wait is bounded by the answer's own deadline.
namespace engine {

class OutsideAnswer {
 public:
  virtual ~OutsideAnswer() = default;
  // Sends the question if it has not gone out yet: a question asked during a frame goes out at the
  // start of the next one, where a headless run waits for its answer anyway, so a run that ends
  // first (one frame, then quit) never starts it. Called on the frame thread.
  virtual void ask() = 0;
  // Blocks until the answer is in or its deadline has passed. Called on the frame thread.
  virtual void waitUntilAnswered() = 0;
  // Whether waitUntilAnswered() would return at once; never blocks.
  virtual bool settled() const = 0;
};

}  // namespace engine
