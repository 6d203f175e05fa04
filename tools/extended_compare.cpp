// Compares the software extended type with the x87 hardware, operation by operation: draws operand
// pairs from classes of values, runs every operation on both (+, −, ·, /, √, the comparisons, the
// integer conversions, frexp and ldexp, and the engine's checked division, square root and store
// with the fault each raises) and reports every pair whose result bits or fault differ.
//
//   extended_compare [--pairs N] [--seed S] [--class NAME] [--quiet]
//
// Classes: bits (any encoding the x87 produces), engine (counts and the values the formulas meet),
// power2 (neighbours of powers of two), ties (sums and products that fall exactly halfway at the
// 64th bit), overflow, underflow (results near and in the subnormal range), special (zeros,
// infinities and NaNs against the rest). Without --class each pair takes the next class in turn.
// Exits 1 when anything differs.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calculation_state.h"
#include "extended.h"
#include "fault_recorder.h"

#if !defined(AIRWASH_X87_LONG_DOUBLE)
#error "the comparison needs the x87 long double as its reference"
#endif

namespace airwash {
namespace {

// xoshiro256**: fast, and the same stream for a seed everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) {
    for (auto& word : s_) {
      seed += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
  }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  // Uniform in [lo, hi].
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Coin() { return Next() & 1; }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

constexpr int kBias = 16383;
constexpr std::uint64_t kTop = 0x8000000000000000ULL;

SoftExtended Make(bool negative, int exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(negative, exponent, significand);
}

// A finite value with this exponent (clamped into the format) and a random significand.
SoftExtended Normal(Random& r, int exponent) {
  if (exponent < 1) exponent = 1;
  if (exponent > 0x7FFE) exponent = 0x7FFE;
  return Make(r.Coin(), exponent, r.Next() | kTop);
}

SoftExtended Subnormal(Random& r) {
  const int bits = r.Between(1, 63);
  const std::uint64_t m = r.Next() >> (64 - bits);
  return Make(r.Coin(), 0, m | (1ULL << (bits - 1)));
}

SoftExtended AnyEncoding(Random& r) {
  const std::uint64_t bits = r.Next();
  int exponent = static_cast<int>(bits & 0x7FFF);
  // Every exponent now and then, and the two ends of the range more often than uniform would.
  switch (bits >> 60) {
    case 0:
      exponent = 0;
      break;
    case 1:
      exponent = 0x7FFF;
      break;
    default:
      break;
  }
  std::uint64_t m = r.Next();
  if (exponent == 0)
    m &= ~kTop;
  else
    m |= kTop;
  if (exponent == 0x7FFF && (bits & 0x10000)) m = kTop;  // an infinity
  return Make(bits & 0x8000, exponent, m);
}

// Counts of the magnitudes the schemes work with, up to the full 64-bit range, and the values
// their formulas form from them (quotients, products of two or three counts, the constants).
SoftExtended EngineValue(Random& r) {
  const int bits = r.Between(1, 63);
  const auto count = static_cast<std::int64_t>(r.Next() >> (64 - bits));
  const SoftExtended c = SoftExtended::FromInt64(r.Coin() ? -count : count);
  switch (r.Between(0, 5)) {
    case 0:
      return c;
    case 1:
      return c * SoftExtended::FromInt64(r.Between(1, 1000000000));
    case 2:
      return c / SoftExtended::FromInt64(r.Between(1, 100000000));
    case 3:
      return c * SoftExtended::FromInt64(static_cast<std::int64_t>(r.Next() >> 20)) *
             SoftExtended::FromInt64(static_cast<std::int64_t>(r.Next() >> 30));
    case 4: {
      static const SoftExtended kConstants[] = {
          Make(false, 0x3FFF, 0x80A3D70A3D70A3D7), Make(false, 0x3FF5, 0xEBEDFA43FE5C91D1),
          Make(false, 0x3FFF, 0xB99999999999999A), Make(false, 0x3FFF, 0xB851EB851EB851EC),
          Make(false, 0x3FFF, 0xE666666666666666), Make(false, 0x3FFD, 0x8E5604189374BC6A),
          SoftExtended::FromInt64(10000),          SoftExtended::FromInt64(100000000)};
      return kConstants[r.Between(0, 7)];
    }
    default:
      return Normal(r, kBias + r.Between(-40, 200));
  }
}

// Powers of two and their nearest neighbours, across the whole exponent range.
SoftExtended PowerOfTwoNeighbour(Random& r) {
  const int exponent = r.Between(0, 40) == 0 ? r.Between(1, 3) : r.Between(1, 0x7FFE);
  const std::uint64_t step = static_cast<std::uint64_t>(r.Between(0, 3));
  if (r.Coin()) return Make(r.Coin(), exponent, kTop + step);  // 2^e and just above
  return Make(r.Coin(), exponent, ~0ULL - step);               // just below 2^(e+1)
}

struct Pair {
  SoftExtended a, b;
};

// Operands whose exact sum or product needs 65 bits with the last one set: the rounding falls
// exactly halfway.
Pair Tie(Random& r) {
  const int exponent = r.Between(100, 0x7FFE - 100);
  if (r.Coin()) {
    const SoftExtended a = Make(r.Coin(), exponent, r.Next() | kTop);
    // b is one half of a's last place, or an odd multiple of it, to either side.
    const int shift = r.Between(64, 66);
    const std::uint64_t odd = static_cast<std::uint64_t>(2 * r.Between(0, 3) + 1);
    const SoftExtended b = SoftExtended::FromUint64(odd) *
                           Make(r.Coin(), exponent - shift, kTop);  // odd · 2^(E − 63 − shift + 63)
    return {a, b};
  }
  // x · y with x, y odd, their product 65 bits long.
  for (;;) {
    const int bits_x = r.Between(2, 63);
    const int bits_y = 66 - bits_x - r.Between(0, 1);
    if (bits_y < 2 || bits_y > 64) continue;
    const std::uint64_t x = (r.Next() >> (64 - bits_x)) | (1ULL << (bits_x - 1)) | 1;
    const std::uint64_t y = (r.Next() >> (64 - bits_y)) | (1ULL << (bits_y - 1)) | 1;
    if (soft_extended_detail::Multiply(x, y).hi != 1) continue;
    const SoftExtended a = SoftExtended::FromUint64(x), b = SoftExtended::FromUint64(y);
    const int e = r.Between(-3000, 3000);
    return {Ldexp(r.Coin() ? -a : a, e), Ldexp(b, -e / 2)};
  }
}

// Pairs whose sum, product or quotient lands near the top of the range.
Pair NearOverflow(Random& r) {
  const int top = 0x7FFE;
  switch (r.Between(0, 2)) {
    case 0:  // sums of two large values
      return {Normal(r, top - r.Between(0, 2)), Normal(r, top - r.Between(0, 66))};
    case 1: {  // products: exponents adding up to about the top
      const int ea = r.Between(kBias, top);
      return {Normal(r, ea), Normal(r, top + kBias - ea + r.Between(-2, 2))};
    }
    default: {  // quotients by small values
      const int ea = r.Between(kBias, top);
      return {Normal(r, ea), Normal(r, ea - top + kBias + r.Between(-2, 2))};
    }
  }
}

// Pairs whose result lands near the least normal value or among the subnormals.
Pair NearUnderflow(Random& r) {
  switch (r.Between(0, 3)) {
    case 0:  // subnormals and tiny normals added, subtracted
      return {r.Coin() ? Subnormal(r) : Normal(r, r.Between(1, 70)),
              r.Coin() ? Subnormal(r) : Normal(r, r.Between(1, 70))};
    case 1: {  // products landing from exponent 2 down to below the subnormals
      const int ea = r.Between(1, kBias);
      return {Normal(r, ea), Normal(r, kBias - ea + r.Between(-70, 2))};
    }
    case 2: {  // quotients landing there
      const int ea = r.Between(1, kBias);
      return {Normal(r, ea), Normal(r, ea + kBias - r.Between(-70, 2))};
    }
    default:  // a subnormal against anything
      return {Subnormal(r), r.Coin() ? Subnormal(r) : EngineValue(r)};
  }
}

SoftExtended Special(Random& r) {
  switch (r.Between(0, 5)) {
    case 0:
      return Make(r.Coin(), 0, 0);
    case 1:
      return SoftExtended::Infinity(r.Coin());
    case 2:  // quiet NaN, any payload
      return Make(r.Coin(), 0x7FFF, kTop | (1ULL << 62) | (r.Coin() ? 0 : r.Next() >> 2));
    case 3: {  // signalling NaN
      std::uint64_t m = r.Next() >> 2;
      if (m == 0) m = 1;
      return Make(r.Coin(), 0x7FFF, kTop | m);
    }
    case 4:
      return SoftExtended::DefaultNaN();
    default:
      return EngineValue(r);
  }
}

enum Class { kBits, kEngine, kPower2, kTies, kOverflow, kUnderflow, kSpecial, kClassCount };
constexpr const char* kClassNames[] = {"bits",     "engine",    "power2", "ties",
                                       "overflow", "underflow", "special"};

Pair Draw(Random& r, Class c) {
  switch (c) {
    case kBits:
      return {AnyEncoding(r), AnyEncoding(r)};
    case kEngine:
      return {EngineValue(r), EngineValue(r)};
    case kPower2:
      return {PowerOfTwoNeighbour(r), r.Coin() ? PowerOfTwoNeighbour(r) : EngineValue(r)};
    case kTies: {
      Pair p = Tie(r);
      if (r.Coin()) std::swap(p.a, p.b);
      return p;
    }
    case kOverflow:
      return NearOverflow(r);
    case kUnderflow:
      return NearUnderflow(r);
    default: {
      Pair p{Special(r), r.Coin() ? Special(r) : AnyEncoding(r)};
      if (r.Coin()) std::swap(p.a, p.b);
      return p;
    }
  }
}

bool SameBits(SoftExtended x, long double y) {
  const SoftExtended h = SoftFromHardware(y);
  return h.negative() == x.negative() && h.biased_exponent() == x.biased_exponent() &&
         h.significand() == x.significand();
}

std::string Text(SoftExtended x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c0x%04X:%016" PRIX64, x.negative() ? '-' : '+',
                x.biased_exponent(), x.significand());
  return buf;
}

// The fault an operation raised, if any.
class Faults {
 public:
  template <class Operation>
  auto Run(Operation&& op, std::string& fault) {
    FaultRecorder recorder(state_);
    auto result = op();
    const std::optional<Fault> raised = recorder.Finish();
    if (raised)
      fault = raised->Message('.');
    else
      fault.clear();
    return result;
  }

 private:
  CalculationState state_;
};

struct Tally {
  std::uint64_t operations = 0, differences = 0;
  bool quiet = false;
  // `detail()` describes the two results; it is only called for a difference.
  template <class Detail>
  void Check(bool same, const char* op, Pair p, Detail&& detail) {
    ++operations;
    if (same) [[likely]]
      return;
    if (++differences <= 50 && !quiet)
      std::printf("DIFF %s a=%s b=%s %s\n", op, Text(p.a).c_str(), Text(p.b).c_str(),
                  std::string(detail()).c_str());
  }
};

void CompareOperations(Pair p, Tally& t, Faults& faults) {
  const long double ha = HardwareFromSoft(p.a), hb = HardwareFromSoft(p.b);
  const SoftExtended sa = p.a, sb = p.b;
  auto result = [&](const char* op, SoftExtended s, long double h) {
    t.Check(SameBits(s, h), op, p,
            [&] { return "soft " + Text(s) + " hardware " + Text(SoftFromHardware(h)); });
  };
  result("+", sa + sb, ha + hb);
  result("-", sa - sb, ha - hb);
  result("*", sa * sb, ha * hb);
  result("/", sa / sb, ha / hb);
  result("sqrt", Sqrt(sa), __builtin_sqrtl(ha));
  result("neg", -sa, -ha);

  const bool cmp_soft[] = {sa == sb, sa<sb, sa <= sb, sa> sb, sa >= sb, sa != sb, IsFinite(sa),
                           IsInf(sa)};
  const bool cmp_hard[] = {ha == hb, ha<hb, ha <= hb, ha> hb, ha >= hb, ha != hb, IsFinite(ha),
                           IsInf(ha)};
  t.Check(std::memcmp(cmp_soft, cmp_hard, sizeof cmp_soft) == 0, "compare", p, [] { return ""; });

  const std::int64_t n_soft = sa.ToInt64Nearest(), n_hard = ToInt64Nearest(ha);
  t.Check(n_soft == n_hard, "to int64", p,
          [&] { return "soft " + std::to_string(n_soft) + " hardware " + std::to_string(n_hard); });
  const auto n = static_cast<std::int64_t>(sb.significand() ^ (sb.significand() >> 40));
  result("from int64", SoftExtended::FromInt64(n), static_cast<long double>(n));
  result("from uint64", SoftExtended::FromUint64(sb.significand()),
         static_cast<long double>(sb.significand()));

  int e_soft = 0, e_hard = 0;
  const SoftExtended f_soft = Frexp(sa, &e_soft);
  const long double f_hard = __builtin_frexpl(ha, &e_hard);
  t.Check(SameBits(f_soft, f_hard) && e_soft == e_hard, "frexp", p, [&] {
    return "soft " + Text(f_soft) + " " + std::to_string(e_soft) + " hardware " +
           Text(SoftFromHardware(f_hard)) + " " + std::to_string(e_hard);
  });
  const int shift = static_cast<int>(sb.significand() % 70001) - 35000;
  result("ldexp", Ldexp(sa, shift), __builtin_ldexpl(ha, shift));

  // The engine's checked operations: result and fault.
  using SoftChecked = CheckedExtended<SoftExtended>;
  using HardChecked = CheckedExtended<long double>;
  std::string fault_soft, fault_hard;
  auto checked = [&](const char* op, SoftExtended s, long double h) {
    t.Check(SameBits(s, h) && fault_soft == fault_hard, op, p, [&] {
      return "soft " + Text(s) + " '" + fault_soft + "' hardware " + Text(SoftFromHardware(h)) +
             " '" + fault_hard + "'";
    });
  };
  checked("checked /",
          faults.Run([&] { return (SoftChecked(sa) / SoftChecked(sb)).value(); }, fault_soft),
          faults.Run([&] { return (HardChecked(ha) / HardChecked(hb)).value(); }, fault_hard));
  checked("checked sqrt", faults.Run([&] { return Sqrt(SoftChecked(sa)).value(); }, fault_soft),
          faults.Run([&] { return Sqrt(HardChecked(ha)).value(); }, fault_hard));
  const Fixed4 store_soft = faults.Run([&] { return StoreChecked(SoftChecked(sa)); }, fault_soft);
  const Fixed4 store_hard = faults.Run([&] { return StoreChecked(HardChecked(ha)); }, fault_hard);
  t.Check(store_soft == store_hard && fault_soft == fault_hard, "store", p, [&] {
    return "soft " + std::to_string(store_soft.count) + " '" + fault_soft + "' hardware " +
           std::to_string(store_hard.count) + " '" + fault_hard + "'";
  });
}

int Main(int argc, char** argv) {
  std::uint64_t pairs = 1000000, seed = 1;
  int only = -1;
  Tally tally;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--pairs" && i + 1 < argc) {
      pairs = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--class" && i + 1 < argc) {
      const std::string_view name = argv[++i];
      for (int c = 0; c < kClassCount; ++c)
        if (name == kClassNames[c]) only = c;
      if (only < 0) {
        std::fprintf(stderr, "extended_compare: no class '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--quiet") {
      tally.quiet = true;
    } else {
      std::fprintf(stderr,
                   "usage: extended_compare [--pairs N] [--seed S] [--class NAME] [--quiet]\n");
      return 2;
    }
  }
  Random random(seed);
  Faults faults;
  std::uint64_t per_class[kClassCount] = {};
  for (std::uint64_t i = 0; i < pairs; ++i) {
    const auto c = static_cast<Class>(only >= 0 ? only : static_cast<int>(i % kClassCount));
    ++per_class[c];
    CompareOperations(Draw(random, c), tally, faults);
  }
  std::printf("%" PRIu64 " pairs (seed %" PRIu64 "), %" PRIu64 " operations, %" PRIu64
              " differences\n",
              pairs, seed, tally.operations, tally.differences);
  for (int c = 0; c < kClassCount; ++c)
    if (per_class[c]) std::printf("  %-9s %" PRIu64 " pairs\n", kClassNames[c], per_class[c]);
  return tally.differences == 0 ? 0 : 1;
}

}  // namespace
}  // namespace airwash

int main(int argc, char** argv) { return airwash::Main(argc, argv); }
