// The decimal constants of the formulas, as their exact extended values. A decimal such as 1.005
// has no exact binary value; the calculation takes the extended value nearest to it, and writing
// that value's bits here (rather than the literal 1.005L, which a compiler with another long double
// rounds differently) keeps it the same on every platform. The comment beside each gives the
// decimal it stands for; tests/engine/formula_constants_test.cpp checks each against the x87
// compiler's own literal.
#pragma once

#include "extended.h"

namespace airwash::formula {

// Specific heat of dry air, kJ/(kg·K): 1.005 (the enthalpy relation's first term).
inline constexpr Extended kDryAirSpecificHeat = ExtendedFromBits(false, 0x3FFF, 0x80A3D70A3D70A3D7);
// Specific heat of water vapour per gram of moisture, kJ/(g·K): 0.0018 (1.8 kJ/(kg·K) with the
// moisture content in g/kg).
inline constexpr Extended kVapourHeatPerGram = ExtendedFromBits(false, 0x3FF5, 0xEBEDFA43FE5C91D1);
// Specific heat of water vapour, kJ/(kg·K): 1.8 (the process ray's form of the enthalpy relation,
// where the moisture term is taken per kg).
inline constexpr Extended kVapourHeat = ExtendedFromBits(false, 0x3FFF, 0xE666666666666666);
// Heat of vaporisation of water at 0 °C per gram of moisture, kJ/g: 2.5 (exact).
inline constexpr Extended kVaporisationHeatPerGram =
    ExtendedFromBits(false, 0x4000, 0xA000000000000000);
// The middle branch of the saturation curve, Ps = (1.45·t + 14.5)² + 406.7 (Ps in Pa, t in °C),
// solved for t: its offset 14.5 (exact) and slope 1.45.
inline constexpr Extended kSaturationOffset = ExtendedFromBits(false, 0x4002, 0xE800000000000000);
inline constexpr Extended kSaturationSlope = ExtendedFromBits(false, 0x3FFF, 0xB99999999999999A);
// The factor of the air flow in the working temperature difference of the winter schemes,
// Δt = Q_sens / (1.44 · G_full) with Q_sens in kJ/h and G_full in kg/h: 1.44, kJ/(kg·K).
inline constexpr Extended kWorkingDifferenceHeat =
    ExtendedFromBits(false, 0x3FFF, 0xB851EB851EB851EC);
// Watts per kJ/h as the tool's watt values take it: 0.278 (not 1/3.6 = 0.2777…).
inline constexpr Extended kWattsPerKilojoulePerHour =
    ExtendedFromBits(false, 0x3FFD, 0x8E5604189374BC6A);

// Powers of ten, exact: 10^4 (one count per unit), 10^8, 10^12.
inline constexpr Extended kTenTo4 = ExtendedFromInteger<Extended>(10000);
inline constexpr Extended kTenTo8 = ExtendedFromInteger<Extended>(100000000);
inline constexpr Extended kTenTo12 = ExtendedFromInteger<Extended>(1000000000000);

}  // namespace airwash::formula
