#pragma once
// The iOS side of the platform bridge; it has no operations.
namespace game {

struct RXIOSBridge {};

}  // namespace game
