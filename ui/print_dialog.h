// The print dialog a window asks before printing: the system's, or one a test puts in its place
// to print to a PDF file without asking.
#pragma once

#include <QPrinter>
#include <functional>

#include "status.h"

class QPainter;
class QWidget;

namespace airwash {

// Shows a print dialog for `printer` and says whether the user confirmed it.
using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

// Asks `dialog` when one is set, else shows the system's print dialog; whether the user
// confirmed printing.
bool ConfirmPrinting(const PrintDialog& dialog, QPrinter& printer, QWidget* parent);

}  // namespace airwash

namespace airwash {

// Prints one page on `printer`: `paint` draws it on a painter begun on the printer. Fails with
// "There is no printer" where none is set up, "Cannot print on <printer>" where it cannot be
// begun and "Printing on <printer> failed" where finishing fails; <printer> is the output file
// when printing to one, else the printer's name. Both windows print through it.
Status PrintPage(QPrinter& printer, const std::function<void(QPainter& painter)>& paint);

}  // namespace airwash
