// How a field of an input holds its value, for the main window's twelve fields and the fields of
// "Условия проектирования…" alike: a value written into a field is kept with the text written
// for it, and a field whose text is still that one holds the value as written, not as read back;
// any other text is read in the window's decimal separator and refused when it is not a number.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "fixed4.h"

namespace airwash {

struct SetValue {
  Fixed4 value;
  QString text;
};

// `value` with the text a field shows for it in `separator`.
SetValue WriteValue(Fixed4 value, char32_t separator);

// The value a field holds with `text` in it, `set` being what was last written into it (if
// anything). Nothing when the text is not a number; `fault` then says why ("'<text>' is not a
// valid floating point value"), as a calculation of the text would.
std::optional<Fixed4> ReadFieldValue(const QString& text, const std::optional<SetValue>& set,
                                     char32_t separator, std::string* fault);

}  // namespace airwash
