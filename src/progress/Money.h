#pragma once
// Money and counter arithmetic. Stored balances and counts are 32-bit: every credit, debit and
// payout sum goes through these, so a result past the limits stops at INT32_MAX (or INT32_MIN)
// instead of wrapping a large balance negative.
#include <cstdint>

namespace game {

// a + b, clamped into the 32-bit range.
int32_t saturatingAdd(int64_t a, int64_t b);
// a * b, clamped into the 32-bit range (each factor a 32-bit value, so the product fits 64 bits).
int32_t saturatingMul(int32_t a, int32_t b);
// Adds delta (a debit when negative) to the stored keys::Cash, saturating; returns the new balance.
int32_t addCash(int64_t delta);

}  // namespace game
