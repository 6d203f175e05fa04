// The design report painted as an A4 PDF in Russian with real text (searchable, copyable) and
// vector drawings: the document report_model.h builds, element by element, laid out on pages
// that are each numbered "стр. N из M" beside the document's shortened footer.
#pragma once

#include <QString>
#include <string>

#include "report_input.h"
#include "report_model.h"

namespace airwash::report {

// Writes the report at `path` atomically: the PDF goes to a temporary file that replaces `path`
// only once every byte is written. Needs a running QGuiApplication.
Status WriteReport(const ReportInput& input, const QString& path);
// The same for a file name given as the bytes the file system knows it by, UTF-8 or not.
Status WriteReportNamed(const ReportInput& input, const std::string& name);
// The document painted as it stands.
Status WriteDocument(const Document& document, const std::string& name);

}  // namespace airwash::report
