/*
 * Keeps a number beside the text formatted from it, so that an untouched field loses nothing by
 * parsing.
 */
#include "field_value.h"

namespace airwash {

SetValue WriteValue(Fixed4 value, char32_t separator) {
  return SetValue{value, QString::fromStdString(FormatFixed4(value, separator))};
}

std::optional<Fixed4> ReadFieldValue(const QString& text, const std::optional<SetValue>& set,
                                     char32_t separator, std::string* fault) {
  // Compared before parsing: an exact match returns the stored value, whatever the separator.
  if (set && set->text == text) return set->value;
  const std::string bytes = text.toStdString();
  const std::optional<Fixed4> value = ReadFixed4(bytes, separator);
  if (!value && fault) *fault = NotANumberMessage(bytes);
  return value;
}

}  // namespace airwash
