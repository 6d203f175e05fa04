// Checked extended arithmetic: every formula of the engine is evaluated on counts in the x87 80-bit
// extended format, and an operation that would raise an invalid-operation or division-by-zero
// condition raises the corresponding fault instead (fault_recorder.h: thrown, or recorded and the
// operation answers zero); nothing reads the hardware flags.
//
// The format's carrier, `Extended`: the hardware long double where it is the x87 type (x86-64 and
// x86 with GCC or Clang), SoftExtended (soft_extended.h) everywhere else; defining
// AIRWASH_SOFT_EXTENDED (CMake: -DAIRWASH_SOFT_EXTENDED=ON) takes SoftExtended on x86 too, so
// that both can be compared on one machine. Both give the same bits for every operation; the
// engine's constants are written as their exact bits (ExtendedFromBits) so that they do not depend
// on how a platform's compiler rounds a decimal literal.
//
// Overflow needs no check per operation: an infinity can only come from an overflow, and once
// there it stays non-finite through +, −, ·, / and √ (or turns into a NaN), so the store that ends
// the formula sees it; the one way to lose it, x / ∞ = 0, and the faults that a non-finite operand
// would otherwise seem to raise are told apart where they happen. No formula of
// the engine comes near the extended range anyway: its operands are 64-bit counts and fixed
// constants, and its largest intermediate values stay below about 10^60.
#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fault_recorder.h"
#include "fixed4.h"
#include "soft_extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    (defined(__GNUC__) || defined(__clang__))
#define AIRWASH_X87_LONG_DOUBLE 1
#endif

namespace airwash {

#if defined(AIRWASH_X87_LONG_DOUBLE) && !defined(AIRWASH_SOFT_EXTENDED)
#define AIRWASH_HARDWARE_EXTENDED 1
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// The operations the checked type needs, for both carriers.
#if defined(AIRWASH_X87_LONG_DOUBLE)
inline bool IsFinite(long double x) { return __builtin_isfinite(x); }
inline bool IsInf(long double x) { return __builtin_isinf(x); }
inline bool IsZero(long double x) { return x == 0; }
inline long double SquareRoot(long double x) { return __builtin_sqrtl(x); }
// llrintl compiles to one FISTP under -fno-math-errno: INT64_MIN for what it cannot represent.
inline std::int64_t ToInt64Nearest(long double x) { return __builtin_llrintl(x); }
inline std::uint64_t ToUint64Truncated(long double x) { return static_cast<std::uint64_t>(x); }
inline long double Frexp(long double x, int* exponent) { return __builtin_frexpl(x, exponent); }
inline long double Ldexp(long double x, int exponent) { return __builtin_ldexpl(x, exponent); }

// The same value in the other carrier (the x87 long double holds exactly the soft type's fields).
inline SoftExtended SoftFromHardware(long double x) {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return SoftExtended::FromBits((sign_exponent & 0x8000) != 0, sign_exponent & 0x7FFF, significand);
}
inline long double HardwareFromSoft(SoftExtended x) {
  long double r = 0;
  const std::uint64_t significand = x.significand();
  const auto sign_exponent =
      static_cast<std::uint16_t>((x.negative() ? 0x8000 : 0) | x.biased_exponent());
  std::memcpy(&r, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&r) + 8, &sign_exponent, 2);
  return r;
}
#endif
inline bool IsFinite(SoftExtended x) { return x.IsFinite(); }
inline bool IsInf(SoftExtended x) { return x.IsInf(); }
inline bool IsZero(SoftExtended x) { return x.IsZero(); }  // ±0; false for a NaN
inline SoftExtended SquareRoot(SoftExtended x) { return Sqrt(x); }
inline std::int64_t ToInt64Nearest(SoftExtended x) { return x.ToInt64Nearest(); }
inline std::uint64_t ToUint64Truncated(SoftExtended x) { return x.ToUint64Truncated(); }

// An integer, exactly (every 64-bit integer is an extended value).
template <class T, std::integral I>
constexpr T ExtendedFromInteger(I n) {
  if constexpr (std::is_same_v<T, SoftExtended>) {
    if constexpr (std::is_signed_v<I>)
      return SoftExtended::FromInt64(n);
    else
      return SoftExtended::FromUint64(n);
  } else {
    return static_cast<T>(n);
  }
}

// The normal extended value with these fields: sign, biased exponent (value = significand ·
// 2^(exponent − 16383 − 63)) and significand with its integer bit. The hardware value is built by
// exact scaling, so that it is the same constant the compiler would have folded.
template <class T = Extended>
constexpr T ExtendedFromBits(bool negative, int biased_exponent, std::uint64_t significand) {
  if constexpr (std::is_same_v<T, SoftExtended>) {
    return SoftExtended::FromBits(negative, biased_exponent, significand);
  } else {
    T v = static_cast<T>(significand);
    for (int e = biased_exponent - 16383 - 63; e != 0; e += e < 0 ? 1 : -1)
      v = e < 0 ? v / 2 : v * 2;
    return negative ? -v : v;
  }
}

template <class T = Extended>
constexpr T ExtendedInfinity() {
  if constexpr (std::is_same_v<T, SoftExtended>)
    return SoftExtended::Infinity();
  else
    return __builtin_infl();
}

// The extended value of an exactly representable constant, in the carrier T: −2^63, the least
// count.
template <class T>
inline constexpr T kLeastCount = ExtendedFromBits<T>(true, 16383 + 63, 0x8000000000000000ULL);

template <class T>
class CheckedExtended {
 public:
  constexpr CheckedExtended(T v) : v_(v) {}  // NOLINT: constants and counts enter implicitly
  template <std::integral I>
  constexpr CheckedExtended(I n) : v_(ExtendedFromInteger<T>(n)) {}  // NOLINT
#if defined(AIRWASH_X87_LONG_DOUBLE)
  // A hardware value where the soft type runs on x87 hardware (the tests' literals): exactly.
  template <class L>
  requires(std::same_as<L, long double> && !std::same_as<T, long double>) CheckedExtended(L v)
      : v_(SoftFromHardware(v)) {}  // NOLINT
#endif
  constexpr T value() const { return v_; }

  friend CheckedExtended operator+(CheckedExtended a, CheckedExtended b) {
    return CheckedExtended(a.v_ + b.v_);
  }
  friend CheckedExtended operator-(CheckedExtended a, CheckedExtended b) {
    return CheckedExtended(a.v_ - b.v_);
  }
  friend CheckedExtended operator*(CheckedExtended a, CheckedExtended b) {
    return CheckedExtended(a.v_ * b.v_);
  }
  friend CheckedExtended operator/(CheckedExtended a, CheckedExtended b) {
    if (IsZero(b.v_)) [[unlikely]] {
      if (!IsFinite(a.v_))
        RaiseOverflow();
      else if (IsZero(a.v_))
        RaiseInvalidOperation();
      else
        RaiseDivisionByZero();
      return CheckedExtended(T{});
    }
    const T q = a.v_ / b.v_;
    // Only an infinite divisor (an earlier overflow) turns a non-zero dividend into zero here.
    if (IsZero(q) && !IsZero(a.v_) && IsInf(b.v_)) [[unlikely]]
      RaiseOverflow();  // and carries on with the zero quotient
    return CheckedExtended(q);
  }
  friend CheckedExtended Sqrt(CheckedExtended a) {
    const T zero{};
    if (a.v_ < zero) [[unlikely]] {
      if (!IsFinite(a.v_))
        RaiseOverflow();
      else
        RaiseInvalidOperation();
      return CheckedExtended(zero);
    }
    return CheckedExtended(SquareRoot(a.v_));
  }

 private:
  T v_;
};

// Stores a formula's result: rounds the count once, to nearest with ties to even; a count outside
// the 64-bit range is an invalid operation, a result that overflowed on the way an overflow.
template <class T>
inline Fixed4 StoreChecked(CheckedExtended<T> x) {
  const T r = x.value();
  if (!IsFinite(r)) [[unlikely]] {
    RaiseOverflow();
    return Fixed4{0};
  }
  // INT64_MIN is the answer for anything out of range, so only that answer needs a second look.
  const std::int64_t n = ToInt64Nearest(r);
  if (n == INT64_MIN && !(r >= kLeastCount<T> && r < T{})) [[unlikely]] {
    RaiseInvalidOperation();
    return Fixed4{0};
  }
  return Fixed4{n};
}

// The engine's checked type.
using Ext = CheckedExtended<Extended>;

inline Fixed4 Store(Ext x) { return StoreChecked(x); }

// A quantity entering a formula: its count, exactly.
inline Ext C(Fixed4 q) { return Ext(q.count); }

// Count scales: a quantity's count is its value × kScale, so a quotient of two counts is brought
// back to a count by · kScale, and a product of three counts by / kScale2.
inline constexpr Extended kScale = ExtendedFromInteger<Extended>(10000);
inline constexpr Extended kScale2 = ExtendedFromInteger<Extended>(100000000);

}  // namespace airwash
