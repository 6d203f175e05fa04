// The first, plain implementation of the text conversions, the oracle for the engine's faster one.
#pragma once

#include <string_view>

#include "fixed4.h"

namespace airwash::reference {

Fixed4 ReferenceParseFixed4(std::string_view text, char32_t separator);
char* ReferenceAppendFixed4(char* out, Fixed4 value, char32_t separator);

}  // namespace airwash::reference
