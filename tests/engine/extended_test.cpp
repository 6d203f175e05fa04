// The extended type's own pieces: the formulas' constants are the extended values of their
// decimals, and the 128-bit steps without a native 128-bit type agree with the native ones. (Each
// operation against the x87 itself: tools/extended_compare.)
#include <gtest/gtest.h>

#include <cstdint>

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
