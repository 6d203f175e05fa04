#include "fault_explanation.h"

#include <array>
#include <optional>

#include "input_captions.h"
#include "outcome.h"

namespace airwash {
namespace {

// Places in input order.
enum Input : int {
  kG_full,
  kQ_sens,
  kQ_full,
  kW_sum,
  kT_V,
  kPhi_V,
  kP_bar,
  kT_N,
  kI_N,
  kPhi_O,
  kDt_work,
  kG_out
};

struct StepText {
  CalculationStep step;
  const char* description;
};

constexpr StepText kStepTexts[] = {
    {CalculationStep::kNone, "схемы"},
    {CalculationStep::kPressureFactor, "барометрического коэффициента kбар"},
    {CalculationStep::kRoomAir, "точки В (воздух в помещении)"},
    {CalculationStep::kWorkingDifference,
     "рабочего перепада температур Δtр из явных теплопоступлений"},
    {CalculationStep::kSupplyAir,
     "точки П (приточный воздух на луче процесса с угловым коэффициентом ε = Qполн/ΣW)"},
    {CalculationStep::kOutdoorAir, "точки Н (наружный воздух) и точки О (после камеры орошения)"},
    {CalculationStep::kChamberExit, "точки О (после камеры орошения)"},
    {CalculationStep::kSecondHeatingEntry, "точки П' (перед вентилятором и воздуховодами)"},
    {CalculationStep::kRecirculatedAir, "точки В' (рециркуляционный воздух)"},
    {CalculationStep::kMixture, "точки С (смесь наружного и рециркуляционного воздуха)"},
    {CalculationStep::kFirstHeating, "точки К (после первого подогрева)"},
    {CalculationStep::kDuties, "расходов тепла и влаги (Q1, Q2, Wко, Qохл)"},
};

constexpr int kNoInputs[] = {-1};
constexpr int kPressureInputs[] = {kP_bar};
constexpr int kRoomInputs[] = {kT_V, kPhi_V, kP_bar};
constexpr int kWorkingDifferenceInputs[] = {kG_full, kQ_sens};
constexpr int kSummerSupplyInputs[] = {kQ_full, kW_sum, kT_V, kPhi_V, kDt_work};
constexpr int kWinterSupplyInputs[] = {kG_full, kQ_sens, kQ_full, kW_sum, kT_V, kPhi_V};
constexpr int kOutdoorInputs[] = {kT_N, kI_N, kPhi_O};
constexpr int kChamberExitInputs[] = {kPhi_O};
constexpr int kSecondHeatingInputs[] = {kT_V, kDt_work};
constexpr int kRecirculatedInputs[] = {kT_V};
constexpr int kMixtureInputs[] = {kG_full, kG_out};
constexpr int kDutyInputs[] = {kG_full};

// "φв", "%"; the window writes degrees with a Cyrillic "С", every other text with a Latin "C".
struct InputName {
  std::string symbol, unit;
};
InputName NameOf(int input) {
  InputDescription d = DescribeInput(kInputCaptions[static_cast<std::size_t>(input)]);
  if (d.unit == "°С") d.unit = "°C";
  return {d.symbol, d.unit};
}

// "ΣW = 0 кг/ч" with the value as read.
std::string Valued(int input, Fixed4 value, char32_t separator) {
  const InputName name = NameOf(input);
  return name.symbol + " = " + FormatFixed4(value, separator) + " " + name.unit;
}

std::string FieldName(int input) {
  return "Поле " + std::to_string(input + 1) + " (" + NameOf(input).symbol + ")";
}

// A text that reads as a number with the other separator: the user typed the wrong one.
std::optional<char32_t> OtherSeparator(std::string_view text, char32_t separator) {
  for (const char32_t other : {U'.', U','})
    if (other != separator && ReadFixed4(text, other)) return other;
  return std::nullopt;
}

// The text as quoted: its first 60 characters, and "…" where it goes on.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kQuotedCharacters = 60;
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts_character && characters++ == kQuotedCharacters) break;
  }
  return "«" + std::string(text.substr(0, end)) + (end < text.size() ? "…" : "") + "»";
}

std::string NotANumber(const Outcome& o, int input) {
  const std::string_view text = o.refused_text;
  std::string sentence = FieldName(input) + ": " + Quoted(text) + " — не число";
  if (const std::optional<char32_t> other = OtherSeparator(text, o.separator))
    sentence += "; разделитель дробной части — «" + EncodeSeparator(o.separator) + "»";
  return sentence;
}

bool IsArithmeticFault(const Fault& fault) {
  const std::string message = fault.Message('.');
  return message == kDivisionByZero || message == kInvalidOperation || message == kOverflow;
}

// What the fault is, in words.
std::string Kind(const Fault& fault) {
  const std::string message = fault.Message('.');
  if (message == kDivisionByZero) return "Деление на ноль";
  if (message == kInvalidOperation) return "Недопустимая операция";
  if (message == kOverflow) return "Переполнение";
  return "Выход за пределы кривой насыщения";  // the one fault of a scheme in Russian
}

// The chamber's exit О takes the supply air's moisture; its saturation temperature is defined
// from 406.7 Pa (about -5 °C) up. Below, the square root of the saturation curve fails: the
// room air, whose humidity sets the supply's, is too dry for the method.
bool DewPointBelowTheCurve(const Outcome& o) {
  constexpr Fixed4 kCurveStart{4067000};
  return o.stopped_step == CalculationStep::kOutdoorAir &&
         o.fault->Message('.') == kInvalidOperation && o.state.Ps_O < kCurveStart;
}

}  // namespace

const char* StepDescription(CalculationStep step) {
  for (const StepText& t : kStepTexts)
    if (t.step == step) return t.description;
  return kStepTexts[0].description;
}

std::span<const int> StepInputs(CalculationStep step, Season season) {
  switch (step) {
    case CalculationStep::kNone:
      break;
    case CalculationStep::kPressureFactor:
      return kPressureInputs;
    case CalculationStep::kRoomAir:
      return kRoomInputs;
    case CalculationStep::kWorkingDifference:
      return kWorkingDifferenceInputs;
    case CalculationStep::kSupplyAir:
      return season == Season::kSummer ? std::span<const int>(kSummerSupplyInputs)
                                       : std::span<const int>(kWinterSupplyInputs);
    case CalculationStep::kOutdoorAir:
      return kOutdoorInputs;
    case CalculationStep::kChamberExit:
      return kChamberExitInputs;
    case CalculationStep::kSecondHeatingEntry:
      return season == Season::kSummer ? std::span<const int>(kSecondHeatingInputs)
                                       : std::span<const int>(kRecirculatedInputs);
    case CalculationStep::kRecirculatedAir:
      return kRecirculatedInputs;
    case CalculationStep::kMixture:
    case CalculationStep::kFirstHeating:
      return kMixtureInputs;
    case CalculationStep::kDuties:
      return kDutyInputs;
  }
  return std::span<const int>(kNoInputs).first(0);
}

std::string ExplainFault(const Outcome& o) {
  if (!o.fault) return {};
  if (o.refused_input && !o.inputs) return NotANumber(o, *o.refused_input);
  if (o.refused_input && o.basis == Basis::kStandard)
    return FieldName(*o.refused_input) +
           ": вне диапазона расчёта по ASHRAE; допустимы температуры от -60 до 60 °C и "
           "барометрическое давление от 50000 до 110000 Па";
  if (o.refused_input)
    return FieldName(*o.refused_input) +
           ": барометрическое давление вне таблицы методики; допустимо от 91000 до 101325 Па";
  // The standard's own refusals already say in Russian what is undefined and which inputs to
  // check; only an arithmetic fault of its calculation is explained further.
  if (o.basis == Basis::kStandard && !IsArithmeticFault(*o.fault)) return {};
  std::string sentence = Kind(*o.fault) + " при расчёте " + StepDescription(o.stopped_step);
  if (!o.inputs || o.stopped_inputs.empty()) return sentence;
  if (DewPointBelowTheCurve(o))
    return sentence + ": точка росы приточного воздуха ниже начала кривой насыщения методики (" +
           Valued(kPhi_V, (*o.inputs)[kPhi_V], o.separator) +
           ": воздух помещения суше, чем допускает методика)";
  // A division by zero names the inputs of the step that are zero, if any; every other fault
  // all the step reads.
  std::vector<int> named;
  if (o.fault->Message('.') == kDivisionByZero)
    for (const int i : o.stopped_inputs)
      if ((*o.inputs)[static_cast<std::size_t>(i)] == Fixed4{}) named.push_back(i);
  if (named.empty()) named = o.stopped_inputs;
  sentence += ": ";
  for (std::size_t k = 0; k < named.size(); ++k) {
    if (k > 0) sentence += ", ";
    sentence += Valued(named[k], (*o.inputs)[static_cast<std::size_t>(named[k])], o.separator);
  }
  return sentence;
}

}  // namespace airwash
