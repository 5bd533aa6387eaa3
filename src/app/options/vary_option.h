// The text of a varied input, NAME=FROM:TO[:COUNT][:log]: NAME one of the
// value options' names (fv fr kv ip bw ph att fh fe n), FROM and TO decimal
// numbers in that input's unit, COUNT a whole number of values (21 when
// left out), `log` for logarithmic spacing.
//
// The grid rules: COUNT is at least 1; COUNT 1 is the single value FROM and
// needs FROM == TO, and FROM == TO needs COUNT 1. Linear spacing may run
// downwards (FROM > TO: the grid in that order); log spacing needs
// 0 < FROM < TO. A range (for the optimizer) is FROM:TO alone with FROM < TO.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/explore/sweep_grid.h"
#include "calculation/inputs.h"

namespace norvek {

struct VaryOption {
  InputId input;
  analysis::GridAxis axis;

  friend bool operator==(const VaryOption&, const VaryOption&) = default;
};

// The inputs the axes give values of their own.
inline std::vector<InputId> variedInputs(std::span<const VaryOption> varied) {
  std::vector<InputId> inputs;
  for (const VaryOption& v : varied) inputs.push_back(v.input);
  return inputs;
}

// Why a --vary text is refused: the kind, and the refusal with its words.
enum class VaryFault {
  MissingName,   // no NAME= before the values
  UnknownName,   // not one of the value options
  MissingPart,   // FROM or TO absent
  BadNumber,     // FROM or TO not a finite decimal number
  BadCount,      // COUNT not a whole number
  ZeroCount,     // COUNT 0
  BadSpacing,    // a last part other than `log`, or too many parts
  LogBound,      // log with FROM or TO <= 0
  LogDownwards,  // log with FROM > TO
  SinglePoint,   // FROM == TO with COUNT > 1, or COUNT 1 with FROM != TO
  RangeOnly,     // COUNT or log where only FROM:TO is taken
  EmptyRange,    // a range with FROM >= TO
};

struct VaryRefusal {
  VaryFault fault;
  std::string message;  // quoting the text, for a usage error
};

enum class VarySyntax { Grid, Range };

std::variant<VaryOption, VaryRefusal> parseVary(std::string_view text,
                                                VarySyntax syntax = VarySyntax::Grid);

}  // namespace norvek
