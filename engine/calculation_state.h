// The one record of named quantities through which the calculate command and the schemes work.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fixed4.h"

namespace airwash {

// The heater arrangement the first-recirculation winter scheme chose. The numbers are the ones
// the page's panels, the batch column and the files show.
enum class HeaterVariant : std::int32_t {
  kNotChosen = 0,         // that scheme has not chosen since the program started
  kMixBeforeHeating = 1,  // variant 1: the whole mixture is heated
  kMixAfterHeating = 2,   // variant 2: only the outdoor air is heated, then mixed
};

// The variant's number as the page, the batch column and the files show it: 0, 1 or 2.
constexpr int HeaterVariantNumber(HeaterVariant v) { return static_cast<int>(v); }

struct CalculationState {
  // The twelve inputs, in input order.
  Fixed4 G_full;   // full capacity of the unit, kg/h
  Fixed4 Q_sens;   // total sensible heat gains of the room, kJ/h
  Fixed4 Q_full;   // total heat gains of the room, kJ/h
  Fixed4 W_sum;    // total moisture release in the room, kg/h
  Fixed4 t_V;      // room air temperature, °C (point В)
  Fixed4 phi_V;    // room air relative humidity, %
  Fixed4 P_bar;    // barometric pressure, Pa
  Fixed4 t_N;      // outdoor air temperature, °C (point Н)
  Fixed4 I_N;      // outdoor air enthalpy, kJ/kg
  Fixed4 phi_O;    // relative humidity after the spray chamber, % (point О)
  Fixed4 dt_work;  // working temperature difference in the room, °C
  Fixed4 G_out;    // outdoor air flow, kg/h

  // Derived quantities.
  Fixed4 k_bar;  // barometric factor
  Fixed4 G_rec;  // recirculated air flow, kg/h
  HeaterVariant heater_variant = HeaterVariant::kNotChosen;

  // Air points: В room, Н outdoor, П supply, О after the spray chamber, П' after the second
  // heating, В' recirculated room air, С mixture, К after the first heating.
  Fixed4 I_V, d_V;
  Fixed4 phi_N, d_N;
  Fixed4 t_P, phi_P, I_P, d_P;
  Fixed4 t_O, I_O, d_O;
  Fixed4 t_P1, phi_P1, I_P1, d_P1;
  Fixed4 t_V1, phi_V1, I_V1, d_V1;
  Fixed4 t_S, phi_S, I_S, d_S;
  Fixed4 t_K, phi_K, I_K, d_K;

  // Results.
  Fixed4 Q1;         // heat of the first heating, kJ/h
  Fixed4 Q2;         // heat of the second heating, kJ/h
  Fixed4 Q_cool;     // cooling capacity of the spray chamber, kJ/h
  Fixed4 W_chamber;  // moisture exchanged in the spray chamber, kg/h (negative: condensed)
  Fixed4 eps;        // angular coefficient of the room's process ray, kJ per kg of moisture

  // Saturation pressures the schemes keep between their steps, Pa.
  Fixed4 Ps_V, Ps_P, Ps_O, Ps_N, Ps_P1, Ps_V1, Ps_S, Ps_K;
};

// Every Fixed4 quantity of the state by its name, for tables, tools and tests.
struct NamedQuantity {
  const char* name;
  Fixed4 CalculationState::*member;
};

// All Fixed4 quantities, in the order of the batch's columns: the inputs, then k_bar, G_rec,
// the points' quantities that are not inputs, the results and the saturation pressures.
inline constexpr NamedQuantity kQuantities[] = {
    {"G_full", &CalculationState::G_full},
    {"Q_sens", &CalculationState::Q_sens},
    {"Q_full", &CalculationState::Q_full},
    {"W_sum", &CalculationState::W_sum},
    {"t_V", &CalculationState::t_V},
    {"phi_V", &CalculationState::phi_V},
    {"P_bar", &CalculationState::P_bar},
    {"t_N", &CalculationState::t_N},
    {"I_N", &CalculationState::I_N},
    {"phi_O", &CalculationState::phi_O},
    {"dt_work", &CalculationState::dt_work},
    {"G_out", &CalculationState::G_out},
    {"k_bar", &CalculationState::k_bar},
    {"G_rec", &CalculationState::G_rec},
    {"phi_N", &CalculationState::phi_N},
    {"d_N", &CalculationState::d_N},
    {"I_V", &CalculationState::I_V},
    {"d_V", &CalculationState::d_V},
    {"t_P", &CalculationState::t_P},
    {"phi_P", &CalculationState::phi_P},
    {"I_P", &CalculationState::I_P},
    {"d_P", &CalculationState::d_P},
    {"t_O", &CalculationState::t_O},
    {"I_O", &CalculationState::I_O},
    {"d_O", &CalculationState::d_O},
    {"t_P1", &CalculationState::t_P1},
    {"phi_P1", &CalculationState::phi_P1},
    {"I_P1", &CalculationState::I_P1},
    {"d_P1", &CalculationState::d_P1},
    {"t_V1", &CalculationState::t_V1},
    {"phi_V1", &CalculationState::phi_V1},
    {"I_V1", &CalculationState::I_V1},
    {"d_V1", &CalculationState::d_V1},
    {"t_S", &CalculationState::t_S},
    {"phi_S", &CalculationState::phi_S},
    {"I_S", &CalculationState::I_S},
    {"d_S", &CalculationState::d_S},
    {"t_K", &CalculationState::t_K},
    {"phi_K", &CalculationState::phi_K},
    {"I_K", &CalculationState::I_K},
    {"d_K", &CalculationState::d_K},
    {"Q1", &CalculationState::Q1},
    {"Q2", &CalculationState::Q2},
    {"Q_cool", &CalculationState::Q_cool},
    {"W_chamber", &CalculationState::W_chamber},
    {"eps", &CalculationState::eps},
    {"Ps_V", &CalculationState::Ps_V},
    {"Ps_P", &CalculationState::Ps_P},
    {"Ps_O", &CalculationState::Ps_O},
    {"Ps_N", &CalculationState::Ps_N},
    {"Ps_P1", &CalculationState::Ps_P1},
    {"Ps_V1", &CalculationState::Ps_V1},
    {"Ps_S", &CalculationState::Ps_S},
    {"Ps_K", &CalculationState::Ps_K},
};

// The twelve inputs, in input order: the first quantities of the list.
inline constexpr int kInputCount = 12;
inline constexpr std::span<const NamedQuantity, kInputCount> kInputs{kQuantities, kInputCount};

// The quantity named `name`, or nullptr.
const NamedQuantity* FindQuantity(std::string_view name);

}  // namespace airwash
