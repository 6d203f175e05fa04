// The main window as its commands see it (the project files, the report): the design it holds,
// the page selected, the heater variant its calculations keep, the calculate command and the
// last outcome. The commands reach the window through this and nothing else: none of them reads
// or clicks a control of the window, so the window's controls stay its own.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "design.h"
#include "fixed4.h"
#include "outcome.h"

class QWidget;

namespace airwash {

// The design a window holds: the twelve common inputs in input order (kInputs) and, where its
// periods differ, each period's own values.
using WindowDesign = Design;

class DesignWindow {
 public:
  virtual ~DesignWindow() = default;

  // The design as the window holds it: values set by SetDesign as they were set, values typed
  // since as read in the window's decimal separator. Nothing when a typed text is not a number;
  // `fault` then says why ("'<text>' is not a valid floating point value").
  virtual std::optional<WindowDesign> GetDesign(std::string* fault = nullptr) const = 0;
  // Makes `design` the window's: each value written into its field in the window's decimal
  // separator; with periods, the fields show the selected page's period and keep each period's
  // texts. Nothing is calculated.
  virtual void SetDesign(const WindowDesign& design) = 0;

  // The scheme of the page selected (with a hidden window too).
  virtual Scheme GetPage() const = 0;
  // Selects the scheme's page, as a click on its tab would; nothing is calculated.
  virtual void SetPage(Scheme scheme) = 0;

  // The variant the first-recirculation winter scheme chose last, where the next calculation
  // starts from.
  virtual HeaterVariant GetHeaterVariant() const = 0;
  virtual void SetHeaterVariant(HeaterVariant variant) = 0;

  // Calculates as a click of "Расчёт" does: the showing page's scheme on the fields' texts, its
  // fault in the error box and the refused field focused, the diagram window following. True when
  // the calculation completed.
  virtual bool Calculate() = 0;
  // The outcome of the last calculation (an empty one before the first).
  virtual const Outcome& LastOutcome() const = 0;

  // The separator the window writes and reads numbers with.
  virtual char32_t DecimalSeparator() const = 0;
  // The window's title bar.
  virtual void SetTitle(const QString& title) = 0;
  // The window as the parent of the commands' dialogs.
  virtual QWidget* DialogParent() = 0;
};

}  // namespace airwash
