// Checked extended arithmetic: every formula of the engine is evaluated on counts in x87 80-bit
// extended precision, and an operation that would raise an invalid-operation or division-by-zero
// condition raises the corresponding fault instead (fault_recorder.h: thrown, or recorded and the
// operation answers zero); nothing reads the hardware flags.
//
// Overflow needs no check per operation: an infinity can only come from an overflow, and once
// there it stays non-finite through +, −, ·, / and √ (or turns into a NaN), so the store that ends
// the formula sees it; the one way to lose it, x / ∞ = 0, and the faults that a non-finite operand
// would otherwise seem to raise are told apart where they happen. No formula of
// the engine comes near the extended range anyway: its operands are 64-bit counts and fixed
// constants, and its largest intermediate values stay below about 10^60.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "fault_recorder.h"
#include "fixed4.h"

static_assert(LDBL_MANT_DIG == 64, "airwash needs x87 80-bit extended long double");

namespace airwash {

// Count scales: a quantity's count is its value × kScale, so a quotient of two counts is brought
// back to a count by · kScale, and a product of three counts by / kScale2.
inline constexpr long double kScale = 1e4L;
inline constexpr long double kScale2 = 1e8L;

class Ext {
 public:
  constexpr Ext(long double v) : v_(v) {}  // NOLINT: constants and counts enter implicitly
  constexpr long double value() const { return v_; }

  friend Ext operator+(Ext a, Ext b) { return Ext(a.v_ + b.v_); }
  friend Ext operator-(Ext a, Ext b) { return Ext(a.v_ - b.v_); }
  friend Ext operator*(Ext a, Ext b) { return Ext(a.v_ * b.v_); }
  friend Ext operator/(Ext a, Ext b) {
    if (b.v_ == 0) [[unlikely]] {
      if (!__builtin_isfinite(a.v_))
        RaiseOverflow();
      else if (a.v_ == 0)
        RaiseInvalidOperation();
      else
        RaiseDivisionByZero();
      return Ext(0);
    }
    const long double q = a.v_ / b.v_;
    // Only an infinite divisor (an earlier overflow) turns a non-zero dividend into zero here.
    if (q == 0 && a.v_ != 0 && __builtin_isinf(b.v_)) [[unlikely]]
      RaiseOverflow();  // and carries on with the zero quotient
    return Ext(q);
  }
  friend Ext Sqrt(Ext a) {
    if (a.v_ < 0) [[unlikely]] {
      if (!__builtin_isfinite(a.v_))
        RaiseOverflow();
      else
        RaiseInvalidOperation();
      return Ext(0);
    }
    return Ext(__builtin_sqrtl(a.v_));
  }

 private:
  long double v_;
};

// A quantity entering a formula: its count, exactly.
inline Ext C(Fixed4 q) { return Ext(static_cast<long double>(q.count)); }

// Stores a formula's result: rounds the count once, to nearest with ties to even; a count outside
// the 64-bit range is an invalid operation, a result that overflowed on the way an overflow.
inline Fixed4 Store(Ext x) {
  const long double r = x.value();
  if (!__builtin_isfinite(r)) [[unlikely]] {
    RaiseOverflow();
    return Fixed4{0};
  }
  // llrintl compiles to one FISTP under -fno-math-errno; it answers INT64_MIN for anything it
  // cannot represent, so only that answer needs a second look.
  const long long n = __builtin_llrintl(r);
  if (n == INT64_MIN && !(r >= -0x1p63L && r < 0)) [[unlikely]] {
    RaiseInvalidOperation();
    return Fixed4{0};
  }
  return Fixed4{n};
}

}  // namespace airwash
