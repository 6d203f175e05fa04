/*
 * Takes the first code point of the decimal point text, read from a replaceable source or the
 * system locale; an empty text or a zero gives '.'.
 */
#include "decimal_separator.h"

#include <QLocale>

namespace airwash {
namespace {

std::function<QString()>& Source() {
  static std::function<QString()> source;
  return source;
}

}  // namespace

char32_t SystemDecimalSeparator() {
  const QString point = Source() ? Source()() : QLocale::system().decimalPoint();
  const QList<uint> chars = point.toUcs4();
  return chars.isEmpty() || chars.front() == 0 ? U'.' : char32_t(chars.front());
}

void SetDecimalPointSource(std::function<QString()> source) { Source() = std::move(source); }

}  // namespace airwash
