// The first, plain implementation of ParseFixed4 and AppendFixed4, kept unchanged as the oracle
// the fuzzer holds the engine's faster ones against: same count or same fault, same text.
#include "reference_fixed4.h"

#include <cstring>
#include <string>

#include "fault.h"

namespace airwash::reference {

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
  const std::string s = airwash::EncodeSeparator(c);
  std::memcpy(sep.bytes, s.data(), s.size());
  sep.size = s.size();
  return sep;
}

// 10^n for 0 <= n <= 27 is exact in extended precision.
constexpr int kExactPowers = 28;
constexpr auto kPowersOfTen = [] {
  struct Table {
    long double p[kExactPowers];
  } t{};
  long double v = 1;
  for (int i = 0; i < kExactPowers; ++i) {
    t.p[i] = v;
    v *= 10;
  }
  return t;
}();

// 10^n in extended precision; exact up to 10^27, beyond that a product of exact powers.
long double PowerOfTen(int n) {
  if (n > 5000) return __builtin_infl();  // beyond the extended range in any case
  long double r = 1;
  while (n >= kExactPowers) {
    r *= kPowersOfTen.p[kExactPowers - 1];
    n -= kExactPowers - 1;
  }
  return r * kPowersOfTen.p[n];
}

[[noreturn]] void RaiseNotANumber(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw Fault(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Fixed4 ReferenceParseFixed4(std::string_view text, char32_t separator) {
  const SeparatorBytes sep = Encode(separator);
  const char* p = text.data();
  const char* const end = p + text.size();
  auto at_separator = [&] {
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
  long double wide = 0;
  bool is_wide = false;
  int fraction_digits = 0;
  bool consumed = false;
  auto take_digit = [&](char c) {
    const unsigned d = static_cast<unsigned>(c - '0');
    if (!is_wide && digits <= (UINT64_MAX - d) / 10) {
      digits = digits * 10 + d;
    } else {
      if (!is_wide) wide = static_cast<long double>(digits);
      is_wide = true;
      wide = wide * 10 + d;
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
  if (!consumed) RaiseNotANumber(text);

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
  if (p != end) RaiseNotANumber(text);

  long double value = is_wide ? wide : static_cast<long double>(digits);
  const int scale = exponent - fraction_digits + 4;
  const long double power = PowerOfTen(scale < 0 ? -scale : scale);
  if (__builtin_isinf(power)) RaiseNotANumber(text);
  value = scale < 0 ? value / power : value * power;
  if (negative) value = -value;
  if (__builtin_isinf(value)) RaiseNotANumber(text);
  const long long count = __builtin_llrintl(value);
  if (count == INT64_MIN && !(value >= -0x1p63L && value < 0)) RaiseNotANumber(text);
  return Fixed4{count};
}

namespace {

__extension__ typedef unsigned __int128 UInt128;

char* AppendSeparator(char* out, const SeparatorBytes& sep) {
  std::memcpy(out, sep.bytes, sep.size);
  return out + sep.size;
}

// Writes the decimal digits of n (no leading zeros; "0" for zero).
char* AppendUnsigned(char* out, std::uint64_t n) {
  char buf[20];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (len > 0) *out++ = buf[--len];
  return out;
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

}  // namespace

char* ReferenceAppendFixed4(char* out, Fixed4 value, char32_t separator) {
  const std::uint64_t m = Magnitude(value.count);
  return AppendDecimal(out, value.count < 0, m / 10000, m % 10000, 4, separator);
}

}  // namespace airwash::reference
