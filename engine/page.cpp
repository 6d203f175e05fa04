/*
 * Turns a calculated state into the texts a page shows and picks the static picture and process
 * lines that go with its scheme. FillPage finds the page by scheme, formats its grid, adds the
 * result lines and the winter recirculation variant, and words the findings it is given or has
 * checked itself. PictureOf and ProcessLinesOf stand apart from the state: they choose by scheme
 * and heater variant among constants. The calculation must have completed first, since the numbers
 * are read here as they stand.
 */
#include "page.h"

#include <algorithm>

#include "call_counts.h"
#include "plausibility.h"

namespace airwash {

std::string Page::Cell(Fixed4 value, char32_t separator) const {
  return cell_rule == CellRule::kFloat15 ? FormatFloat15(value, separator)
                                         : FormatFixed4(value, separator);
}

// Drops the padding that centres the words in the panel: " ПЕРЕД" loses its leading blank and
// "секции  первого" keeps one of its two. Splitting by bytes does not cut a Cyrillic letter,
// because a blank byte does not occur inside a UTF-8 sequence.
std::string VariantPanel::OneLine() const {
  // The panel's words with single blanks: the heading, a colon, then the rest.
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;) {
      // The last word has no blank after it, so find gives npos; min turns that into the line's
      // length, and the next search from there ends the loop.
      const std::size_t end = std::min(line.find(' ', at), line.size());
      if (!text.empty()) text += ' ';
      text += line.substr(at, end - at);
      at = line.find_first_not_of(' ', end);
    }
    // Added after the first line's words and before the next word brings its own blank, which
    // gives "ВАРИАНТ 1: C".
    if (i == 0) text += ':';
  }
  return text;
}

const VariantPanel* ChosenVariant(const CalculationState& s) {
  if (s.heater_variant == HeaterVariant::kMixBeforeHeating) return &kVariant1Panel;
  if (s.heater_variant == HeaterVariant::kMixAfterHeating) return &kVariant2Panel;
  return nullptr;
}

ResultLines FormatResultLines(const CalculationState& s, char32_t separator) {
  auto F = [separator](Fixed4 x) { return FormatFixed4(x, separator); };
  const Fixed4 zero{};
  ResultLines lines;
  // A Fixed4 counts ten-thousandths, so this equality is exact. A section that takes no heat gets
  // its own wording and no watts.
  if (s.Q1 == zero) {
    lines.Q1 = "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= " + F(s.Q1) +
               "  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ ";
  } else {  // a negative heat is written like a positive one, with its sign
    lines.Q1 = "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=" + F(s.Q1) +
               "  кДж/ч, или Q1=" + F(Watts(s.Q1)) + " Вт ";
  }
  lines.Q2 = "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=" + F(s.Q2) +
             "  кДж/ч,  или Q2=" + F(Watts(s.Q2)) + " Вт ";
  // The sign chooses the sentence but stays in the number: −12.5 is reported as moisture dropped
  // into the tray and still printed as negative.
  if (s.W_chamber < zero) {
    lines.W_chamber =
        "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=" +
        F(s.W_chamber) + "  кг/ч";
  } else if (s.W_chamber > zero) {
    lines.W_chamber =
        "     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=" + F(s.W_chamber) + "  кг/ч";
  } else {
    lines.W_chamber = "     ВЛАГООБМЕНА В КАМЕРЕ ОРОШЕНИЯ НЕТ Wко=" + F(s.W_chamber) + "  кг/ч";
  }
  if (s.Q_cool == zero) {
    lines.Q_cool = "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=" + F(s.Q_cool) +
                   "  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС ";
  } else {  // a negative capacity is written like a positive one, with its sign
    lines.Q_cool = "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=" + F(s.Q_cool) +
                   "  кДж/ч, или Qохл=" + F(Watts(s.Q_cool)) + " Вт ";
  }
  lines.eps = "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  " + F(s.eps) + "  кДж/кг влаги";
  return lines;
}

// Checks the findings itself, without naming a comparison with the standard. A caller that chose
// one passes its own warnings to the other overload.
PageTexts FillPage(const CalculationState& s, Scheme scheme, char32_t separator) {
  return FillPage(s, scheme, CheckPlausibility(s, scheme), separator);
}

// The warnings must come from this same state and scheme: WarningMessage reads the numbers from
// `s` again, so those of another state would be worded with the wrong values.
PageTexts FillPage(const CalculationState& s, Scheme scheme, const Warnings& warnings,
                   char32_t separator) {
  ++ThreadCallCounts().page_texts;
  const Page& page = PageOf(scheme);
  // Filled by position, so the order here must follow the fields of PageTexts. The page pointer
  // leads into the constant kPages and outlives the texts.
  PageTexts texts{&page, {}, nullptr, FormatResultLines(s, separator), {}};
  for (const PagePoint& p : page.points) {
    std::array<std::string, kGridRowCount>& column = texts.cells.emplace_back();
    // Two steps of member pointers: for row 0 and point N, AirPoint::t yields
    // &CalculationState::t_N, and applying that to `s` yields the temperature.
    for (std::size_t r = 0; r < kGridRowCount; ++r)
      column[r] = page.Cell(s.*(p.point->*kGridRows[r].quantity), separator);
  }
  // Other schemes leave the panel null, even when the state still holds a variant from an earlier
  // calculation.
  if (scheme == Scheme::kFirstRecirculationWinter) texts.variant = ChosenVariant(s);
  for (const Warning& w : warnings) texts.findings.push_back(WarningMessage(w, s, separator));
  return texts;
}

// An unchosen variant falls to the mix-after picture here but to the mix-before lines in
// ProcessLinesOf, so the two final conditions are not interchangeable.
const SchemePicture& PictureOf(Scheme scheme, HeaterVariant variant) {
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return kOnceThroughSummerPicture;
    case Scheme::kOnceThroughWinter:
      return kOnceThroughWinterPicture;
    case Scheme::kFirstRecirculationSummer:
      return kRecirculationSummerPicture;
    case Scheme::kFirstRecirculationWinter:
      break;
  }
  return variant == HeaterVariant::kMixBeforeHeating ? kMixBeforeHeaterPicture
                                                     : kMixAfterHeaterPicture;
}

namespace process_lines {
using K = ProcessKind;
constexpr ProcessLine kOnceThroughSummer[] = {
    {&kPointN, &kPointO, K::kSprayChamber},
    {&kPointO, &kPointP1, K::kHeating},
    {&kPointP1, &kPointP, K::kDuctWarming},
    {&kPointP, &kPointV, K::kRoom},
};
constexpr ProcessLine kOnceThroughWinter[] = {
    {&kPointN, &kPointK, K::kHeating},
    {&kPointK, &kPointO, K::kSprayChamber},
    {&kPointO, &kPointP, K::kHeating},
    {&kPointP, &kPointV, K::kRoom},
};
// Two lines end in С, one from the outdoor air and one from В', the room air already warmed on its
// way back.
constexpr ProcessLine kFirstRecirculationSummer[] = {
    {&kPointN, &kPointS, K::kMixing},       {&kPointV1, &kPointS, K::kMixing},
    {&kPointV, &kPointV1, K::kDuctWarming}, {&kPointS, &kPointO, K::kSprayChamber},
    {&kPointO, &kPointP1, K::kHeating},     {&kPointP1, &kPointP, K::kDuctWarming},
    {&kPointP, &kPointV, K::kRoom},
};
// Variant 1: the whole mixture is heated.
constexpr ProcessLine kMixBeforeHeating[] = {
    {&kPointN, &kPointS, K::kMixing},  {&kPointV, &kPointS, K::kMixing},
    {&kPointS, &kPointK, K::kHeating}, {&kPointK, &kPointO, K::kSprayChamber},
    {&kPointO, &kPointP, K::kHeating}, {&kPointP, &kPointV, K::kRoom},
};
// Variant 2: only the outdoor air is heated; the room air joins it after the first heater.
constexpr ProcessLine kMixAfterHeating[] = {
    {&kPointN, &kPointV, K::kUnheatedMixing}, {&kPointN, &kPointK, K::kHeating},
    {&kPointK, &kPointS, K::kMixing},         {&kPointV, &kPointS, K::kMixing},
    {&kPointS, &kPointO, K::kSprayChamber},   {&kPointO, &kPointP, K::kHeating},
    {&kPointP, &kPointV, K::kRoom},
};
}  // namespace process_lines

std::span<const ProcessLine> ProcessLinesOf(Scheme scheme, HeaterVariant variant) {
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return process_lines::kOnceThroughSummer;
    case Scheme::kOnceThroughWinter:
      return process_lines::kOnceThroughWinter;
    case Scheme::kFirstRecirculationSummer:
      return process_lines::kFirstRecirculationSummer;
    case Scheme::kFirstRecirculationWinter:
      break;
  }
  // The two arrays have different lengths, 6 and 7, so both branches are converted to a span to
  // give the conditional one type. The spans view static arrays and stay valid.
  return variant == HeaterVariant::kMixAfterHeating
             ? std::span<const ProcessLine>(process_lines::kMixAfterHeating)
             : std::span<const ProcessLine>(process_lines::kMixBeforeHeating);
}

}  // namespace airwash
