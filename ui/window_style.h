// The colours that carry meaning in the windows and their font, in one place for both forms.
#pragma once

#include <QColor>
#include <QFont>

namespace airwash::style {

inline const QColor kMaroon(128, 0, 0);
inline const QColor kNavy(0, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kTeal(0, 128, 128);
inline const QColor kBlue(0, 0, 255);
inline const QColor kPurple(128, 0, 128);
inline const QColor kFuchsia(255, 0, 255);
inline const QColor kAqua(0, 255, 255);

// The windows' font family at a pixel size; where it is missing the platform's sans-serif takes
// its place at the same size.
inline QFont WindowFont(int pixels, bool bold, bool underline = false) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

}  // namespace airwash::style
