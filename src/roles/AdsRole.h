#pragma once
// Role: the ads manager (one for the run), as the grants need it: removing ads takes the banner down.
// Reached with game::Partner<Ads>::get(); absent: nothing to take down.
namespace game {

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void destroyBanner() = 0;
};

}  // namespace game
