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
#include <optional>
#include <string>
#include <vector>

#include "analysis/loop/gamma_synthesis.h"
#include "analysis/loop/network.h"
#include "analysis/loop/standard_values.h"
#include "app/options/noise_options.h"
#include "app/options/option_set.h"
#include "app/options/value_options.h"
#include "app/options/variation_options.h"
#include "params/file_system.h"

namespace norvek {

// What analyze is given as text; checked by readAnalyzeRequest.
struct AnalyzeOptions {
  ValueOptions values;
  std::vector<std::string> networks;
  std::optional<std::string> t31;
  std::optional<std::string> gamma;
  std::optional<std::string> c3Min;
  std::array<std::optional<std::string>, 5> parts;  // C1, C2, R2, C3, R3
  std::optional<std::string> round;
  std::vector<std::string> fits;
  std::optional<std::string> bode;
  std::optional<std::string> step;
  NoiseOptions noise;
  std::optional<std::string> noisePlot;
  bool json = false;
  VariationOptions variation;
};

enum class NetworkSource : std::uint8_t { Classic, Exact, Gamma, Given };
std::string_view sourceName(NetworkSource source);

// The series and fits the networks are rounded with; no fits: no rounding.
struct Rounding {
  analysis::ESeries capacitors = analysis::ESeries::E12;
  analysis::ESeries resistors = analysis::ESeries::E24;
  std::vector<analysis::Fit> fits;
};

enum class PlotKind : std::uint8_t { Bode, Step, Noise, Sweep };  // Sweep: sweep and optimize
enum class PlotFormat : std::uint8_t { Svg, Png };

struct PlotTarget {
  PlotKind kind = PlotKind::Bode;
  std::string option;  // "--bode", for messages
  std::string path;
  PlotFormat format = PlotFormat::Svg;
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

// The plot file of `option`, if given: a usage error unless it ends in .svg
// or .png.
std::optional<PlotTarget> readPlotTarget(PlotKind kind, std::string_view option,
                                         const std::optional<std::string>& path);

// Throws UsageError naming the option for anything that cannot be used: an
// unknown network, series or fit, a part value that is not a positive
// number, a given network short of a part (or parts without it), gamma
// options without the gamma network, a plot without .svg or .png, two
// plots to one file or a plot onto the parameter file, a noise option that
// cannot be used. Noise tables given as files are read through `files`;
// with none, only lists are taken.
AnalyzeRequest readAnalyzeRequest(const AnalyzeOptions& options, FileSystem* files = nullptr);

}  // namespace norvek
