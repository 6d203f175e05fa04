/*
 * Builds the About window once, in its constructor: a fixed-size dialog with a stretched icon and
 * a table of text lines turned into labels. The dialog's palette and font are set first, and each
 * label then starts from that font and changes only its underline and text colour. The main window
 * opens the dialog through Form2.
 */
#include "O_programme.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>

#include "about_texts.h"
#include "window_style.h"

namespace airwash {

// Null until the dialog is created; TForm1::N6Click uses the pointer without a check, so it must
// be set before the menu command can run.
TForm2* Form2 = nullptr;

namespace {

using namespace style;

// One label of the window. The strings are UTF-8 and are not owned; left and top are pixels inside
// the dialog.
struct Line {
  const char* name;
  const char* text;
  int left, top;
  QColor colour;
  bool underline;
};

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Опрограмме"));
  // Outer size 696 × 236 with a frame of 4 and a caption of 19 pixels.
  setFixedSize(688, 209);
  move(201, 200);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  palette.setColor(QPalette::WindowText, kNavy);
  setPalette(palette);
  const QFont font = WindowFont(11, true);
  setFont(font);

  ProgramIcon = new QLabel(this);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(16, 16, 65, 57);
  ProgramIcon->setScaledContents(true);  // the 32 × 32 icon stretched to fill its frame
  ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

  const Line lines[] = {
      {"Label1", "Программа расчёта параметров воздуха в кондиционере с камерой орошения", 96, 24,
       kNavy, false},
      {"Label2", about::kVersion, 96, 48, kNavy, false},
      {"Label3", "Разработчик :", 96, 72, kGreen, true},
      {"Label4", about::kDeveloper1, 216, 72, kMaroon, false},
      {"Label5", about::kDeveloper2, 216, 88, kMaroon, false},
      {"Label6", about::kDepartment, 216, 112, kMaroon, false},
      {"Label7", about::kInstitution, 216, 128, kMaroon, false},
      {"Label8", "Справки по тел.:", 96, 152, kNavy, true},
      {"Label9", about::kPhone, 216, 152, kTeal, false},
      {"Label10", about::kEmail, 96, 176, kNavy, true},
  };
  for (const Line& line : lines) {
    auto* label = new QLabel(QString::fromUtf8(line.text), this);
    label->setObjectName(QString::fromUtf8(line.name));
    label->setTextFormat(Qt::PlainText);
    QFont label_font = font;
    label_font.setUnderline(line.underline);
    label->setFont(label_font);
    QPalette label_palette = label->palette();
    label_palette.setColor(QPalette::WindowText, line.colour);
    label->setPalette(label_palette);
    label->move(line.left, line.top);
    // The size comes from the text and the font, so this has to follow setFont.
    label->adjustSize();
  }
}

}  // namespace airwash
