// Inputs the program takes but that are almost surely a slip of a sign or a
// unit, and a result that the linear noise model cannot vouch for. Each is
// said once, in the user's terms, and the run goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/loop/network.h"
#include "analysis/noise/noise_model.h"

namespace norvek::analysis {

enum class Doubt : std::uint8_t {
  FomHigh,             // above -150 dBc/Hz: the minus forgotten
  VcoLevelHigh,        // a point above -20 dBc/Hz
  ReferenceLevelHigh,  // the same of the reference
  LeakageHigh,         // above 1 µA: typed as 1 for 1n
  CapacitanceHigh,     // a given part above 1 mF: typed in nF
  ResistanceLow,       // a given part below 1 Ω: typed in kΩ
  TemperatureLow,      // below 150 K: typed in °C
  PumpCurrentLow,      // Ip below 0.01 mA: typed in A
  PhaseErrorHigh,      // above 0.5 rad rms: past the small-angle model
};

struct DoubtfulValue {
  Doubt doubt = Doubt::FomHigh;
  double value = 0;       // in the unit it is typed in (Ip in mA)
  std::string_view what;  // the quantity or part: "the leakage", "C1"

  friend bool operator==(const DoubtfulValue&, const DoubtfulValue&) = default;
};

// What a command has to be checked; each leaves out what it does not have.
struct CheckedValues {
  std::optional<double> pumpCurrent = std::nullopt;  // Ip, mA
  const NoiseInputs* noise = nullptr;
  const Network* given = nullptr;            // the five parts the user gave
  std::span<const double> phaseErrors = {};  // rms, rad, of each network analysed
};

// The doubtful values, in the order of Doubt, each doubt once with its worst
// value.
std::vector<DoubtfulValue> doubtfulValues(const CheckedValues& values);

// "the figure of merit is 225.000 dBc/Hz, above -150 dBc/Hz: a figure of
// merit is negative, about -220; is the minus sign missing?"
std::string describe(const DoubtfulValue& d);

// Each doubtful value described, for a command's warnings.
std::vector<std::string> describeDoubts(const CheckedValues& values);

}  // namespace norvek::analysis
