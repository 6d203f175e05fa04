#include "print_dialog.h"

#include <QPainter>
#include <QPrintDialog>

namespace airwash {

bool ConfirmPrinting(const PrintDialog& dialog, QPrinter& printer, QWidget* parent) {
  if (dialog) return dialog(printer, parent);
  QPrintDialog system_dialog(&printer, parent);
  return system_dialog.exec() == QDialog::Accepted;
}

namespace {

// What the user sees as the printer: the output file when printing to one, else its name.
std::string PrinterName(const QPrinter& printer) {
  return (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName())
      .toStdString();
}

}  // namespace

Status PrintPage(QPrinter& printer, const std::function<void(QPainter& painter)>& paint) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty())
      return Status::Failed("There is no printer");
    return Status::Failed("Cannot print on " + PrinterName(printer));
  }
  paint(painter);
  if (!painter.end()) return Status::Failed("Printing on " + PrinterName(printer) + " failed");
  return {};
}

}  // namespace airwash
