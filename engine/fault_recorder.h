// How a fault travels inside a calculation. The arithmetic and the relations raise a fault through
// the Raise functions below. With no FaultRecorder on the thread the fault is thrown, as the
// relations' other callers (the diagram's curves, the read-out) expect. Under a FaultRecorder,
// which CalculateChecked sets up around the scheme, the first fault is kept together with a copy
// of the state as it stood at that moment; the raising operation answers zero and the scheme runs
// on to its end, and the recorder then puts the state back. A fault so leaves exactly what a
// thrown one would, without the unwinding that costs a batch row several calculations.
#pragma once

#include <optional>
#include <string_view>

#include "calculation_state.h"
#include "fault.h"

namespace airwash {

class FaultRecorder {
 public:
  // Records the faults raised on this thread while it stands; `state` is what a fault leaves.
  explicit FaultRecorder(CalculationState& state);
  ~FaultRecorder();
  FaultRecorder(const FaultRecorder&) = delete;
  FaultRecorder& operator=(const FaultRecorder&) = delete;

  // The first fault raised while the recorder stood, with the state put back as it stood when
  // that fault was raised; nothing when the calculation ran through.
  std::optional<Fault> Finish();

  // Keeps the fault `make()` builds when it is the first one; later faults follow from the
  // zeros the first left behind and are not the calculation's own.
  template <class MakeFault>
  void Record(MakeFault&& make) {
    if (fault_) return;
    at_fault_.emplace(state_);
    fault_.emplace(make());
    fault_->set_step(CurrentStep());
  }

 private:
  CalculationState& state_;
  std::optional<CalculationState> at_fault_;
  std::optional<Fault> fault_;
  FaultRecorder* outer_;
};

// Each throws its fault, or under a FaultRecorder records it and returns; the caller then carries
// on with zero.
[[gnu::cold]] void RaiseDivisionByZero();
[[gnu::cold]] void RaiseInvalidOperation();
[[gnu::cold]] void RaiseOverflow();
// A temperature `symbol` at or above the saturation curve's end.
[[gnu::cold]] void RaiseBeyondSaturationCurve(Fixed4 t, std::string_view symbol);

}  // namespace airwash
