/*
 * Raise functions pass a builder, so a fault is constructed only when it is thrown or first
 * recorded. Nested recorders form a per-thread stack through outer_, and the innermost one
 * receives the faults.
 */
#include "fault_recorder.h"

#include <string>

namespace airwash {

namespace {

thread_local FaultRecorder* t_recorder = nullptr;

// Throws the fault `make()` builds, or hands it to the thread's recorder.
template <class MakeFault>
void Raise(MakeFault&& make) {
  FaultRecorder* recorder = t_recorder;
  if (recorder == nullptr) throw make();
  recorder->Record(make);
}

}  // namespace

FaultRecorder::FaultRecorder(CalculationState& state) : state_(state), outer_(t_recorder) {
  t_recorder = this;
  // Clears any step left from before, so an early fault is not attributed to it.
  EnterStep(CalculationStep::kNone);
}

FaultRecorder::~FaultRecorder() {
  // Correct only if recorders end in reverse order of construction.
  t_recorder = outer_;
  EnterStep(CalculationStep::kNone);
}

std::optional<Fault> FaultRecorder::Finish() {
  if (!fault_) return std::nullopt;
  // Discards everything written after the first fault; Record fills at_fault_ before fault_, so it
  // is set here.
  state_ = *at_fault_;
  return std::move(fault_);
}

void RaiseDivisionByZero() {
  Raise([] { return Fault(kDivisionByZero); });
}

void RaiseInvalidOperation() {
  Raise([] { return Fault(kInvalidOperation); });
}

void RaiseOverflow() {
  Raise([] { return Fault(kOverflow); });
}

void RaiseBeyondSaturationCurve(Fixed4 t, std::string_view symbol) {
  Raise([&] {
    return Fault("Температура " + std::string(symbol) + " ", t,
                 " °C вне диапазона кривой насыщения: ниже 45 °C");
  });
}

}  // namespace airwash
