#include "ashrae.h"

#include <cmath>

namespace airwash::ashrae {
namespace {

constexpr double kZeroCelsius = 273.15;  // K

// ln pws = C1/T + C2 + C3·T + C4·T² + C5·T³ + C6·T⁴ + C7·ln T, over ice, −100…0 °C.
constexpr double kIce[] = {-5.6745359e3, 6.3925247,      -9.6778430e-3, 6.2215701e-7,
                           2.0747825e-9, -9.4840240e-13, 4.1635019};
// ln pws = C8/T + C9 + C10·T + C11·T² + C12·T³ + C13·ln T, over liquid water, 0…200 °C.
constexpr double kWater[] = {-5.8002206e3, 1.3914993,     -4.8640239e-2,
                             4.1764768e-5, -1.4452093e-8, 6.5459673};

}  // namespace

double SaturationPressure(double t) {
  const double T = t + kZeroCelsius;
  if (t < 0) {
    const double* c = kIce;
    return std::exp(c[0] / T + c[1] + T * (c[2] + T * (c[3] + T * (c[4] + T * c[5]))) +
                    c[6] * std::log(T));
  }
  const double* c = kWater;
  return std::exp(c[0] / T + c[1] + T * (c[2] + T * (c[3] + T * c[4])) + c[5] * std::log(T));
}

double HumidityRatio(double t, double phi, double P) {
  const double pw = phi / 100 * SaturationPressure(t);
  return kMolarMassRatio * pw / (P - pw);
}

double RelativeHumidity(double t, double W, double P) {
  const double pw = P * W / (kMolarMassRatio + W);
  return 100 * pw / SaturationPressure(t);
}

double Enthalpy(double t, double W) { return 1.006 * t + W * (2501 + 1.86 * t); }

}  // namespace airwash::ashrae
