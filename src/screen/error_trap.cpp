/*
 * Taking an error sets a flag that nothing here clears, so deliver() returns true at most once per
 * trap.
 */
#include "screen/error_trap.h"

namespace norvek {

void armErrorTrap(ErrorTrap& trap) {
  trap.armed_ = true;
}

bool ErrorTrap::deliver() {
  if (!armed_ || handlingError_) return false;
  handlingError_ = true;
  return true;
}

void ErrorTrap::locate(RuntimeError& error) const {
  if (error.location().section == ErrorSection::None) error.setSection(section_);
}

}  // namespace norvek
