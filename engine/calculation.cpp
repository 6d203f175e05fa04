#include "calculation.h"

#include "relations.h"
#include "schemes.h"

namespace airwash {

void RunScheme(Scheme scheme, CalculationState& s) {
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return OnceThroughSummer(s);
    case Scheme::kOnceThroughWinter:
      return OnceThroughWinter(s);
    case Scheme::kFirstRecirculationSummer:
      return FirstRecirculationSummer(s);
    case Scheme::kFirstRecirculationWinter:
      return FirstRecirculationWinter(s);
  }
}

void StoreInputs(CalculationState& s, const InputTexts& texts, char32_t separator) {
  for (int i = 0; i < kInputCount; ++i) s.*kInputs[i].member = ParseFixed4(texts[i], separator);
}

void Calculate(CalculationState& s, Scheme scheme, const InputTexts& texts, char32_t separator) {
  StoreInputs(s, texts, separator);
  s.k_bar = PressureFactor(s.P_bar);
  RunScheme(scheme, s);
}

const char* SchemeCaption(Scheme scheme) {
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return "Прямоточный (лето)";
    case Scheme::kOnceThroughWinter:
      return "Прямоточный (зима)";
    case Scheme::kFirstRecirculationSummer:
      return "С 1-й рециркуляцией (лето)";
    case Scheme::kFirstRecirculationWinter:
      return "С 1-й рециркуляцией (зима)";
  }
  return "";
}

std::string FormatCell(Scheme scheme, Fixed4 value, char32_t separator) {
  return scheme == Scheme::kOnceThroughSummer ? FormatFloat15(value, separator)
                                              : FormatFixed4(value, separator);
}

Fixed4 Watts(Fixed4 heat) { return Store(C(heat) * 0.278L); }

ResultLines FormatResultLines(const CalculationState& s, char32_t separator) {
  auto F = [separator](Fixed4 x) { return FormatFixed4(x, separator); };
  const Fixed4 zero{};
  ResultLines lines;
  if (s.Q1 == zero) {
    lines.Q1 = "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= " + F(s.Q1) +
               "  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ ";
  } else {  // a negative heat is written like a positive one, with its sign
    lines.Q1 = "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=" + F(s.Q1) + "  кДж/ч, или Q1=" +
               F(Watts(s.Q1)) + " Вт ";
  }
  lines.Q2 = "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=" + F(s.Q2) + "  кДж/ч,  или Q2=" +
             F(Watts(s.Q2)) + " Вт ";
  if (s.W_chamber < zero) {
    lines.W_chamber = "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=" +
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

const NamedQuantity* FindQuantity(std::string_view name) {
  for (const NamedQuantity& q : kQuantities)
    if (name == q.name) return &q;
  return nullptr;
}

}  // namespace airwash
