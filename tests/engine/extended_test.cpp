// The extended type's own pieces: the formulas' constants are the extended values of their
// decimals, and the 128-bit steps without a native 128-bit type agree with the native ones. (Each
// operation against the x87 itself: tools/extended_compare.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "extended.h"
#include "formula_constants.h"

namespace airwash {
namespace {

SoftExtended Bits(Extended x) {
#if defined(AIRWASH_HARDWARE_EXTENDED)
  return SoftFromHardware(x);
#else
  return x;
#endif
}

#if defined(AIRWASH_X87_LONG_DOUBLE)
TEST(FormulaConstants, AreTheX87ValuesOfTheirDecimals) {
  struct Case {
    const char* name;
    Extended constant;
    long double literal;
  };
  // clang-format off
  const Case cases[] = {
      {"1.005", formula::kDryAirSpecificHeat, 1.005L},
      {"0.0018", formula::kVapourHeatPerGram, 0.0018L},
      {"1.8", formula::kVapourHeat, 1.8L},
      {"2.5", formula::kVaporisationHeatPerGram, 2.5L},
      {"14.5", formula::kSaturationOffset, 14.5L},
      {"1.45", formula::kSaturationSlope, 1.45L},
      {"1.44", formula::kWorkingDifferenceHeat, 1.44L},
      {"0.278", formula::kWattsPerKilojoulePerHour, 0.278L},
      {"1e4", formula::kTenTo4, 1e4L},
      {"1e8", formula::kTenTo8, 1e8L},
      {"1e12", formula::kTenTo12, 1e12L},
      {"1e4", kScale, 1e4L},
      {"1e8", kScale2, 1e8L},
  };
  // clang-format on
  for (const Case& c : cases) {
    const SoftExtended want = SoftFromHardware(c.literal), got = Bits(c.constant);
    EXPECT_EQ(got.biased_exponent(), want.biased_exponent()) << c.name;
    EXPECT_EQ(got.significand(), want.significand()) << c.name;
    EXPECT_FALSE(got.negative()) << c.name;
  }
  // The hardware carrier builds the same constants from the bits.
  EXPECT_EQ(ExtendedFromBits<long double>(false, 0x3FFF, 0x80A3D70A3D70A3D7), 1.005L);
  EXPECT_EQ(kLeastCount<long double>, -0x1p63L);
}
#endif

// Results at the boundary between the subnormals and the normal values, where the rounding
// shifts the significand by the exponent's shortfall and a carry may lift a subnormal into the
// smallest normal value. Each expected value is the exact result rounded by hand (value =
// significand · 2^(e − 16383 − 63) for a biased exponent e ≥ 1, significand · 2^−16445 for e = 0,
// whose unit is that of e = 1): e.g. (e 1, 0xFFFF…FF) · 0.5 is 0x7FFF…FF.8 units, a tie rounded
// to even, up into the integer bit: the smallest normal value (e 1, 0x8000…00). Where the x87 is
// at hand it gives the same bits.
TEST(SoftExtended, RoundsCorrectlyAtTheSubnormalBoundary) {
  struct Bits {
    int exponent;
    std::uint64_t significand;
  };
  struct Case {
    char op;  // '+', '-', '*', '/'; 'l': Ldexp(a, b.exponent)
    Bits a, b, result;
    const char* why;
  };
  constexpr std::uint64_t kOne = 0x8000000000000000ULL;  // the integer bit alone
  constexpr int kHalf = 16382, kTwo = 16384;             // exponents of 0.5 and 2
  constexpr Bits kSmallestNormal{1, kOne};
  // clang-format off
  const Case cases[] = {
      {'*', {1, 0xFFFFFFFFFFFFFFFF}, {kHalf, kOne}, {1, kOne}, "tie, odd: up into the normal range"},
      {'*', {1, 0xFFFFFFFFFFFFFFFE}, {kHalf, kOne}, {0, 0x7FFFFFFFFFFFFFFF}, "exact: largest subnormal"},
      {'*', {1, 0x8000000000000001}, {kHalf, kOne}, {0, 0x4000000000000000}, "tie, even: down"},
      {'*', {1, 0x8000000000000003}, {kHalf, kOne}, {0, 0x4000000000000002}, "tie, odd: up"},
      {'*', {1, 0x8000000000000004}, {kHalf, 0x8000000000000001}, {0, 0x4000000000000003},
       "half and a little more below the last place: up (the sticky bit)"},
      {'*', {1, 0x8000000000000001}, {kHalf - 1, 0x8000000000000001}, {0, 0x2000000000000001},
       "two places shifted out, half and a little more: up"},
      {'*', {1, 0x8000000000000003}, {kHalf, 0xC000000000000000}, {0, 0x6000000000000002},
       "a quarter below the last place: down"},
      {'*', kSmallestNormal, {16383 - 63, kOne}, {0, 1}, "2^-16445: the smallest subnormal"},
      {'*', kSmallestNormal, {16383 - 64, kOne}, {0, 0}, "half the smallest subnormal: a tie, to 0"},
      {'*', kSmallestNormal, {16383 - 64, 0x8000000000000001}, {0, 1},
       "a little above half the smallest subnormal: up"},
      {'*', {1, 0xC000000000000000}, {16383 - 64, kOne}, {0, 1},
       "three quarters of the smallest subnormal: up"},
      {'*', kSmallestNormal, {16383 - 65, 0x8000000000000001}, {0, 0},
       "a little above a quarter of the smallest subnormal: to 0"},
      {'*', {0, 1}, {16383 + 63, kOne}, kSmallestNormal, "a subnormal scaled into the normal range"},
      {'*', {0, 0x4000000000000001}, {kTwo, kOne}, {1, 0x8000000000000002}, "doubled into it"},
      {'-', {1, 0x8000000000000001}, kSmallestNormal, {0, 1}, "two normal values a unit apart"},
      {'-', kSmallestNormal, {0, 1}, {0, 0x7FFFFFFFFFFFFFFF}, "just below the smallest normal"},
      {'+', {0, 0x7FFFFFFFFFFFFFFF}, {0, 1}, kSmallestNormal, "two subnormals carrying into it"},
      {'+', {0, 0x4000000000000000}, {0, 0x4000000000000000}, kSmallestNormal, "halves of it"},
      {'/', kSmallestNormal, {kTwo, kOne}, {0, 0x4000000000000000}, "exact halving"},
      {'/', {1, 0xFFFFFFFFFFFFFFFF}, {kTwo, kOne}, {1, kOne}, "tie, odd: up into the normal range"},
      {'/', kSmallestNormal, {kTwo, 0xC000000000000000}, {0, 0x2AAAAAAAAAAAAAAB},
       "a third: 0x2AAA…AA.AA… units, up"},
      {'/', {1, 0x8000000000000002}, {16383 + 64, 0x8000000000000001}, {0, 1},
       "quotient 2^63 with a remainder, shifted out whole: above half a unit, up"},
      {'/', {1, 0xAAAAAAAAAAAAAAAB}, {kTwo, 0xC000000000000000}, {0, 0x38E38E38E38E38E4},
       "0x38E3…E3.8E… units, up"},
      {'l', {1, 0xFFFFFFFFFFFFFFFF}, {-1, 0}, {1, kOne}, "ldexp by −1: the same tie"},
      {'l', {1, 0x8000000000000001}, {-64, 0}, {0, 1}, "ldexp by −64: above half a unit"},
      {'l', kSmallestNormal, {-64, 0}, {0, 0}, "ldexp by −64: half a unit, to 0"},
  };
  // clang-format on
  auto make = [](Bits b, bool negative) {
    return SoftExtended::FromBits(negative, b.exponent, b.significand);
  };
  for (const Case& c : cases) {
    for (const bool negative : {false, true}) {  // the sign comes through every rounding
      SCOPED_TRACE(std::string(1, c.op) + " " + c.why + (negative ? ", negative" : ""));
      const SoftExtended a = make(c.a, negative), b = make(c.b, false);
      const SoftExtended r = c.op == '+'   ? a + (negative ? -b : b)
                             : c.op == '-' ? a - (negative ? -b : b)
                             : c.op == '*' ? a * b
                             : c.op == '/' ? a / b
                                           : Ldexp(a, c.b.exponent);
      EXPECT_EQ(r.biased_exponent(), c.result.exponent);
      EXPECT_EQ(r.significand(), c.result.significand);
      EXPECT_EQ(r.negative(), negative);
#if defined(AIRWASH_X87_LONG_DOUBLE)
      const volatile long double x = HardwareFromSoft(a), y = HardwareFromSoft(b);
      const long double h = c.op == '+'   ? x + (negative ? -y : y)
                            : c.op == '-' ? x - (negative ? -y : y)
                            : c.op == '*' ? x * y
                            : c.op == '/' ? x / y
                                          : __builtin_ldexpl(x, c.b.exponent);
      const SoftExtended x87 = SoftFromHardware(h);
      EXPECT_EQ(x87.biased_exponent(), c.result.exponent) << "x87";
      EXPECT_EQ(x87.significand(), c.result.significand) << "x87";
#endif
    }
  }
}

#if defined(__SIZEOF_INT128__)
TEST(SoftExtended, PortableWideStepsAgreeWithTheNativeOnes) {
  using namespace soft_extended_detail;
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  auto next = [&] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = next() >> (i % 64), b = next() >> ((i / 64) % 64);
    const Wide p = MultiplyPortable(a, b), q = Multiply(a, b);
    ASSERT_EQ(p.hi, q.hi) << a << " " << b;
    ASSERT_EQ(p.lo, q.lo) << a << " " << b;
    // A normalised divisor and a high part below it, as the division and the root use.
    const std::uint64_t d = next() | 0x8000000000000000ULL;
    const std::uint64_t hi = i % 3 == 0 ? d - 1 : next() % d, lo = i % 5 == 0 ? ~0ULL : next();
    std::uint64_t r_portable = 0, r_native = 0;
    ASSERT_EQ(DividePortable(hi, lo, d, r_portable), Divide(hi, lo, d, r_native))
        << hi << " " << lo << " " << d;
    ASSERT_EQ(r_portable, r_native);
  }
}
#endif

}  // namespace
}  // namespace airwash
