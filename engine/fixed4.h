// Fixed4: a signed decimal quantity with four fraction digits, held as a count of 1/10000 units,
// and its text conversions.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace airwash {

struct Fixed4 {
  std::int64_t count = 0;  // value × 10000

  static constexpr Fixed4 FromCount(std::int64_t c) { return Fixed4{c}; }
  friend constexpr auto operator<=>(Fixed4, Fixed4) = default;
};

// Reads an input field's text; throws Fault("'<text>' is not a valid floating point value")
// (fault.h).
Fixed4 ParseFixed4(std::string_view text, char32_t separator);
// The same reading without a fault: nothing for a text that is not a number.
std::optional<Fixed4> ReadFixed4(std::string_view text, char32_t separator);
// The same for a caller that reads many (the calculation's inputs): true with the count in
// `value`, or false with `value` as it was. No optional is made on the way, whose flag, stored
// as a byte and read back with the count, stalls the reader.
bool ReadFixed4(std::string_view text, char32_t separator, Fixed4& value);
// "'<text>' is not a valid floating point value".
std::string NotANumberMessage(std::string_view text);

// The exact decimal text: "-", integer digits, separator and fraction without trailing zeros.
std::string FormatFixed4(Fixed4 value, char32_t separator);
// The value taken as an extended binary number and written with 15 significant digits.
std::string FormatFloat15(Fixed4 value, char32_t separator);

// Appending forms for bulk output: write the text at `out`, using at most kMaxFormattedLength
// bytes there (a few beyond the text's end may be overwritten), and return the text's end.
inline constexpr std::size_t kMaxFormattedLength = 32;
char* AppendFixed4(char* out, Fixed4 value, char32_t separator);
char* AppendFloat15(char* out, Fixed4 value, char32_t separator);
// Each value after the byte `field`, as AppendFixed4 writes it, in one loop with the formatting
// inlined: for a writer of many columns. Uses at most values.size() · (kMaxFormattedLength + 1)
// bytes at `out`.
char* AppendFixed4Fields(char* out, std::span<const Fixed4> values, char field, char32_t separator);

// The separator as UTF-8 bytes (one character, one to four bytes).
std::string EncodeSeparator(char32_t separator);

}  // namespace airwash
