// The decimal separator of the user's regional settings, as the engine takes it.
#pragma once

#include <QString>
#include <functional>

namespace airwash {

// The first character of the system locale's decimal point; '.' when the settings give none.
char32_t SystemDecimalSeparator();

// Tests replace where the decimal point is read from (by default QLocale::system()); an empty
// function restores the default.
void SetDecimalPointSource(std::function<QString()> source);

}  // namespace airwash
