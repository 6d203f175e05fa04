// The report command of the window's "Файл" menu, "Отчёт (PDF)…": the design report of the fields
// as they stand, each chosen scheme calculated once from their values.
#pragma once

#include <QString>

#include "project_commands.h"

class QWidget;

namespace airwash {

// The report's save dialog with its options "все схемы", "обе схемы сезона" and "по ASHRAE"
// (Qt's own dialog, which allows them).
ProjectCommands::ReportChoice DefaultReportDialog(QWidget* parent, const QString& suggested);

}  // namespace airwash
