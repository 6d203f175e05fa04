// How a calculation fails: a Fault exception that carries the exact message, thrown by the
// arithmetic, the text conversions and the relations and caught where a front end meets the
// calculation (the window's command boundary, the tool, the diagram). Failures outside the
// calculation are reported with Status (status.h), never with a Fault.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "calculation_step.h"
#include "fixed4.h"

namespace airwash {

// Every fault of a calculation: a fixed message, or for a refused input a message built around
// the offending value, which is written with the decimal separator the caller uses.
class Fault : public std::exception {
 public:
  explicit Fault(std::string message) : before_(std::move(message)) {}
  Fault(std::string before, Fixed4 value, std::string after)
      : before_(std::move(before)), value_(value), after_(std::move(after)) {}

  // The message with any value written with `separator`.
  std::string Message(char32_t separator) const;
  // The message with any value written with '.'.
  const char* what() const noexcept override { return what_.c_str(); }

  // The named step of the scheme the fault stopped, where a FaultRecorder recorded it.
  CalculationStep step() const { return step_; }
  void set_step(CalculationStep step) { step_ = step; }

 private:
  std::string before_;
  std::optional<Fixed4> value_;
  std::string after_;
  std::string what_ = Message('.');
  CalculationStep step_ = CalculationStep::kNone;
};

inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

// A message (UTF-8) as the user reads it in the error box and on the tool's standard error: with
// a full stop appended when its last character sorts after '.', that is when it ends in a letter,
// a digit or any other character above '.'.
std::string UserMessage(std::string message);

// The fault's message for the user, any value written with `separator`.
inline std::string UserMessage(const Fault& fault, char32_t separator) {
  return UserMessage(fault.Message(separator));
}

}  // namespace airwash
