/*
 * Builds the report of a fatal error as a string and prints it, or the key prompt, at the
 * console's cursor.
 */
#include "console/fatal_report.h"

#include <cstdint>

namespace norvek {
namespace {

// Fills the digits from the right, lowest four bits first, so small values keep their leading
// zeros: 11 gives 000B.
std::string hex4(std::uint16_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::string fatalReportLine(std::string_view message, ErrorLocation location) {
  std::string line(message);
  line += " in line ";
  // One 16-bit value feeds both the decimal line and the hexadecimal address, so the two agree.
  const auto section = static_cast<std::uint16_t>(location.section);
  line += std::to_string(section);
  line += " of module ";
  line += kModuleName;
  line += " at address ";
  line += hex4(section);
  line += ':';
  line += hex4(location.point);
  return line;
}

std::string fatalReportLine(const RuntimeError& error) {
  return fatalReportLine(error.message(), error.location());
}

void printFatalReport(Console& console, std::string_view reportLine) {
  console.setTextColour(kReportColour);
  console.endLine();
  console.putText(reportLine);
  console.endLine();
}

void printKeyPrompt(Console& console) {
  console.endLine();
  console.putText(kHitAnyKeyPrompt);
}

}  // namespace norvek
