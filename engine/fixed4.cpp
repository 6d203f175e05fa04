#include "fixed4.h"

#include <array>
#include <bit>
#include <cstring>

#include "extended.h"

namespace airwash {

std::string EncodeSeparator(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

namespace {

struct SeparatorBytes {
  char bytes[4];
  std::size_t size;
};

SeparatorBytes Encode(char32_t c) {
  SeparatorBytes sep{};
  if (c < 0x80) {
    sep.bytes[0] = static_cast<char>(c);
    sep.size = 1;
    return sep;
  }
  const std::string s = EncodeSeparator(c);
  std::memcpy(sep.bytes, s.data(), s.size());
  sep.size = s.size();
  return sep;
}

constexpr Extended kOne = ExtendedFromInteger<Extended>(1);
constexpr Extended kTen = ExtendedFromInteger<Extended>(10);
constexpr Extended kInfinity = ExtendedInfinity<Extended>();

// 10^n for 0 <= n <= 27 is exact in extended precision: 10^n = 5^n · 2^n, and 5^27 < 2^63.
constexpr int kExactPowers = 28;
constexpr auto kPowersOfTen = [] {
  struct Table {
    Extended p[kExactPowers];
  } t{};
  std::uint64_t five = 1;
  for (int i = 0; i < kExactPowers; ++i) {
    t.p[i] = ExtendedFromInteger<Extended>(five);
    for (int j = 0; j < i; ++j) t.p[i] = t.p[i] * ExtendedFromInteger<Extended>(2);
    five *= 5;
  }
  return t;
}();

// 10^n as integers, and the largest digits whose product with 10^n still fits in an int64.
constexpr int kExactCounts = 19;
constexpr auto kPowersOfTenU64 = [] {
  std::array<std::uint64_t, 20> p{};  // up to 10^19, the most a uint64 holds
  std::uint64_t v = 1;
  for (std::size_t i = 0; i < p.size(); ++i, v *= 10) p[i] = v;
  return p;
}();
constexpr auto kCountLimit = [] {
  std::array<std::uint64_t, kExactCounts> limit{};
  for (int i = 0; i < kExactCounts; ++i)
    limit[static_cast<std::size_t>(i)] = INT64_MAX / kPowersOfTenU64[static_cast<std::size_t>(i)];
  return limit;
}();

// 10^n in extended precision; exact up to 10^27, beyond that a product of exact powers.
Extended PowerOfTen(int n) {
  if (n > 5000) return kInfinity;  // beyond the extended range in any case
  Extended r = kOne;
  while (n >= kExactPowers) {
    r = r * kPowersOfTen.p[kExactPowers - 1];
    n -= kExactPowers - 1;
  }
  return r * kPowersOfTen.p[n];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The texts a field usually holds: an optional "-", up to 14 integer digits, optionally an ASCII
// separator and up to four fraction digits, nothing else. Their count is digits · 10^(4 − fraction
// digits), exactly what the general reading below gives; anything else is left to it.
bool ParsePlain(std::string_view text, char separator, Fixed4& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  std::uint64_t digits = 0;
  const char* const integer_start = p;
  const char* const integer_end = end - p > 14 ? p + 14 : end;
  while (p != integer_end && static_cast<unsigned>(*p - '0') < 10)
    digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
  bool consumed = p != integer_start;
  int fraction_digits = 0;
  if (p != end && *p == separator) {
    ++p;
    consumed = true;
    const char* const fraction_start = p;
    const char* const fraction_end = end - p > 4 ? p + 4 : end;
    while (p != fraction_end && static_cast<unsigned>(*p - '0') < 10)
      digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    fraction_digits = static_cast<int>(p - fraction_start);
  }
  if (p != end || !consumed) return false;
  const auto count = static_cast<std::int64_t>(
      digits * kPowersOfTenU64[static_cast<std::size_t>(4 - fraction_digits)]);
  value = Fixed4{negative ? -count : count};
  return true;
}

// Every text ReadFixed4 accepts: blanks around, a sign, digits with an optional separator and
// an exponent, any separator. Kept out of line so that the plain reading before it needs no
// stack frame of its own.
[[gnu::noinline]] std::optional<Fixed4> ReadGeneral(std::string_view text, char32_t separator) {
  const bool ascii_separator = separator < 0x80;
  const SeparatorBytes sep =
      ascii_separator ? SeparatorBytes{{static_cast<char>(separator)}, 1} : Encode(separator);
  const char* p = text.data();
  const char* const end = p + text.size();
  auto at_separator = [&] {  // with p != end
    if (ascii_separator) return *p == sep.bytes[0];
    return static_cast<std::size_t>(end - p) >= sep.size &&
           std::memcmp(p, sep.bytes, sep.size) == 0;
  };

  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  // The mantissa's digits as an integer: exact in 64 bits while it fits, in extended precision
  // (one rounding per operation) beyond that.
  std::uint64_t digits = 0;
  Extended wide{};
  bool is_wide = false;
  int fraction_digits = 0;
  bool consumed = false;
  auto take_digit = [&](char c) {
    const unsigned d = static_cast<unsigned>(c - '0');
    // digits * 10 + d fits in 64 bits exactly when digits <= (UINT64_MAX - d) / 10.
    constexpr std::uint64_t kLast = UINT64_MAX / 10;  // 1844674407370955161
    if (!is_wide && (digits < kLast || (digits == kLast && d <= UINT64_MAX % 10))) {
      digits = digits * 10 + d;
    } else {
      if (!is_wide) wide = ExtendedFromInteger<Extended>(digits);
      is_wide = true;
      wide = wide * kTen + ExtendedFromInteger<Extended>(d);
    }
  };
  while (p != end && IsDigit(*p)) {
    take_digit(*p++);
    consumed = true;
  }
  if (p != end && at_separator()) {
    p += sep.size;
    consumed = true;
    while (p != end && IsDigit(*p)) {
      take_digit(*p++);
      ++fraction_digits;
    }
  }
  if (!consumed) return std::nullopt;

  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponent_negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exponent_negative = *p == '-';
      ++p;
    }
    while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (exponent_negative) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return std::nullopt;

  const int scale = exponent - fraction_digits + 4;
  // The common case: an integer count digits · 10^scale that fits in 63 bits. The extended
  // product below is then exact too, so both give the same count.
  if (!is_wide && scale >= 0 && scale < kExactCounts && digits <= kCountLimit[scale]) {
    const auto count = static_cast<std::int64_t>(digits * kPowersOfTenU64[scale]);
    return Fixed4{negative ? -count : count};
  }
  Extended value = is_wide ? wide : ExtendedFromInteger<Extended>(digits);
  const Extended power = PowerOfTen(scale < 0 ? -scale : scale);
  if (IsInf(power)) return std::nullopt;
  value = scale < 0 ? value / power : value * power;
  if (negative) value = -value;
  if (IsInf(value)) return std::nullopt;
  const std::int64_t count = ToInt64Nearest(value);
  if (count == INT64_MIN && !(value >= kLeastCount<Extended> && value < Extended{}))
    return std::nullopt;
  return Fixed4{count};
}

}  // namespace

std::string NotANumberMessage(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

Fixed4 ParseFixed4(std::string_view text, char32_t separator) {
  const std::optional<Fixed4> value = ReadFixed4(text, separator);
  if (!value) throw Fault(NotANumberMessage(text));
  return *value;
}

bool ReadFixed4(std::string_view text, char32_t separator, Fixed4& value) {
  // A separator that the general reading would take for a blank, a sign, a digit or an exponent
  // is read only by the general reading, which looks at those first.
  const bool plain_separator = separator < 0x80 && separator != ' ' && separator != '+' &&
                               separator != '-' && separator != 'e' && separator != 'E' &&
                               !(separator >= '0' && separator <= '9');
  if (plain_separator && ParsePlain(text, static_cast<char>(separator), value)) return true;
  const std::optional<Fixed4> general = ReadGeneral(text, separator);
  if (general) value = *general;
  return general.has_value();
}

std::optional<Fixed4> ReadFixed4(std::string_view text, char32_t separator) {
  if (Fixed4 value; ReadFixed4(text, separator, value)) return value;
  return std::nullopt;
}

namespace {

__extension__ typedef unsigned __int128 UInt128;

char* AppendSeparator(char* out, const SeparatorBytes& sep) {
  std::memcpy(out, sep.bytes, sep.size);
  return out + sep.size;
}

// "00" to "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void PutPair(char* out, std::uint64_t two_digits) {
  std::memcpy(out, &kDigitPairs[static_cast<std::size_t>(2 * two_digits)], 2);
}

// The eight decimal digits of n < 10^8 as byte values 0 to 9, the most significant in the lowest
// byte (first in memory on this little-endian target). Computed on all lanes at once: halves of
// four digits in 32-bit lanes, pairs in 16-bit lanes, digits in bytes; each step divides by
// multiplying with a reciprocal that is exact in its lane's range.
static_assert(std::endian::native == std::endian::little);
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint32_t n) {
  std::uint64_t x = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007FULL;
  x = hundreds | ((x - hundreds * 100) << 16);
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000FULL;
  return tens | ((x - tens * 10) << 8);
}

// AppendUnsigned from 10^8 on.
[[gnu::noinline]] char* AppendLargeUnsigned(char* out, std::uint64_t n) {
  // The number of digits from the number of bits: 1233 / 4096 is just above log10(2).
  const int estimate = (std::bit_width(n) * 1233) >> 12;
  const int length = estimate + 1 - (n < kPowersOfTenU64[static_cast<std::size_t>(estimate)]);
  char* p = out + length;
  while (n >= 100) {
    p -= 2;
    PutPair(p, n % 100);
    n /= 100;
  }
  if (n >= 10) {
    PutPair(p - 2, n);
  } else {
    p[-1] = static_cast<char>('0' + n);
  }
  return out + length;
}

// Writes the decimal digits of n (no leading zeros; "0" for zero); may use 8 bytes at `out`
// whatever the length. Most integer parts have one to four digits, which take one or two pairs;
// below 10^8 the rest take no loop. Inlined into the formatting; the rare large numbers are not.
[[gnu::always_inline]] inline char* AppendUnsigned(char* out, std::uint64_t n) {
  if (n < 100) {
    if (n < 10) {
      *out = static_cast<char>('0' + n);
      return out + 1;
    }
    PutPair(out, n);
    return out + 2;
  }
  if (n < 10000) {
    const std::uint64_t high = n / 100;
    if (high < 10) {
      *out = static_cast<char>('0' + high);
      PutPair(out + 1, n % 100);
      return out + 3;
    }
    PutPair(out, high);
    PutPair(out + 2, n % 100);
    return out + 4;
  }
  if (n < 100000000) {
    const std::uint64_t digits = EightDigits(static_cast<std::uint32_t>(n));
    const int leading_zeros = std::countr_zero(digits) / 8;  // digits != 0 as n >= 10000
    const std::uint64_t text = (digits >> (8 * leading_zeros)) | 0x3030303030303030ULL;
    std::memcpy(out, &text, 8);
    return out + (8 - leading_zeros);
  }
  return AppendLargeUnsigned(out, n);
}

// "-", integer part, then separator and the fraction digits without trailing zeros.
// `fraction` holds `fraction_width` digits.
char* AppendDecimal(char* out, bool negative, std::uint64_t integer, std::uint64_t fraction,
                    int fraction_width, char32_t separator) {
  if (negative) *out++ = '-';
  out = AppendUnsigned(out, integer);
  if (fraction == 0) return out;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --fraction_width;
  }
  out = AppendSeparator(out, Encode(separator));
  char buf[20];
  for (int i = fraction_width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  std::memcpy(out, buf, static_cast<std::size_t>(fraction_width));
  return out + fraction_width;
}

std::uint64_t Magnitude(std::int64_t count) {
  return count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
}

// AppendFixed4's text, inlined where many values are written in a row.
[[gnu::always_inline]] inline char* AppendFixed4Inline(char* out, Fixed4 value,
                                                       char32_t separator) {
  const std::uint64_t m = Magnitude(value.count);
  if (value.count < 0) *out++ = '-';
  out = AppendUnsigned(out, m / 10000);
  const auto fraction = static_cast<std::uint32_t>(m % 10000);
  if (fraction == 0) return out;
  if (separator < 0x80) {
    *out++ = static_cast<char>(separator);
  } else {
    out = AppendSeparator(out, Encode(separator));
  }
  // All four digits, then keep them up to the last that is not zero.
  const std::uint32_t high = fraction / 100, low = fraction % 100;
  PutPair(out, high);
  PutPair(out + 2, low);
  if (low != 0) return out + (low % 10 != 0 ? 4 : 3);
  return out + (high % 10 != 0 ? 2 : 1);
}

}  // namespace

char* AppendFixed4(char* out, Fixed4 value, char32_t separator) {
  return AppendFixed4Inline(out, value, separator);
}

char* AppendFixed4Fields(char* out, std::span<const Fixed4> values, char field,
                         char32_t separator) {
  for (const Fixed4 value : values) {
    *out++ = field;
    if (value.count == 0) {  // every point a scheme leaves alone
      *out++ = '0';
      continue;
    }
    out = AppendFixed4Inline(out, value, separator);
  }
  return out;
}

char* AppendFloat15(char* out, Fixed4 value, char32_t separator) {
  const std::uint64_t m = Magnitude(value.count);
  // Below 10^11 a value has at most 15 significant digits and the extended quotient lies far
  // closer to it than half a unit of the 18th digit, so the text is the exact one.
  if (m < 1000000000000000ULL) return AppendFixed4(out, value, separator);

  // From 10^11 to 922337203685477.5807: take count / 10000 in extended precision, round its
  // exact binary value to 18 significant digits (to nearest, ties to even), then to 15 digits
  // with a 5 or more in the 16th digit rounding up.
  const Extended v = ExtendedFromInteger<Extended>(m) / kPowersOfTen.p[4];
  int e2 = 0;
  const Extended fraction = Frexp(v, &e2);  // v = fraction · 2^e2, fraction in [0.5, 1)
  const std::uint64_t mantissa = ToUint64Truncated(Ldexp(fraction, 64));
  const int shift = 64 - e2;  // v = mantissa / 2^shift; 10^11 <= v < 10^15 gives 14..28
  // Decimal exponent of v: 11 to 14.
  int e10 = 11;
  while (e10 < 14 && v >= kPowersOfTen.p[e10 + 1]) ++e10;
  // N18 = round(v · 10^(17 − e10)) with 17 − e10 in 3..6.
  const UInt128 scaled =
      static_cast<UInt128>(mantissa) * kPowersOfTenU64[static_cast<std::size_t>(17 - e10)];
  const UInt128 one = static_cast<UInt128>(1) << shift;
  UInt128 n18 = scaled >> shift;
  const UInt128 rest = scaled & (one - 1);
  const UInt128 half = one >> 1;
  if (rest > half || (rest == half && (n18 & 1))) ++n18;
  // Half up at the 16th digit.
  std::uint64_t n15 = static_cast<std::uint64_t>(n18 / 1000);
  if (n18 % 1000 >= 500) ++n15;
  // n15 · 10^(e10 − 14) is the value; e10 − 14 is -3..0, so 0 to 3 fraction digits.
  const int fraction_width = 14 - e10;
  std::uint64_t unit = 1;
  for (int i = 0; i < fraction_width; ++i) unit *= 10;
  return AppendDecimal(out, value.count < 0, n15 / unit, n15 % unit, fraction_width, separator);
}

std::string FormatFixed4(Fixed4 value, char32_t separator) {
  char buf[kMaxFormattedLength];
  return std::string(buf, AppendFixed4(buf, value, separator));
}

std::string FormatFloat15(Fixed4 value, char32_t separator) {
  char buf[kMaxFormattedLength];
  return std::string(buf, AppendFloat15(buf, value, separator));
}

}  // namespace airwash
