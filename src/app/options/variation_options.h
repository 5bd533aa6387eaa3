// The options of `norvek analyze` that vary the loop and the parts:
//
//   --corners kv=-30%:+20%,ip=±10%     the loop conditions' extremes
//   --tolerance C=5%,R=1%              part tolerances, a Monte Carlo run
//   --samples N  --distribution uniform|normal  --seed S
//   --require 'PM>=40' 'lock<=650u'    the constraints of the yield
//   --histogram FILE                   the figures' spread, .svg or .png
//   --threads N                        the threads of the runs (every core)
//   --spice FILE                       the networks as a SPICE netlist
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/explore/requirement.h"
#include "analysis/variation/corners.h"
#include "analysis/variation/tolerance.h"
#include "app/options/option_set.h"
#include "app/options/option_value.h"

namespace norvek {

struct HistogramTarget {
  std::string path;
  bool png = false;
};

// --tolerance as given, for the views, and as read.
struct GivenTolerance {
  std::string text;  // "C=5%,R=1%"
  analysis::PartTolerances tolerances{};
};

// What the variation options are given, each value read by its option's
// reader.
struct VariationOptions {
  OptionValue<std::vector<analysis::CornerRange>> corners;
  OptionValue<GivenTolerance> tolerance;
  OptionValue<std::size_t> samples;
  OptionValue<analysis::Distribution> distribution;
  OptionValue<std::uint64_t> seed;
  OptionValues<analysis::Requirement> requirements;
  OptionValue<HistogramTarget> histogram;
  OptionValue<unsigned> threads;
  OptionValue<std::string> spice;
};

struct ToleranceRequest {
  std::string text;  // "C=5%,R=1%", for the views
  analysis::PartTolerances tolerances{};
  std::size_t samples = 0;
  analysis::Distribution distribution = analysis::Distribution::Uniform;
  std::uint64_t seed = 1;
  std::vector<analysis::Requirement> requirements;
};

struct VariationRequest {
  std::vector<analysis::CornerRange> corners;  // none: no corners
  std::optional<ToleranceRequest> tolerance;
  std::optional<HistogramTarget> histogram;
  std::optional<std::string> spice;
  unsigned threads = 0;  // --threads, else every processor this process may use
};

// The options, after the plots and before --json in the help.
void addVariationOptions(OptionSet& set, VariationOptions& options);

// Throws UsageError naming the option for a text that cannot be used: a
// bad corner or tolerance list, a sample count, seed or thread count that
// is not a whole number in range, an unknown distribution, a constraint
// that readRequirement refuses, the options of the
// Monte Carlo run without --tolerance, and a histogram not .svg or .png.
// `otherFiles` are the names the run writes or reads besides (the
// parameter file, the plots): a file named twice is refused.
VariationRequest readVariationRequest(const VariationOptions& options,
                                      const std::vector<std::string>& otherFiles);

}  // namespace norvek
