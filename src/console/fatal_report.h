// The texts that end a run: the one-line report of a fatal run-time error,
// the key prompt after it, and the break message of the line entry.
//
// A report reads, for a division by zero in step 11 of the synthesis:
//   Division by zero in line 200 of module NORVEK1  at address 00C8:000B
// "line" names the code section that was running; the address is that
// section and the point inside it (such as the synthesis step), each as
// four upper-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

#include "base/runtime_error.h"
#include "console/console.h"

namespace norvek {

// The module name as the report prints it: eight characters, one of them
// the trailing blank, so two blanks stand before "at address".
inline constexpr std::string_view kModuleName = "NORVEK1 ";
inline constexpr std::string_view kHitAnyKeyPrompt = "Hit any key to return to system";
inline constexpr std::string_view kBreakMessage = "*Break*";

// The report is drawn in bright white, which no screen of the calculator
// recolours, so it stands out over the main screen and the help pages alike.
inline constexpr int kReportColour = 15;

std::string fatalReportLine(std::string_view message, ErrorLocation location);
std::string fatalReportLine(const RuntimeError& error);

// Ends the line, so the report begins at column 1 of the row below the
// cursor, prints the report line in kReportColour and ends the line again.
// Nothing is cleared; the text window scrolls as for any printing.
void printFatalReport(Console& console, std::string_view reportLine);

// Ends the line and prints kHitAnyKeyPrompt after it, leaving the cursor
// behind the prompt.
void printKeyPrompt(Console& console);

}  // namespace norvek
