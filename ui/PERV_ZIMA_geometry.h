// The main window's geometry: where each input row, grid column, fixed label, result line and
// variant panel line stands, by the numbers of the labels and fields the window names them by.
// Tables only; PERV_ZIMA.cpp builds the controls from them.
#pragma once

#include <QColor>
#include <array>
#include <cstddef>
#include <tuple>
#include <vector>

#include "calculation_state.h"
#include "page.h"
#include "window_style.h"

namespace airwash::form_geometry {

using namespace style;

// One input row: caption (row 10 has two lines), symbol (a Greek letter drawn larger, then the
// rest), field. Labels are numbered as the window names them; the texts are the input's caption.
struct InputRow {
  int edit;
  int top;
  int caption_label;
  int caption2_label;  // 0: one line
  int greek_label;     // 0: no Greek letter
  int symbol_label;
};

// Rows top to bottom (the row number is the input number, so row i shows kInputCaptions[i]).
inline constexpr InputRow kRows[kInputCount] = {
    {1, 48, 1, 0, 0, 14},        {12, 72, 2, 0, 0, 15},     {2, 96, 3, 0, 0, 16},
    {3, 120, 4, 0, 17, 18},      {5, 144, 5, 0, 0, 19},     {6, 168, 6, 0, 20, 21},
    {8, 192, 7, 0, 0, 23},       {9, 216, 8, 0, 0, 139},    {10, 240, 9, 0, 0, 140},
    {11, 264, 10, 13, 141, 142}, {7, 288, 11, 0, 143, 144}, {4, 312, 12, 0, 0, 145},
};

// The field of each input, in input order (G_full, Q_sens, ..., G_out): the field of its row.
inline constexpr std::array<int, kInputCount> kInputFields = [] {
  std::array<int, kInputCount> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = kRows[i].edit;
  return fields;
}();

// Where a page's grid stands: one column per point of the page, in the page's order of points
// (the page model gives the letters and the values; the comments name the points).
struct ColumnPlace {
  int letter_label;
  int letter_left;
  int cell_left;
  QColor colour;                         // of the letter
  std::array<int, kGridRowCount> cells;  // labels of the rows t, phi, I, d
};

// The grids of the four pages, in the order of the tabs.
inline const std::vector<ColumnPlace> kGridPlaces[kPages.size()] = {
    {
        {83, 64, 64, kRed, {55, 60, 65, 70}},       // N
        {96, 152, 152, kBlue, {58, 63, 68, 73}},    // O
        {97, 248, 248, kPurple, {57, 62, 67, 72}},  // P1
        {98, 347, 344, kRed, {75, 76, 77, 78}},     // P
        {99, 443, 440, kBlue, {79, 80, 81, 82}},    // V
    },
    {
        {100, 67, 64, kGreen, {28, 46, 41, 47}},      // N
        {109, 157, 152, kPurple, {42, 40, 39, 38}},   // K
        {114, 251, 248, kBlue, {43, 37, 34, 31}},     // O
        {123, 347, 344, kRed, {44, 36, 33, 30}},      // P
        {124, 439, 440, kFuchsia, {45, 35, 32, 29}},  // V
    },
    {
        {131, 8, 8, kRed, {95, 92, 89, 86}},              // N
        {134, 80, 80, kMaroon, {93, 90, 87, 84}},         // S
        {147, 160, 160, kBlue, {94, 91, 88, 85}},         // O
        {148, 243, 240, kPurple, {69, 66, 64, 61}},       // P1
        {149, 319, 320, kRed, {59, 56, 54, 51}},          // P
        {150, 403, 400, kBlue, {102, 103, 106, 107}},     // V
        {151, 479, 480, kFuchsia, {101, 104, 105, 108}},  // V1
    },
    {
        {152, 8, 8, kNavy, {110, 111, 112, 113}},      // N
        {153, 80, 80, kMaroon, {115, 116, 117, 118}},  // S
        {154, 163, 160, kRed, {122, 121, 120, 119}},   // K
        {155, 240, 240, kBlue, {125, 126, 127, 128}},  // O
        {156, 319, 320, kRed, {129, 130, 132, 133}},   // P
        {157, 403, 400, kBlue, {135, 136, 137, 138}},  // V
    },
};

inline constexpr int kCellTops[kGridRowCount] = {40, 70, 100, 130};
// The area of a page inside the page control's frame.
inline constexpr int kPageWidth = 533;
// A cell keeps this far from the next column, the variant panel or the page's right edge.
inline constexpr int kCellGap = 4;
// The variant panels on page 4 stand at the page's right end, narrower than designed: the
// platform's font is wider than the designed one, and column В needs the room to show its
// values whole.
inline constexpr int kPanelWidth = 78;
inline constexpr int kPanelLeft = kPageWidth - 1 - kPanelWidth;
// The input symbols end this far before their fields at 484.
inline constexpr int kSymbolRight = 484 - 3;
inline constexpr int kCaptionWidth = 380;  // input captions end before the symbols at 416
inline constexpr int kResultWidth = 682;   // result lines end at the right edge of the window

// Labels the commands write to.
inline constexpr int kStatusLabel = 22;      // "ВНИМАНИЕ  :" until a calculation completes
inline constexpr int kPrintTitleLabel = 49;  // the page's title while the window is printed
// The five result lines, top to bottom, in the order of the page model's result lines.
inline constexpr int kResultLabels[5] = {24, 25, 26, 170, 27};
inline constexpr int kResultTops[5] = {576, 600, 624, 644, 668};

// Fixed labels of the client area: headings, row captions of the grids.
struct FixedLabel {
  int number;
  const char* text;
  int left, top, pixels;
  QColor colour;
  bool underline;
  int width;  // room up to the next control; 0: unlimited
};
inline const FixedLabel kFixedLabels[] = {
    {146, "ИСХОДНЫЕ  ДАННЫЕ  :", 152, 32, 13, kMaroon, false, 0},
    {kStatusLabel, "ВНИМАНИЕ  :", 488, 32, 11, kGreen, false, 0},
    {48, "Расчетные точки:", 264, 352, 16, kMaroon, false, 190},
    {50, "ТЕМПЕРАТУРА , °C  :", 8, 440, 11, kNavy, false, 230},
    {52, "ОТНОСИТЕЛЬНАЯ ВЛАЖНОСТЬ,   %  :", 8, 470, 11, kNavy, false, 230},
    {53, "ЭНТАЛЬПИЯ,  кДж/кг  :", 8, 500, 11, kNavy, false, 230},
    {71, "ВЛАГОСОДЕРЖАНИЕ,  г/кг  :", 8, 530, 11, kNavy, false, 230},
    {74, "РЕЗУЛЬТАТ :", 8, 608, 13, kMaroon, false, 0},
    {kPrintTitleLabel, "", 192, 8, 13, kTeal, true, 580},
};

// The six lines of a variant panel, in the order of the page model's panel lines: label number
// and top within the panel (each line is centred).
struct PanelLine {
  int number;
  int top;
};
using PanelLines = std::array<PanelLine, std::tuple_size_v<decltype(VariantPanel::lines)>>;
inline constexpr PanelLines kPanel1Lines = {
    {{158, 8}, {159, 24}, {160, 40}, {161, 56}, {162, 72}, {163, 88}}};
inline constexpr PanelLines kPanel2Lines = {
    {{164, 8}, {165, 24}, {166, 40}, {167, 56}, {168, 72}, {169, 88}}};

}  // namespace airwash::form_geometry
