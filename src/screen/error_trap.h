// The program's one error trap, and the run-time errors that the calculator
// shows instead of trapping.
//
// The trap is armed once, before the parameter file is read. The first
// run-time error it takes sends the run to the defaults path and puts it in
// the handling state for good; every error after that is fatal.
#pragma once

#include "base/error_section.h"
#include "base/runtime_error.h"

namespace norvek {

class ErrorTrap {
 public:
  bool handlingError() const { return handlingError_; }

  // Called when a section begins; the section stays current until the next
  // one begins, so an error names the section in which it was raised.
  void enter(ErrorSection section) { section_ = section; }
  ErrorSection section() const { return section_; }

  // An error arrives. Returns true when the trap takes it (armed and not yet
  // handling an error): the run goes to the defaults path, and the trap is
  // in the handling state from now on. Returns false when it is fatal.
  bool deliver();

  // Puts the current section into an error raised without one.
  void locate(RuntimeError& error) const;

 private:
  friend void armErrorTrap(ErrorTrap& trap);

  bool armed_ = false;
  bool handlingError_ = false;
  ErrorSection section_ = ErrorSection::None;
};

// Sets the defaults path as the trap's target for the rest of the run.
void armErrorTrap(ErrorTrap& trap);

// A run-time error of the loop calculation (the division ratio, the
// synthesis or the scaling of the results) that the inputs caused. The
// calculator abandons the operation, keeps the inputs and shows the message
// on the prompt row; it never reaches the trap.
struct CalculationError {
  RuntimeError error;
};

}  // namespace norvek
