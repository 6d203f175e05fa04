/*
 * Checks the passage of numbers between decimal text, counts of ten-thousandths and extended
 * arithmetic, with exact integers or exact strings as expected values. Accepted texts run as one
 * named test per table row, the row itself supplying the name and its printed form; refused texts
 * and the formatted values loop inside single tests. The rounding of a computed value to a count
 * and the faults of the arithmetic are tested apart from the text. Failures are recognised by the
 * message of the thrown Fault, since several causes share that one type.
 */
#include "fixed4.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "extended.h"

namespace airwash {
namespace {

// One accepted text; count is the value times 10000, so "12,5" read with ',' expects 125000.
struct ParseCase {
  const char* text;
  char32_t separator;
  std::int64_t count;
};

class ParseAccepts : public testing::TestWithParam<ParseCase> {};

// A character of a case's text as a word of its test name: letters and digits as they are.
std::string Spelled(char32_t c) {
  switch (c) {
    case ' ':
      return "blank";
    case '+':
      return "plus";
    case '-':
      return "minus";
    case ',':
      return "comma";
    case '.':
      return "point";
  }
  // The range check comes first because isalnum is undefined for values beyond unsigned char. Test
  // names may hold only letters, digits and underscores, so other characters must become words.
  if (c < 0x80 && std::isalnum(static_cast<int>(c))) return std::string(1, static_cast<char>(c));
  char code[16];
  std::snprintf(code, sizeof code, "u%04X", static_cast<unsigned>(c));
  return code;
}

// A stable name from the case's text and separator, e.g. "minus_0_comma_00015_with_comma": the
// test's name, and what a listing of the tests prints for its parameter.
std::string CaseName(const ParseCase& c) {
  std::string name, word;
  // Ends the current word. An empty word adds nothing, so two special characters in a row never
  // leave a double underscore.
  auto flush = [&] {
    if (!word.empty()) name += (name.empty() ? "" : "_") + word;
    word.clear();
  };
  for (const char* p = c.text; *p != '\0';) {
    // Where char is signed, a byte from 0x80 up would otherwise widen to a huge char32_t.
    char32_t ch = static_cast<unsigned char>(*p++);
    if (ch >= 0x80) {  // UTF-8: the lead byte's bits, then six from each continuation byte
      const int more = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : 1;
      // For U+066B, bytes D9 AB: more is 1, the mask 0x1F leaves 0x19, and (0x19 << 6) | 0x2B is
      // 0x66B.
      ch &= 0x7Fu >> (more + 1);
      // The check for the terminator keeps a sequence cut short from reading past the end of the
      // text.
      for (int i = 0; i < more && *p != '\0'; ++i)
        ch = (ch << 6) | (static_cast<unsigned char>(*p++) & 0x3Fu);
    }
    const std::string spelled = Spelled(ch);
    // A single character is a letter or digit and joins the running word; the spelled-out words
    // are all longer and stand alone, so "12,5" becomes 12_comma_5.
    if (spelled.size() == 1) {
      word += spelled;
    } else {
      flush();
      word = spelled;
      flush();
    }
  }
  flush();
  return name + "_with_" + Spelled(c.separator);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in ParseCase's namespace.
// Without it the struct's raw bytes would be printed, including a pointer that can differ between
// runs.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << CaseName(c); }

TEST_P(ParseAccepts, GivesTheCount) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseFixed4(c.text, c.separator).count, c.count) << '"' << c.text << '"';
}

// Names must be unique, so a text and separator may appear together only once. Halves of a count
// go to even: 0,00005 is 0.5 and gives 0, 0,00015 is 1.5 and gives 2, 0,00025 is 2.5 and gives 2.
// An exponent letter without digits counts as exponent zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseAccepts,
    testing::Values(ParseCase{"0", ',', 0}, ParseCase{" 0 ", ',', 0}, ParseCase{"+0", ',', 0},
                    ParseCase{"-0", ',', 0}, ParseCase{"12,5", ',', 125000},
                    ParseCase{"12.5", '.', 125000}, ParseCase{"1e3", ',', 10000000},
                    ParseCase{"1E+3", ',', 10000000}, ParseCase{"1e", ',', 10000},
                    ParseCase{",", ',', 0}, ParseCase{",5", ',', 5000}, ParseCase{"5,", ',', 50000},
                    ParseCase{"0,00005", ',', 0}, ParseCase{"0,00015", ',', 2},
                    ParseCase{"0,00025", ',', 2}, ParseCase{"-0,00015", ',', -2},
                    ParseCase{"922337203685477,5807", ',', INT64_MAX},
                    ParseCase{"-922337203685477,5808", ',', INT64_MIN},
                    ParseCase{"  -17,05e0  ", ',', -170500}, ParseCase{"1e-4", '.', 1},
                    ParseCase{"25e-1", '.', 25000},
                    ParseCase{"000000000000000000000012", '.', 120000},
                    ParseCase{"3\u066B25", U'\u066B', 32500}),
    [](const auto& info) { return CaseName(info.param); });

// Some texts are well formed but too large: 1e15 would need a count of 10^19, and
// 922337203685477,5808 is one count above INT64_MAX, though its negative is accepted. Tabs do not
// pass as blanks.
TEST(ParseRefuses, WithTheTextQuoted) {
  // clang-format off
  const std::pair<const char*, char32_t> texts[] = {
      {"", ','},     {"12.5", ','},  {"12,5", '.'},  {"e3", ','},     {"+", ','},
      {"-", ','},    {"1 000", ','}, {"1e15", ','},  {"\t1", ','},    {"1\t", ','},
      {"1e5000", '.'}, {"0e4999", '.'}, {"1,5", U'\u066B'}, {"7e400", '.'}, {"1,2,3", ','},
      {"922337203685477,5808", ','}, {"--1", ','}, {"1e+-2", ','},
  };
  // clang-format on
  for (const auto& [text, separator] : texts) {
    try {
      ParseFixed4(text, separator);
      ADD_FAILURE() << "accepted \"" << text << '"';
    } catch (const Fault& f) {
      EXPECT_EQ(f.Message(','), std::string("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST(ParseFixed4, ReadsAtMostFiveHundredInTheExponent) {
  // Digits stop being read once the exponent reaches 500, and what is left is refused.
  EXPECT_THROW(ParseFixed4("0e5001", '.'), Fault);
  EXPECT_EQ(ParseFixed4("0e-499", '.').count, 0);
  // Thirty digits overflow a 64-bit integer, yet the value 0.12345678… is in range: 1234.5678…
  // counts, rounded to 1235.
  EXPECT_EQ(ParseFixed4("123456789012345678901234567890e-30", '.').count, 1235);
}

// The two forms differ only when a value needs more than 15 significant digits: fixed4 keeps all
// four decimals, float15 rounds.
struct FormatCase {
  std::int64_t count;
  const char* fixed4;
  const char* float15;
};

// At the 16th digit a 5 goes up, not to even: 100000000000,0005 becomes 100000000000,001, while
// ,0004 is dropped. A carry can run through the whole number, as in 999999999999,9999.
TEST(Format, BothFormsWithComma) {
  // clang-format off
  const FormatCase cases[] = {
      {251234, "25,1234", "25,1234"},
      {-35000, "-3,5", "-3,5"},
      {1, "0,0001", "0,0001"},
      {-1, "-0,0001", "-0,0001"},
      {0, "0", "0"},
      {125000, "12,5", "12,5"},
      {1000000, "100", "100"},
      {255000, "25,5", "25,5"},
      {999999999999999, "99999999999,9999", "99999999999,9999"},
      {1234567890123456, "123456789012,3456", "123456789012,346"},
      {-1234567890123456, "-123456789012,3456", "-123456789012,346"},
      {9999999999999999, "999999999999,9999", "1000000000000"},
      {INT64_MAX, "922337203685477,5807", "922337203685478"},
      {INT64_MIN, "-922337203685477,5808", "-922337203685478"},
      {1000000000000000, "100000000000", "100000000000"},
      {1000000000000005, "100000000000,0005", "100000000000,001"},
      {1000000000000004, "100000000000,0004", "100000000000"},
  };
  // clang-format on
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFixed4(Fixed4{c.count}, ','), c.fixed4) << c.count;
    EXPECT_EQ(FormatFloat15(Fixed4{c.count}, ','), c.float15) << c.count;
  }
}

// Blanks, signs, digits and the exponent letter are read before the separator, whatever it is.
TEST(ParseFixed4, SeparatorThatLooksLikeAnotherPart) {
  EXPECT_EQ(ParseFixed4(" 5", ' ').count, 50000);
  // After a digit the blank is the separator, so this is 1.5; the leading blank above is skipped.
  EXPECT_EQ(ParseFixed4("1 5", ' ').count, 15000);
  EXPECT_EQ(ParseFixed4("-5", '-').count, -50000);
  // Read as 1.3: after the 1, the letter serves as separator and starts no exponent.
  EXPECT_EQ(ParseFixed4("1e3", 'e').count, 13000);
  EXPECT_EQ(ParseFixed4("15", '5').count, 150000);
}

TEST(Format, AnySeparatorCharacter) {
  EXPECT_EQ(FormatFixed4(Fixed4{125000}, '.'), "12.5");
  EXPECT_EQ(FormatFixed4(Fixed4{125000}, U'\u066B'), "12\u066B5");
  EXPECT_EQ(FormatFloat15(Fixed4{-1234567890123456}, U'\u066B'), "-123456789012\u066B346");
  // A four-byte UTF-8 separator must survive the round trip, so writer and reader have to agree on
  // its encoding.
  EXPECT_EQ(ParseFixed4(FormatFixed4(Fixed4{-98765}, U'\U0001F600'), U'\U0001F600').count, -98765);
}

// Store takes a number already scaled to counts, so 20000.5 is half a count above 20000, not a
// value to multiply by 10000.
TEST(Store, RoundsHalvesToEven) {
  EXPECT_EQ(Store(20000.5L).count, 20000);
  EXPECT_EQ(Store(20001.5L).count, 20002);
  EXPECT_EQ(Store(0.5L).count, 0);
  EXPECT_EQ(Store(1.5L).count, 2);
  EXPECT_EQ(Store(2.5L).count, 2);
  EXPECT_EQ(Store(-2.5L).count, -2);
  EXPECT_EQ(Store(-0x1p63L).count, INT64_MIN);
  // Exact in a 64-bit significand, and a tie whose even neighbour is -2^63, still in range.
  EXPECT_EQ(Store(-0x1p63L + 0.5L).count, INT64_MIN);
  EXPECT_EQ(Store(0x1p63L - 1).count, INT64_MAX);
}

TEST(Store, OutsideTheCountRangeIsInvalid) {
  // 2^63 - 0.5 lies below the limit but ties to even at 2^63, one past INT64_MAX, so the range
  // must hold after rounding.
  for (long double x : {0x1p63L, 0x1p63L - 0.5L, -0x1p63L - 1, 1e30L, -1e30L}) {
    try {
      Store(x);
      ADD_FAILURE() << "stored " << static_cast<double>(x);
    } catch (const Fault& f) {
      EXPECT_STREQ(f.what(), "Invalid floating point operation");
    }
  }
}

TEST(Ext, FaultsCarryTheirMessages) {
  // Turns the result into a string either way, so an absent fault shows up as a readable mismatch.
  auto message = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const Fault& fault) {
      return fault.what();
    }
    return "no fault";
  };
  EXPECT_EQ(message([] { return Ext(5) / Ext(0); }), "Floating point division by zero");
  EXPECT_EQ(message([] { return Ext(-5) / Ext(-0.0L); }), "Floating point division by zero");
  EXPECT_EQ(message([] { return Ext(0) / Ext(0); }), "Invalid floating point operation");
  EXPECT_EQ(message([] { return Sqrt(Ext(-1e-30L)); }), "Invalid floating point operation");
  // An overflow is reported however it travels on: to the store, through a NaN, or into a
  // division that would otherwise turn it into zero or a division by zero.
  EXPECT_EQ(message([] { return Store(Ext(1e4000L) * Ext(1e4000L) - 1); }),
            "Floating point overflow");
  // 1e4000 fits the extended range but its square does not; infinity minus infinity is then a NaN,
  // which must still report the overflow rather than an invalid operation.
  EXPECT_EQ(message([] {
              const Ext inf = Ext(1e4000L) * Ext(1e4000L);
              return Store(inf - inf);
            }),
            "Floating point overflow");
  EXPECT_EQ(message([] { return Ext(1) / (Ext(1e4000L) * Ext(1e4000L)); }),
            "Floating point overflow");
  EXPECT_EQ(message([] { return (Ext(1e4000L) * Ext(1e4000L)) / Ext(0); }),
            "Floating point overflow");
  EXPECT_EQ(message([] { return Store(Sqrt(Ext(1e4000L) * Ext(1e4000L))); }),
            "Floating point overflow");
  // The product is negative infinity, so the overflow takes precedence over the root of a negative
  // number.
  EXPECT_EQ(message([] { return Sqrt(Ext(-1e4000L) * Ext(1e4000L)); }), "Floating point overflow");
  // Negative zero is not below zero, so a test of the sign bit alone would wrongly refuse it.
  EXPECT_EQ(message([] { return Sqrt(Ext(-0.0L)); }), "no fault");
}

}  // namespace
}  // namespace airwash
