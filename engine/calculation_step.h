// The named steps of a calculation, so that a fault can say where the calculation stopped and
// which inputs that step reads. Each step marks itself on entry on its thread; a FaultRecorder
// reads the mark when it records the first fault. Marking is one store a step and changes
// nothing the calculation computes.
#pragma once

#include <cstdint>
#include <span>

namespace airwash {

enum class CalculationStep : std::uint8_t {
  kNone,                // not inside a calculation
  kPressureFactor,      // k_bar from P_bar
  kRoomAir,             // В
  kWorkingDifference,   // winter: Δtр from the sensible heat gains
  kSupplyAir,           // П on the room's process ray, and ε
  kOutdoorAir,          // Н, and the spray chamber's exit О at the supply's moisture
  kChamberExit,         // О restored
  kSecondHeatingEntry,  // П'
  kRecirculatedAir,     // В'
  kMixture,             // С
  kFirstHeating,        // К, the first heating
  kDuties,              // Q1, Q2, Wко, Qохл
};

namespace calculation_step_detail {
// The step this thread is in; constant-initialised, so reading and writing it costs no call.
inline thread_local CalculationStep t_step = CalculationStep::kNone;
}  // namespace calculation_step_detail

// Marks the step the calculation on this thread enters.
inline void EnterStep(CalculationStep step) { calculation_step_detail::t_step = step; }
inline CalculationStep CurrentStep() { return calculation_step_detail::t_step; }

}  // namespace airwash
