/*
 * Recomputes the filter and paints or blanks its results on the main screen. recomputeAndShow
 * synthesizes into the caller's FilterDesign, from which showResults scales and prints one field
 * at a time. Printing and blanking both take their cells from kResultFields, so moving a field
 * there changes both.
 */
#include "screen/results_panel.h"

#include <array>
#include <cstddef>
#include <string>

#include "base/runtime_error.h"
#include "calc/filter_synthesis.h"
#include "calc/result_scaling.h"
#include "screen/prompt_row.h"
#include "screen/result_fields.h"

namespace norvek {
namespace {

constexpr std::string_view kPromptBlanks = "                     ";
static_assert(kPromptBlanks.size() == 21);

// The index picks the field here and the result in scaleResult, so both must keep one order.
void printField(Console& console, std::size_t i, float value) {
  console.moveCursor(kResultFields[i].row, kResultFields[i].column);
  console.printFormatted(kResultFields[i].templateText, value);
}

}  // namespace

void clearPromptRow(Console& console) {
  console.moveCursor(kPromptRow, kPromptColumn);
  console.printLine(kPromptBlanks);
}

void showResults(Console& console, const FilterDesign& design) {
  // Each field is printed as soon as it is scaled: when a scaling fails, the
  // fields before it stay on the screen.
  for (std::size_t i = 0; i < kResultFields.size(); ++i)
    printField(console, i, scaleResult(design, i));
}

bool recomputeAndShow(Console& console, const LoopParameters& parameters, FilterDesign& design) {
  // Cleared before the synthesis, so the typed entry is gone even when that returns false or
  // throws.
  clearPromptRow(console);
  if (!synthesizeFilter(parameters, design)) return false;
  showResults(console, design);
  return true;
}

void blankResults(Console& console) {
  for (const ResultField& field : kResultFields) {
    console.moveCursor(field.row, field.column);
    console.printLine(std::string(field.templateText.size(), ' '));
  }
}

void showPromptMessage(Console& console, std::string_view message) {
  console.moveCursor(kPromptRow, kPromptColumn);
  console.setTextColour(kPromptColour);
  console.printLine(message);
  console.setTextColour(kListColour);
}

}  // namespace norvek
