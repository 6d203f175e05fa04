/*
 * Turns a report document into members of a JSON object that the caller has already opened and
 * will close, since the first thing written is a key. The elements become one array in document
 * order, each an object whose "kind" tells the reader which other members to expect. Tables are
 * written cell by cell, while diagrams are laid out and drawn to SVG during the walk. All of it
 * goes through the one Json writer, which places the commas, so the order of calls is the order of
 * the output.
 */
#include "report_json.h"

#include "id_diagram.h"
#include "svg_writer.h"

namespace airwash::web {
namespace {

// The switch has no default, so a compiler can warn when a new kind lacks a case; until then such
// a kind would be named "sign_off".
const char* KindName(report::Element::Kind kind) {
  switch (kind) {
    case report::Element::Kind::kHeading:
      return "heading";
    case report::Element::Kind::kParagraph:
      return "paragraph";
    case report::Element::Kind::kTable:
      return "table";
    case report::Element::Kind::kPicture:
      return "picture";
    case report::Element::Kind::kDiagram:
      return "diagram";
    case report::Element::Kind::kSignOff:
      break;
  }
  return "sign_off";
}

// Body is the fallback: it shares the final return with any value that has no case.
const char* StyleName(report::TextStyle style) {
  switch (style) {
    case report::TextStyle::kFact:
      return "fact";
    case report::TextStyle::kStrong:
      return "strong";
    case report::TextStyle::kNote:
      return "note";
    case report::TextStyle::kVerbatim:
      return "verbatim";
    case report::TextStyle::kBody:
      break;
  }
  return "body";
}

const char* ColumnKindName(report::ColumnKind kind) {
  switch (kind) {
    case report::ColumnKind::kNumber:
      return "number";
    case report::ColumnKind::kSymbol:
      return "symbol";
    case report::ColumnKind::kText:
      break;
  }
  return "text";
}

// Adds two members to the element's open object. Cells carry no column name and match columns by
// position: a row of "a" and "b" becomes ["a","b"]. An empty table still gives two empty arrays.
void WriteTable(Json& json, const report::Table& table) {
  json.Key("columns").BeginArray();
  for (const report::Column& c : table.columns) {
    json.BeginObject();
    json.Key("head").String(c.head);
    json.Key("kind").String(ColumnKindName(c.kind));
    // A share that is NaN or infinite arrives as null.
    json.Key("share").Number(c.share);
    json.EndObject();
  }
  json.EndArray();
  json.Key("rows").BeginArray();
  for (const auto& row : table.rows) {
    json.BeginArray();
    for (const std::string& cell : row) json.String(cell);
    json.EndArray();
  }
  json.EndArray();
}

}  // namespace

void WriteReport(Json& json, const report::Document& doc) {
  json.Key("title").String(doc.title);
  json.Key("program").String(doc.program);
  json.Key("footer").String(doc.footer);
  json.Key("stopped").Bool(doc.stopped);
  json.Key("elements").BeginArray();
  for (const report::Element& e : doc.elements) {
    json.BeginObject();
    json.Key("kind").String(KindName(e.kind));
    switch (e.kind) {
      case report::Element::Kind::kHeading:
        json.Key("level").Int(e.level);
        json.Key("text").String(e.text);
        json.Key("anchor").String(e.anchor);
        break;
      case report::Element::Kind::kParagraph:
        json.Key("style").String(StyleName(e.style));
        json.Key("text").String(e.text);
        break;
      case report::Element::Kind::kTable:
        WriteTable(json, e.table);
        break;
      case report::Element::Kind::kPicture:
        json.Key("text").String(e.text);
        json.Key("drawing").String(e.drawing);
        json.Key("beside").Bool(e.beside);
        break;
      case report::Element::Kind::kDiagram: {
        // As on the desktop's page: the points' table stands in the scheme's section, so the
        // diagram's legend keeps only the key of its lines.
        const Outcome& o = doc.schemes[e.scheme];
        diagram::DiagramOptions options{doc.separator};
        options.values_in_legend = false;
        // e.scheme is a position in doc.schemes and must be within it; the number written is the
        // outcome's own scheme, which must be set.
        json.Key("scheme").Int(static_cast<int>(*o.scheme));
        // The SVG travels as an escaped string, so width="5" is written as width=\"5\".
        json.Key("svg").String(diagram::DiagramSvg(diagram::IdDiagram(o, options),
                                                   diagram::Glyphs::kByTheShippedFace));
        break;
      }
      case report::Element::Kind::kSignOff:
        json.Key("signatures").BeginArray();
        for (const report::Signature& s : e.sign_off.signatures) {
          json.BeginObject();
          json.Key("role").String(s.role);
          json.Key("name").String(s.name);
          json.Key("date").String(s.date);
          json.EndObject();
        }
        json.EndArray();
        json.Key("organisation").String(e.sign_off.organisation);
        break;
    }
    // Closes the object for every kind, so a case must leave its own arrays and objects balanced.
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace airwash::web
