// The computed loop filter: time constants, components and loop figures.
#pragma once

#include <array>
#include <string_view>

namespace norvek {

// One record for the whole run, overwritten field by field by each synthesis
// and never reset between passes. Every value is a single in SI units.
struct FilterDesign {
  float phi = 0;          // phase margin, rad
  float omegaTarget = 0;  // target crossover 2π·B·1000, rad/s
  float T3 = 0;           // time constant of the R3C3 section, s
  float T1 = 0;           // time constant T1, s
  float omegaC = 0;       // crossover recomputed with T3 present, rad/s
  float T2 = 0;           // time constant of the zero, R2·C2, s
  float K = 0;            // loop gain constant Ip·Kv/N, A/(V·s)
  float correction = 0;   // square-root correction factor of C1
  float C1 = 0;           // F
  float C2 = 0;           // F
  float R2 = 0;           // Ω
  float C3 = 0;           // F, always C1/10
  float R3 = 0;           // Ω
  float omegaN = 0;       // natural angular frequency, rad/s
  float z = 0;            // damping factor
  float Ts = 0;           // settling-time estimate, s; only past the damping guard

  // Working values. They are singles like the fields, and their rounding
  // takes part in the results; a pass stopped by the damping guard leaves
  // the last four (and Ts) from the last pass that got past it.
  float tanSum = 0;      // tan φ · (T1 + T3)
  float quadSum = 0;     // (T1 + T3)² + T1·T3
  float errorRatio = 0;  // fe / fh, or 1 when that is 0
  float dampRoot = 0;    // √(1 − z²)
  float decayRate = 0;   // z · omegaN

  friend bool operator==(const FilterDesign&, const FilterDesign&) = default;
};

struct FilterDesignField {
  std::string_view name;
  float FilterDesign::*member;
};

// Every value of the record by name, in declaration order.
inline constexpr std::array<FilterDesignField, 21> kFilterDesignFields = {{
    {"phi", &FilterDesign::phi},
    {"omegaTarget", &FilterDesign::omegaTarget},
    {"T3", &FilterDesign::T3},
    {"T1", &FilterDesign::T1},
    {"omegaC", &FilterDesign::omegaC},
    {"T2", &FilterDesign::T2},
    {"K", &FilterDesign::K},
    {"correction", &FilterDesign::correction},
    {"C1", &FilterDesign::C1},
    {"C2", &FilterDesign::C2},
    {"R2", &FilterDesign::R2},
    {"C3", &FilterDesign::C3},
    {"R3", &FilterDesign::R3},
    {"omegaN", &FilterDesign::omegaN},
    {"z", &FilterDesign::z},
    {"Ts", &FilterDesign::Ts},
    {"tanSum", &FilterDesign::tanSum},
    {"quadSum", &FilterDesign::quadSum},
    {"errorRatio", &FilterDesign::errorRatio},
    {"dampRoot", &FilterDesign::dampRoot},
    {"decayRate", &FilterDesign::decayRate},
}};

static_assert(sizeof(FilterDesign) == kFilterDesignFields.size() * sizeof(float),
              "every value of FilterDesign must be listed in kFilterDesignFields");

}  // namespace norvek
