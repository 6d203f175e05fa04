// SoftExtended: the x87 80-bit double-extended format computed on integers, so that a platform
// whose long double is another type (ARM64 and WebAssembly: 113-bit; MSVC: 53-bit) gets the very
// bits the x87 gives.
//
// The format: a sign, a 15-bit exponent biased by 16383, a 64-bit significand whose top bit is the
// explicit integer bit. Exponent 0 holds ±0 and the subnormals (value = significand · 2^−16445),
// exponent 0x7FFF the infinities (significand 2^63) and the NaNs. +, −, ·, / and √ are rounded
// correctly to nearest, ties to even, at 64-bit precision (the x87 with precision control at 64
// bits and rounding to nearest, as the engine runs it), with gradual underflow and overflow to ±∞.
// A NaN result follows the x87: an invalid operation gives the "real indefinite" (negative quiet
// NaN, significand 0xC000…0); a NaN operand comes back quieted; of two NaN operands the quiet one
// wins, and of two alike the one with the larger significand. Encodings the x87 itself never
// produces (unnormals, pseudo-infinities, pseudo-NaNs) are invalid operands, as on the x87; a
// pseudo-denormal (exponent 0 with the integer bit set) is read as the value it stands for.
//
// Conversions: from a 64-bit integer exactly; to one rounded to nearest, ties to even, with
// INT64_MIN (the x87's "integer indefinite") for a NaN, an infinity or a value out of range;
// Frexp and Ldexp as the C functions on long double.
//
// Plain C++20 on 64-bit integers; a 128-bit product and quotient come from unsigned __int128 where
// the compiler has it and from 64-bit halves elsewhere.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace airwash {

namespace soft_extended_detail {

inline constexpr int kBias = 16383;
inline constexpr int kMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000ULL;
inline constexpr std::uint64_t kHalf = kIntegerBit;  // of the bits below the last place

// An unsigned 128-bit number as two halves.
struct Wide {
  std::uint64_t hi = 0, lo = 0;
};

// a · b, from 32-bit halves.
constexpr Wide MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// (hi·2^64 + lo) / d and its remainder, for hi < d and d with its top bit set: schoolbook division
// in 32-bit digits (two quotient digits, each estimated from the top digits and corrected).
constexpr std::uint64_t DividePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                       std::uint64_t& remainder) {
  const std::uint64_t base = 1ULL << 32;
  const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
  const std::uint64_t l1 = lo >> 32, l0 = lo & 0xFFFFFFFFu;
  auto digit = [&](std::uint64_t top, std::uint64_t next) {  // (top·2^32 + next) / d, top < d
    std::uint64_t q = top / d1, r = top % d1;
    while (q >= base || q * d0 > ((r << 32) | next)) {
      --q;
      r += d1;
      if (r >= base) break;
    }
    return q;
  };
  const std::uint64_t q1 = digit(hi, l1);
  const std::uint64_t r1 = ((hi << 32) | l1) - q1 * d;  // < d, modulo 2^64 as the true value is
  const std::uint64_t q0 = digit(r1, l0);
  remainder = ((r1 << 32) | l0) - q0 * d;
  return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeWide;
constexpr Wide Multiply(std::uint64_t a, std::uint64_t b) {
  const NativeWide p = static_cast<NativeWide>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
constexpr std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                               std::uint64_t& remainder) {
  const NativeWide n = (static_cast<NativeWide>(hi) << 64) | lo;
  const auto q = static_cast<std::uint64_t>(n / d);
  remainder = lo - q * d;
  return q;
}
#else
constexpr Wide Multiply(std::uint64_t a, std::uint64_t b) { return MultiplyPortable(a, b); }
constexpr std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                               std::uint64_t& remainder) {
  return DividePortable(hi, lo, d, remainder);
}
#endif

constexpr bool Less(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
constexpr Wide Add(Wide a, Wide b) {
  const std::uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo), lo};
}
constexpr Wide Subtract(Wide a, Wide b) {  // a >= b
  return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo};
}
constexpr Wide ShiftLeft(Wide a, int n) {  // 0 <= n < 128
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}
// a >> n with every bit shifted out ORed into the lowest bit (0 <= n).
constexpr Wide ShiftRightSticky(Wide a, int n) {
  if (n == 0) return a;
  if (n >= 128) return {0, (a.hi | a.lo) != 0};
  if (n >= 64) {
    const std::uint64_t lost = (n == 64 ? 0 : a.hi << (128 - n)) | a.lo;
    return {0, (n == 64 ? a.hi : a.hi >> (n - 64)) | (lost != 0)};
  }
  const std::uint64_t lost = a.lo << (64 - n);
  return {a.hi >> n, ((a.hi << (64 - n)) | (a.lo >> n)) | (lost != 0)};
}
constexpr int LeadingZeros(Wide a) {
  return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

}  // namespace soft_extended_detail

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  // The value with these fields: exponent as stored (biased), significand with its integer bit.
  static constexpr SoftExtended FromBits(bool negative, int biased_exponent,
                                         std::uint64_t significand) {
    return SoftExtended(
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biased_exponent & 0x7FFF)),
        significand);
  }
  constexpr bool negative() const { return (sign_exponent_ & 0x8000) != 0; }
  constexpr int biased_exponent() const { return sign_exponent_ & 0x7FFF; }
  constexpr std::uint64_t significand() const { return significand_; }

  static constexpr SoftExtended FromInt64(std::int64_t n) {
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    SoftExtended r = FromUint64(magnitude);
    if (n < 0) r.sign_exponent_ |= 0x8000;
    return r;
  }
  static constexpr SoftExtended FromUint64(std::uint64_t n) {
    if (n == 0) return SoftExtended();
    const int zeros = std::countl_zero(n);
    return FromBits(false, soft_extended_detail::kBias + 63 - zeros, n << zeros);
  }
  static constexpr SoftExtended Infinity(bool negative = false) {
    return FromBits(negative, soft_extended_detail::kMaxExponent,
                    soft_extended_detail::kIntegerBit);
  }
  // The x87's "real indefinite", the answer of an invalid operation.
  static constexpr SoftExtended DefaultNaN() {
    return FromBits(true, soft_extended_detail::kMaxExponent,
                    soft_extended_detail::kIntegerBit | soft_extended_detail::kQuietBit);
  }

  constexpr bool IsNaN() const { return Kind() == kNaN || Kind() == kUnsupported; }
  constexpr bool IsInf() const { return Kind() == kInfinity; }
  constexpr bool IsFinite() const { return Kind() <= kFinite; }
  constexpr bool IsZero() const { return biased_exponent() == 0 && significand_ == 0; }

  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.sign_exponent_ ^= 0x8000;
    return a;
  }
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Sum(a, b, false);
  }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return Sum(a, b, true);
  }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend SoftExtended Sqrt(SoftExtended a);

  // Ordered comparisons are false and != true when either side is a NaN; −0 equals +0.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return false;
    return Compare(a, b) == 0;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    return !a.IsNaN() && !b.IsNaN() && Compare(a, b) < 0;
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    return !a.IsNaN() && !b.IsNaN() && Compare(a, b) <= 0;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

  // Rounded to nearest, ties to even; INT64_MIN for a NaN, an infinity or a result beyond int64.
  constexpr std::int64_t ToInt64Nearest() const;
  // The integer part of a finite value in [0, 2^64).
  constexpr std::uint64_t ToUint64Truncated() const;

  friend constexpr SoftExtended Frexp(SoftExtended a, int* exponent);
  friend constexpr SoftExtended Ldexp(SoftExtended a, int exponent);

 private:
  enum Class { kZero, kFinite, kInfinity, kNaN, kUnsupported };

  constexpr SoftExtended(std::uint16_t sign_exponent, std::uint64_t significand)
      : significand_(significand), sign_exponent_(sign_exponent) {}

  constexpr Class Kind() const {
    using namespace soft_extended_detail;
    const int e = biased_exponent();
    const bool integer_bit = (significand_ & kIntegerBit) != 0;
    if (e == 0) return significand_ == 0 ? kZero : kFinite;  // subnormal or pseudo-denormal
    if (e == kMaxExponent) {
      if (!integer_bit) return kUnsupported;
      return significand_ == kIntegerBit ? kInfinity : kNaN;
    }
    return integer_bit ? kFinite : kUnsupported;
  }

  // A finite non-zero value as significand · 2^(exponent − bias − 63) with the significand's top
  // bit set; a subnormal's exponent so comes out at 1 or below.
  struct Unpacked {
    int exponent;
    std::uint64_t significand;
  };
  constexpr Unpacked Normalized() const {
    const int e = biased_exponent();
    if (e != 0) return {e, significand_};
    const int zeros = std::countl_zero(significand_);
    return {1 - zeros, significand_ << zeros};
  }

  // Rounds significand + extra / 2^64 (extra: the bits below the last place, any non-zero ones
  // standing for themselves as a sticky bit) at the scale of `exponent` to the format: subnormal
  // below exponent 1, infinite from 0x7FFF on.
  static constexpr SoftExtended RoundAndPack(bool negative, int exponent, std::uint64_t significand,
                                             std::uint64_t extra) {
    using namespace soft_extended_detail;
    if (exponent >= kMaxExponent) return Infinity(negative);
    if (exponent <= 0) {
      const int shift = 1 - exponent;
      if (shift > 64) {
        extra = (significand | extra) != 0;
        significand = 0;
      } else if (shift == 64) {
        extra = significand | (extra != 0);
        significand = 0;
      } else {
        extra = (significand << (64 - shift)) | (extra != 0);
        significand >>= shift;
      }
      if (extra > kHalf || (extra == kHalf && (significand & 1))) ++significand;
      // Rounding up into the integer bit gives the smallest normal value.
      return FromBits(negative, (significand & kIntegerBit) ? 1 : 0, significand);
    }
    if (extra > kHalf || (extra == kHalf && (significand & 1))) {
      if (++significand == 0) {
        significand = kIntegerBit;
        if (++exponent >= kMaxExponent) return Infinity(negative);
      }
    }
    return FromBits(negative, exponent, significand);
  }

  // The NaN an operation with a NaN or unsupported operand answers (at least one is such).
  static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    if (a.Kind() == kUnsupported || b.Kind() == kUnsupported) return DefaultNaN();
    const bool a_nan = a.Kind() == kNaN, b_nan = b.Kind() == kNaN;
    SoftExtended chosen = a;
    if (a_nan && b_nan) {
      const bool a_quiet = (a.significand_ & kQuietBit) != 0;
      const bool b_quiet = (b.significand_ & kQuietBit) != 0;
      if (a_quiet != b_quiet)
        chosen = a_quiet ? a : b;
      else if (b.significand_ > a.significand_ ||
               (b.significand_ == a.significand_ && !b.negative()))
        chosen = b;
    } else if (b_nan) {
      chosen = b;
    }
    chosen.significand_ |= kQuietBit;
    return chosen;
  }
  static constexpr SoftExtended PropagateNaN(SoftExtended a) { return PropagateNaN(a, a); }

  // −1, 0 or 1 as a is below, equal to or above b; neither is a NaN.
  static constexpr int Compare(SoftExtended a, SoftExtended b) {
    const bool a_zero = a.IsZero(), b_zero = b.IsZero();
    if (a_zero && b_zero) return 0;
    if (a.negative() != b.negative() || a_zero || b_zero) {
      const int a_sign = a_zero ? 0 : a.negative() ? -1 : 1;
      const int b_sign = b_zero ? 0 : b.negative() ? -1 : 1;
      return a_sign < b_sign ? -1 : a_sign > b_sign ? 1 : 0;
    }
    const int magnitude = CompareMagnitude(a, b);
    return a.negative() ? -magnitude : magnitude;
  }
  // Of two values that are neither zero nor NaN.
  static constexpr int CompareMagnitude(SoftExtended a, SoftExtended b) {
    if (a.IsInf() || b.IsInf()) return a.IsInf() == b.IsInf() ? 0 : a.IsInf() ? 1 : -1;
    const Unpacked x = a.Normalized(), y = b.Normalized();
    if (x.exponent != y.exponent) return x.exponent < y.exponent ? -1 : 1;
    if (x.significand != y.significand) return x.significand < y.significand ? -1 : 1;
    return 0;
  }

  static constexpr SoftExtended Sum(SoftExtended a, SoftExtended b, bool subtract);

  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

constexpr SoftExtended SoftExtended::Sum(SoftExtended a, SoftExtended b, bool subtract) {
  using namespace soft_extended_detail;
  const Class ka = a.Kind(), kb = b.Kind();
  if (ka >= kNaN || kb >= kNaN) [[unlikely]]
    return PropagateNaN(a, b);  // a NaN keeps its sign through a subtraction too
  if (subtract) b.sign_exponent_ ^= 0x8000;
  if (ka != kFinite || kb != kFinite) [[unlikely]] {
    if (ka == kInfinity || kb == kInfinity) {
      if (ka == kInfinity && kb == kInfinity && a.negative() != b.negative()) return DefaultNaN();
      return ka == kInfinity ? a : b;
    }
    if (ka == kZero && kb == kZero) return FromBits(a.negative() && b.negative(), 0, 0);
    const SoftExtended& other = ka == kZero ? b : a;
    const Unpacked x = other.Normalized();  // a pseudo-denormal comes out in its proper form
    return RoundAndPack(other.negative(), x.exponent, x.significand, 0);
  }
  Unpacked x = a.Normalized(), y = b.Normalized();
  bool negative = a.negative();
  const bool same_sign = a.negative() == b.negative();
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    const Unpacked t = x;
    x = y;
    y = t;
    negative = b.negative();
  }
  // Both significands at bits 62…125, the smaller shifted to the larger's scale.
  const Wide big = ShiftLeft(Wide{0, x.significand}, 62);
  const Wide small =
      ShiftRightSticky(ShiftLeft(Wide{0, y.significand}, 62), x.exponent - y.exponent);
  const Wide sum = same_sign ? Add(big, small) : Subtract(big, small);
  if (sum.hi == 0 && sum.lo == 0) return SoftExtended();  // x − x = +0
  const int zeros = LeadingZeros(sum);
  const Wide normal = ShiftLeft(sum, zeros);
  return RoundAndPack(negative, x.exponent + 2 - zeros, normal.hi, normal.lo);
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  using S = SoftExtended;
  const bool negative = a.negative() != b.negative();
  const S::Class ka = a.Kind(), kb = b.Kind();
  if (ka != S::kFinite || kb != S::kFinite) [[unlikely]] {
    if (ka >= S::kNaN || kb >= S::kNaN) return S::PropagateNaN(a, b);
    if (ka == S::kInfinity || kb == S::kInfinity) {
      if (ka == S::kZero || kb == S::kZero) return S::DefaultNaN();
      return S::Infinity(negative);
    }
    return S::FromBits(negative, 0, 0);
  }
  const S::Unpacked x = a.Normalized(), y = b.Normalized();
  Wide p = Multiply(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kBias + 1;
  if (!(p.hi & kIntegerBit)) {
    p = ShiftLeft(p, 1);
    --exponent;
  }
  return S::RoundAndPack(negative, exponent, p.hi, p.lo);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  using S = SoftExtended;
  const bool negative = a.negative() != b.negative();
  const S::Class ka = a.Kind(), kb = b.Kind();
  if (ka != S::kFinite || kb != S::kFinite) [[unlikely]] {
    if (ka >= S::kNaN || kb >= S::kNaN) return S::PropagateNaN(a, b);
    if (ka == kb) return S::DefaultNaN();  // ∞/∞, 0/0
    if (ka == S::kInfinity || kb == S::kZero) return S::Infinity(negative);
    return S::FromBits(negative, 0, 0);  // 0/x, x/∞
  }
  const S::Unpacked x = a.Normalized(), y = b.Normalized();
  std::uint64_t remainder = 0, quotient = 0;
  int exponent = x.exponent - y.exponent + kBias;
  if (x.significand < y.significand) {
    quotient = Divide(x.significand, 0, y.significand, remainder);
    --exponent;
  } else {
    quotient = Divide(x.significand >> 1, x.significand << 63, y.significand, remainder);
  }
  // The fraction remainder / divisor as the bits below the last place: its half exactly, and
  // whether anything lies beyond it.
  std::uint64_t extra = 0;
  if (remainder != 0) {
    const std::uint64_t rest = y.significand - remainder;
    extra = remainder > rest ? kHalf | 1 : remainder == rest ? kHalf : 1;
  }
  return S::RoundAndPack(negative, exponent, quotient, extra);
}

inline SoftExtended Sqrt(SoftExtended a) {
  using namespace soft_extended_detail;
  using S = SoftExtended;
  const S::Class k = a.Kind();
  if (k != S::kFinite || a.negative()) [[unlikely]] {
    if (k >= S::kNaN) return S::PropagateNaN(a);
    if (k == S::kZero) return a;  // √−0 = −0
    if (a.negative()) return S::DefaultNaN();
    if (k == S::kInfinity) return a;
  }
  const S::Unpacked x = a.Normalized();
  // value = m · 2^(E − 63) with E unbiased; M = m · 2^s with E − 63 − s even, M in [2^126, 2^128).
  const int unbiased = x.exponent - kBias;
  const int s = (unbiased & 1) ? 64 : 63;
  const Wide m = ShiftLeft(Wide{0, x.significand}, s);
  // The integer square root of M: a double's estimate, one Newton step, then exact correction.
  const double estimate = std::sqrt(static_cast<double>(m.hi) * 0x1p64 + static_cast<double>(m.lo));
  std::uint64_t root = estimate >= 0x1p64 ? ~0ULL : static_cast<std::uint64_t>(estimate);
  if (root < (1ULL << 63)) root = 1ULL << 63;
  if (m.hi < root) {
    std::uint64_t unused = 0;
    const std::uint64_t q = Divide(m.hi, m.lo, root, unused);
    root = (root >> 1) + (q >> 1) + (root & q & 1);
    if (root < (1ULL << 63)) root = 1ULL << 63;
  } else {
    root = ~0ULL;
  }
  while (Less(m, Multiply(root, root))) --root;
  while (root != ~0ULL && !Less(m, Multiply(root + 1, root + 1))) ++root;
  const Wide rest = Subtract(m, Multiply(root, root));
  // The root is never a tie: round up when M − r² > r, i.e. √M > r + 1/2.
  int exponent = kBias + 63 + (unbiased - 63 - s) / 2;
  if (rest.hi != 0 || rest.lo > root) {
    if (++root == 0) {
      root = kIntegerBit;
      ++exponent;
    }
  }
  return S::FromBits(false, exponent, root);
}

constexpr std::int64_t SoftExtended::ToInt64Nearest() const {
  using namespace soft_extended_detail;
  constexpr std::int64_t kIndefinite = INT64_MIN;
  const Class k = Kind();
  if (k == kZero) return 0;
  if (k != kFinite) return kIndefinite;
  const Unpacked x = Normalized();
  const int unbiased = x.exponent - kBias;  // value in [2^unbiased, 2^(unbiased + 1))
  if (unbiased >= 63) return kIndefinite;   // −2^63 itself also answers INT64_MIN
  if (unbiased < -1) return 0;
  const int shift = 63 - unbiased;  // 1 … 64
  std::uint64_t integer = shift == 64 ? 0 : x.significand >> shift;
  const std::uint64_t fraction = shift == 64 ? x.significand : x.significand << (64 - shift);
  if (fraction > kHalf || (fraction == kHalf && (integer & 1))) ++integer;
  if (negative())
    return integer > kIntegerBit ? kIndefinite : static_cast<std::int64_t>(0 - integer);
  return integer >= kIntegerBit ? kIndefinite : static_cast<std::int64_t>(integer);
}

constexpr std::uint64_t SoftExtended::ToUint64Truncated() const {
  if (Kind() != kFinite) return 0;
  const Unpacked x = Normalized();
  const int unbiased = x.exponent - soft_extended_detail::kBias;
  if (unbiased < 0) return 0;
  return unbiased >= 63 ? x.significand : x.significand >> (63 - unbiased);
}

// As the C library's frexpl and ldexpl: a zero, an infinity or a NaN comes back as a + a (a NaN
// so quieted) with the exponent 0.
constexpr SoftExtended Frexp(SoftExtended a, int* exponent) {
  *exponent = 0;
  if (a.Kind() != SoftExtended::kFinite) return a + a;
  const SoftExtended::Unpacked x = a.Normalized();
  *exponent = x.exponent - soft_extended_detail::kBias + 1;
  return SoftExtended::FromBits(a.negative(), soft_extended_detail::kBias - 1, x.significand);
}

constexpr SoftExtended Ldexp(SoftExtended a, int exponent) {
  if (a.Kind() != SoftExtended::kFinite) return a + a;
  const SoftExtended::Unpacked x = a.Normalized();
  const int limited = exponent > 70000 ? 70000 : exponent < -70000 ? -70000 : exponent;
  return SoftExtended::RoundAndPack(a.negative(), x.exponent + limited, x.significand, 0);
}

}  // namespace airwash
