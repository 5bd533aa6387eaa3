/*
 * Turns a run-time error number into its fixed text and builds the exception that carries both.
 * The texts sit in one compile-time table ordered by number, which the lookup searches by halving.
 * Both constructors end in that lookup, so what() and message() agree.
 */
#include "base/runtime_error.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace norvek {
namespace {

struct MessageEntry {
  int number;
  std::string_view message;
};

// The complete message table; every other number from 1 to 255 is unprintable.
constexpr std::array kMessages = std::to_array<MessageEntry>({
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of DATA"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "String formula too complex"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {40, "Variable required"},
    {50, "FIELD overflow"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {56, "FIELD statement active"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Communication-buffer overflow"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {73, "Feature unavailable"},
    {74, "Rename across disks"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {80, "Feature removed"},
});

// The binary search below relies on ascending numbers, so an entry added out of order stops the
// build. Equal neighbours pass, and the lookup would then return the first.
static_assert(std::ranges::is_sorted(kMessages, {}, &MessageEntry::number));

}  // namespace

// The view points at string literals, so it stays valid for the whole run.
std::string_view errorMessage(int number) {
  auto it = std::ranges::lower_bound(kMessages, number, {}, &MessageEntry::number);
  // A missing number lands on the next larger entry, so equality must be checked: 8 finds 9 and is
  // rejected. 81 reaches end(), which must not be dereferenced.
  if (it != kMessages.end() && it->number == number) return it->message;
  return "Unprintable error";
}

RuntimeError::RuntimeError(ErrorNumber number, ErrorLocation location)
    : RuntimeError(static_cast<int>(number), location) {}

// A number outside the table is kept as given; only its text becomes the fallback.
RuntimeError::RuntimeError(int number, ErrorLocation location, int systemError)
    : std::runtime_error(std::string(errorMessage(number))),
      number_(number),
      location_(location),
      systemError_(systemError) {}

}  // namespace norvek
