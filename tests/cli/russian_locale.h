// A Russian locale for the tests that run the tool under a decimal separator ','.
#pragma once

#include <string>

namespace airwash::cli::test {

// A directory for LOCPATH that holds ru_RU.UTF-8 (decimal separator ','), made once with
// localedef from the system's locale sources.
std::string RussianLocaleDirectory();

}  // namespace airwash::cli::test
