// The design report as data, free of any window library: what the report says, in the order it
// says it, built once from the outcomes, the inputs and the project's properties. Every surface
// paints this one document: the Qt painter writes the A4 PDF, the browser's module hands it to
// the page as JSON, which renders it as HTML. No painter composes a text of its own beyond the
// page footer ("стр. N из M").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "outcome.h"
#include "report_input.h"

namespace airwash::report {

// How a column's cells are set: words from the left, numbers to the right, symbols centred.
enum class ColumnKind { kText, kNumber, kSymbol };

struct Column {
  std::string head;
  ColumnKind kind = ColumnKind::kText;
  double share = 0;  // of the width; 0 in every column: as wide as the texts need
};

struct Table {
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;  // one text per column
};

// A paragraph's weight: the body text, a fact of the header, a warning that stands out (a stopped
// scheme), a small note under a table, or a line of the method's page kept exactly as it prints.
enum class TextStyle { kBody, kFact, kStrong, kNote, kVerbatim };

struct Signature {
  std::string role;  // "Разработал"
  std::string name;  // empty: written in by hand
  std::string date;  // empty: written in by hand
};

struct SignOff {
  std::vector<Signature> signatures;
  std::string organisation;
};

// One piece of the document. A heading of level 1 starts a section (the title is level 0);
// level 2 heads a part of a section.
struct Element {
  enum class Kind { kHeading, kParagraph, kTable, kPicture, kDiagram, kSignOff };
  Kind kind = Kind::kParagraph;
  int level = 0;                       // kHeading
  std::string anchor;                  // kHeading of level 1: names its section ("scheme-2")
  TextStyle style = TextStyle::kBody;  // kParagraph
  std::string text;                    // kHeading, kParagraph; kPicture: what it shows
  Table table;                         // kTable
  std::string drawing;                 // kPicture: the scheme picture's drawing (scheme_pictures.h)
  bool beside = false;                 // kPicture: to the right of the table before it
  std::size_t scheme = 0;              // kDiagram: the index into Document::schemes
  SignOff sign_off;                    // kSignOff
};

struct Document {
  std::string title;  // of the file the report is written to ("Расчёт кондиционера" at least)
  std::string program;  // "airwash 1.0.0"
  std::string footer;   // on every page beside its number; painters shorten it to fit
  std::vector<Element> elements;
  // The schemes as calculated, which the diagrams draw, in the order they are reported.
  std::vector<Outcome> schemes;
  char32_t separator = U'.';
  bool stopped = false;  // a scheme's calculation stopped: the report is not signed
};

// The report of `input`: the header, the stopped schemes named at the top, the inputs, the
// method's conventions, the comparison within each season, a section per scheme, the appendix with
// the method's pages at full precision and, when nothing stopped, the sign-off.
Document BuildReport(const ReportInput& input);

// `value` rounded half away from zero to `decimals` (0 to 4) places, written with `separator`:
// 17.9999 to one place is "18.0"; a value that rounds to zero has no minus sign.
std::string Rounded(Fixed4 value, int decimals, char32_t separator);
// A duty in kJ/h as kW (kJ/h ÷ 3600) to 0.1 kW, rounded half away from zero.
std::string Kilowatts(Fixed4 kilojoules_per_hour, char32_t separator);
// A finding as a sentence: the code the tool prints before it taken away, the first letter
// capital, a full stop at the end.
std::string FindingSentence(const std::string& message);

}  // namespace airwash::report
