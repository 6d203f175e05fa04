// The About window TForm2 ("Опрограмме"): what the program is, its version, who made it and
// where to ask. It has no buttons; its close button returns to the main window.
#pragma once

#include <QDialog>

class QLabel;

namespace airwash {

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  QLabel* ProgramIcon = nullptr;
};

// The About window of the running program, created hidden at start-up.
extern TForm2* Form2;

}  // namespace airwash
