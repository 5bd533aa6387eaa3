// The parser of the line entry: decides whether a typed line holds exactly
// one number and converts it to the type of the variable it is meant for.
//
// Accepted lines, after leading blanks:
//   - the decimal form: optional sign, digits with at most one point, an
//     optional exponent (E or D in either case, optional sign, digits).
//     Blanks anywhere inside it are ignored ("1 500" is 1500). Every part may
//     be absent: an exponent letter without digits is exponent 0, a form
//     without digits is 0, and an empty or blank line is 0.
//   - &H followed by hexadecimal digits, &O or & followed by octal digits,
//     without blanks. A value that fits 16 bits is a signed 16-bit number
//     (&HFFFF is -1), a longer one a signed 32-bit number.
//   - then optionally one type character: "#" or "!" always, "%" only for a
//     whole number in the 16-bit range, "&" only for one in the 32-bit range;
//     any other combination is a type mismatch.
//   - then only blanks.
// Everything else, a comma in particular, asks for the line again.
//
// Choices where the rules above leave room:
//   - Blanks may stand between a number and its type character ("12 %" is
//     12), in both forms, since the decimal form ignores blanks anyway.
//   - The type character decides only whether the line is accepted; the value
//     is the same as without it ("1.1!" for a double is the double 1.1, and
//     "&HFFFF&" is -1 like "&HFFFF").
//   - A "%" or "#" without digits is 0, like any form without digits; a lone
//     "&" or "&H" without digits is not a number.
//   - The &-forms take no sign ("-&H10" is not a number).
//   - A hexadecimal or octal value of more than 32 bits is an overflow.
//   - A value that overflows the 64-bit real is an overflow whatever its type
//     character says.
//   - Zero, also one reached by rounding a tiny value or typed as "-0", is
//     stored as +0.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace norvek {

// The type of the variable the line is read into.
enum class EntryType { Double, Single, Integer };

enum class EntryOutcome {
  Accepted,
  // The line does not hold exactly one number.
  RedoFromStart,
  // The number is beyond the range of the variable's type.
  Overflow,
  // A type character the number does not satisfy.
  TypeMismatch,
};

// A number read by the entry, in the alternative of the entry type.
using EntryValue = std::variant<double, float, std::int32_t>;

struct EntryResult {
  EntryOutcome outcome = EntryOutcome::RedoFromStart;
  // For an accepted line, the value in the alternative of the entry type;
  // otherwise that type's zero.
  EntryValue value;
};

// Parses one typed line for a variable of the given type. Every rejection
// is an outcome, never an exception.
EntryResult parseEntry(std::string_view line, EntryType type);

}  // namespace norvek
