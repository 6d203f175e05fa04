// Checked extended arithmetic: every formula of the engine is evaluated on counts in x87 80-bit
// extended precision, and each operation that would raise an invalid-operation, division-by-zero
// or overflow condition raises the corresponding Fault instead. The first failing operation, in
// evaluation order, decides the message; nothing reads the hardware flags.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "fixed4.h"

static_assert(LDBL_MANT_DIG == 64, "airwash needs x87 80-bit extended long double");

namespace airwash {

[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();

class Ext {
 public:
  constexpr Ext(long double v) : v_(v) {}  // NOLINT: constants and counts enter implicitly
  constexpr long double value() const { return v_; }

  friend Ext operator+(Ext a, Ext b) { return Checked(a.v_ + b.v_); }
  friend Ext operator-(Ext a, Ext b) { return Checked(a.v_ - b.v_); }
  friend Ext operator*(Ext a, Ext b) { return Checked(a.v_ * b.v_); }
  friend Ext operator/(Ext a, Ext b) {
    if (b.v_ == 0) {
      if (a.v_ == 0 || a.v_ != a.v_) RaiseInvalidOperation();
      RaiseDivisionByZero();
    }
    return Checked(a.v_ / b.v_);
  }
  friend Ext Sqrt(Ext a) {
    if (a.v_ < 0 || a.v_ != a.v_) RaiseInvalidOperation();
    return Ext(__builtin_sqrtl(a.v_));
  }

 private:
  static Ext Checked(long double r) {
    if (__builtin_isinf(r)) [[unlikely]]
      RaiseOverflow();
    return Ext(r);
  }
  long double v_;
};

// A quantity entering a formula: its count, exactly.
inline Ext C(Fixed4 q) { return Ext(static_cast<long double>(q.count)); }

// Stores a formula's result: rounds the count once, to nearest with ties to even; a count outside
// the 64-bit range is an invalid operation.
inline Fixed4 Store(Ext x) {
  const long double r = x.value();
  // llrintl compiles to one FISTP under -fno-math-errno; it answers INT64_MIN for anything it
  // cannot represent, so only that answer needs a second look.
  const long long n = __builtin_llrintl(r);
  if (n == INT64_MIN && !(r >= -0x1p63L && r < 0)) [[unlikely]]
    RaiseInvalidOperation();
  return Fixed4{n};
}

}  // namespace airwash
