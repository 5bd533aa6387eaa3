// The options of `norvek analyze`, as typed and as checked:
//
//   --file and the value options, read as calc reads them
//   --network classic|exact|gamma|given   (repeated or comma-separated;
//                                          default classic)
//   --t31 X  --gamma X  --c3-min C        the gamma synthesis
//   --c1 C --c2 C --r2 R --c3 C --r3 R    the given network (4.7n, 1.5k)
//   --round CAPS/RESISTORS  --fit nearest|best   rounding to standard values
//   --bode FILE  --step FILE              plots, .svg or .png
//   the noise options (noise_options.h)   the phase noise, jitter and spurs
//   --noise-plot FILE                     their plot, .svg or .png
//   --json
//
// Rounding: none unless --round or --fit is given. --round alone rounds
// with both fits; --fit alone rounds to E12/E24.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/loop/gamma_synthesis.h"
#include "analysis/loop/network.h"
#include "analysis/loop/standard_values.h"
#include "app/options/noise_options.h"
#include "app/options/option_set.h"
#include "app/options/option_value.h"
#include "app/options/value_options.h"
#include "app/options/variation_options.h"
#include "params/file_system.h"

namespace norvek {

enum class NetworkSource : std::uint8_t { Classic, Exact, Gamma, Given };
std::string_view sourceName(NetworkSource source);

enum class PlotKind : std::uint8_t { Bode, Step, Noise, Sweep };  // Sweep: sweep and optimize
enum class PlotFormat : std::uint8_t { Svg, Png };

struct PlotTarget {
  PlotKind kind = PlotKind::Bode;
  std::string option;  // "--bode", for messages
  std::string path;
  PlotFormat format = PlotFormat::Svg;
};

// The series of --round: capacitors and resistors.
struct RoundSeries {
  analysis::ESeries capacitors = analysis::ESeries::E12;
  analysis::ESeries resistors = analysis::ESeries::E24;
};

// What analyze is given, each value read by its option's reader; checked
// together by readAnalyzeRequest.
struct AnalyzeOptions {
  ValueOptions values;
  OptionValues<NetworkSource> networks;
  OptionValue<double> t31;
  OptionValue<double> gamma;
  OptionValue<double> c3Min;
  std::array<OptionValue<double>, 5> parts;  // C1, C2, R2, C3, R3
  OptionValue<RoundSeries> round;
  OptionValues<analysis::Fit> fits;
  OptionValue<PlotTarget> bode;
  OptionValue<PlotTarget> step;
  NoiseOptions noise;
  OptionValue<PlotTarget> noisePlot;
  bool json = false;
  VariationOptions variation;
};

// The series and fits the networks are rounded with; no fits: no rounding.
struct Rounding : RoundSeries {
  std::vector<analysis::Fit> fits;
};

// The options once checked: the networks in the order asked for, each once.
struct AnalyzeRequest {
  std::vector<NetworkSource> sources;
  analysis::GammaOptions gamma;
  std::optional<analysis::Network> given;
  Rounding rounding;
  std::optional<PlotTarget> bode;
  std::optional<PlotTarget> step;
  // Any noise option, the plot's included, analyses the noise of every
  // network.
  std::optional<analysis::NoiseInputs> noise;
  std::optional<PlotTarget> noisePlot;
  // What the options' reading noticed and went on past.
  std::vector<std::string> warnings;

  // The plots asked for, in the order they are written.
  std::vector<const PlotTarget*> plots() const;
  VariationRequest variation;
};

// The options of `analyze` and its help's notes; the values go into
// `options` as they are parsed.
OptionSet analyzeOptionSet(AnalyzeOptions& options);

// The plot file given to `option`: a usage error unless it ends in .svg or
// .png.
PlotTarget readPlotTarget(PlotKind kind, std::string_view option, const std::string& path);

// Throws UsageError naming the option for anything that cannot be used: an
// unknown network, series or fit, a part value that is not a positive
// number, a given network short of a part (or parts without it), gamma
// options without the gamma network, a plot without .svg or .png, two
// plots to one file or a plot onto the parameter file, a noise option that
// cannot be used. Noise tables given as files are read through `files`;
// with none, only lists are taken.
AnalyzeRequest readAnalyzeRequest(const AnalyzeOptions& options, FileSystem* files = nullptr);

}  // namespace norvek
