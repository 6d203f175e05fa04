#include "O_programme.h"

namespace airwash {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Опрограмме"));
}

}  // namespace airwash
