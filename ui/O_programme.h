// The About window TForm2: what the program is, its version and where to ask.
#pragma once

#include <QDialog>

namespace airwash {

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
};

// The About window of the running program, created hidden at start-up.
extern TForm2* Form2;

}  // namespace airwash
