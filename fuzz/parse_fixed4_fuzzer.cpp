// ParseFixed4 on any text: the same count or the same fault as the plain reference
// implementation, and every count it gives written back by AppendFixed4 exactly as the
// reference writes it (alone and as a field) and read again to the same count.
//
// Input: one byte choosing the separator, then the text (or, for the formatting checks, the
// first eight bytes of it as a count).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "fault.h"
#include "fixed4.h"
#include "reference_fixed4.h"

namespace {

using airwash::Fault;
using airwash::Fixed4;

struct Parsed {
  std::optional<Fixed4> value;
  std::string fault;
};

template <typename Parse>
Parsed Try(Parse parse) {
  Parsed p;
  try {
    p.value = parse();
  } catch (const Fault& f) {
    p.fault = f.Message(U'.');
  }
  return p;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckFormatting(Fixed4 value, char32_t separator) {
  char fast[airwash::kMaxFormattedLength], plain[airwash::kMaxFormattedLength];
  const std::string_view a(
      fast, static_cast<std::size_t>(airwash::AppendFixed4(fast, value, separator) - fast));
  const std::string_view b(
      plain, static_cast<std::size_t>(
                 airwash::reference::ReferenceAppendFixed4(plain, value, separator) - plain));
  Check(a == b);
  Check(airwash::FormatFixed4(value, separator) == a);
  char field[airwash::kMaxFormattedLength + 1];
  const Fixed4 values[] = {value};
  const char* const field_end = airwash::AppendFixed4Fields(field, values, ';', separator);
  Check(std::string_view(field, static_cast<std::size_t>(field_end - field)) ==
        ";" + std::string(a));
  // Read back, unless the separator is itself a digit and the text therefore ambiguous.
  if (!(separator >= U'0' && separator <= U'9')) Check(airwash::ParseFixed4(a, separator) == value);
  // Below 10^11 the 15-digit text is the exact one.
  const std::uint64_t magnitude = value.count < 0 ? 0 - static_cast<std::uint64_t>(value.count)
                                                  : static_cast<std::uint64_t>(value.count);
  const std::string float15 = airwash::FormatFloat15(value, separator);
  if (magnitude < 1000000000000000ULL) Check(float15 == a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The usual separators, multi-byte ones, and ASCII characters that other parts of a number
  // (blanks, signs, digits, the exponent letter) also use.
  static constexpr char32_t kSeparators[] = {U'.', U',',  U'\u066B', U'\U0001F4A7', U' ', U'+',
                                             U'-', U'e',  U'E',      U'0',          U'5', U'\'',
                                             U'x', U'\0', U'\t',     U'"'};
  const char32_t separator = kSeparators[data[0] % std::size(kSeparators)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const Parsed fast = Try([&] { return airwash::ParseFixed4(text, separator); });
  const Parsed plain =
      Try([&] { return airwash::reference::ReferenceParseFixed4(text, separator); });
  Check(fast.value == plain.value);
  Check(fast.fault == plain.fault);
  if (!fast.value)
    Check(fast.fault == "'" + std::string(text) + "' is not a valid floating point value");
  if (fast.value) CheckFormatting(*fast.value, separator);

  if (text.size() >= 8) {
    std::int64_t count;
    std::memcpy(&count, text.data(), 8);
    CheckFormatting(Fixed4{count}, separator);
  }
  return 0;
}
