// The print dialog a window asks before printing: the system's, or one a test puts in its place
// to print to a PDF file without asking.
#pragma once

#include <QPrinter>
#include <functional>

class QWidget;

namespace airwash {

// Shows a print dialog for `printer` and says whether the user confirmed it.
using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

// Asks `dialog` when one is set, else shows the system's print dialog; whether the user
// confirmed printing.
bool ConfirmPrinting(const PrintDialog& dialog, QPrinter& printer, QWidget* parent);

}  // namespace airwash
