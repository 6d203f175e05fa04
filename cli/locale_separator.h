// The decimal separator of the user's locale, decided from the locale's own conventions.
#pragma once

namespace airwash::cli {

// The locale name that governs numbers: LC_ALL, then LC_NUMERIC, then LANG, the first that is
// set and not empty; nullptr when none is.
const char* NumericLocaleName(const char* lc_all, const char* lc_numeric, const char* lang);

// The radix character of the named locale as the C library knows it. '.' for the C and POSIX
// locales, for a name that is not an installed locale, and for nullptr.
char32_t DecimalSeparatorOf(const char* locale_name);

// The separator for the environment this process runs in.
char32_t EnvironmentDecimalSeparator();

}  // namespace airwash::cli
