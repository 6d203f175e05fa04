#include "locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace airwash::cli {

namespace {

// The first character of a UTF-8 text, or 0 when the text is empty or not valid UTF-8.
char32_t FirstCharacter(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (p[0] == 0) return 0;
  if (p[0] < 0x80) return p[0];
  int length = 0;
  char32_t c = 0;
  if ((p[0] & 0xE0) == 0xC0) {
    length = 2;
    c = p[0] & 0x1F;
  } else if ((p[0] & 0xF0) == 0xE0) {
    length = 3;
    c = p[0] & 0x0F;
  } else if ((p[0] & 0xF8) == 0xF0) {
    length = 4;
    c = p[0] & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  return c;
}

}  // namespace

const char* NumericLocaleName(const char* lc_all, const char* lc_numeric, const char* lang) {
  for (const char* name : {lc_all, lc_numeric, lang})
    if (name != nullptr && name[0] != '\0') return name;
  return nullptr;
}

char32_t DecimalSeparatorOf(const char* locale_name) {
  if (locale_name == nullptr || std::strcmp(locale_name, "C") == 0 ||
      std::strcmp(locale_name, "POSIX") == 0)
    return '.';
  // A locale object of its own: the process-wide locale (and with it printf) stays "C".
  locale_t locale = newlocale(LC_NUMERIC_MASK, locale_name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return '.';
  const char32_t c = FirstCharacter(nl_langinfo_l(RADIXCHAR, locale));
  freelocale(locale);
  return c == 0 ? U'.' : c;
}

char32_t EnvironmentDecimalSeparator() {
  return DecimalSeparatorOf(
      NumericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG")));
}

}  // namespace airwash::cli
