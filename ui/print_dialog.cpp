#include "print_dialog.h"

#include <QPrintDialog>

namespace airwash {

bool ConfirmPrinting(const PrintDialog& dialog, QPrinter& printer, QWidget* parent) {
  if (dialog) return dialog(printer, parent);
  QPrintDialog system_dialog(&printer, parent);
  return system_dialog.exec() == QDialog::Accepted;
}

}  // namespace airwash
