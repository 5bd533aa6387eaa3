#include "app/options/noise_options.h"

#include <array>
#include <charconv>
#include <cmath>

#include "analysis/numerics/engineering_value.h"
#include "app/options/option_readers.h"
#include "app/options/usage_error.h"
#include "base/runtime_error.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

using analysis::NoisePoint;
using analysis::TableError;

// A table file is a few lines; more than this is not one.
constexpr std::size_t kLargestTableFile = 1 << 20;

// A plain decimal number, finite: dB levels and the reference in MHz.
std::optional<double> plainNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number with an optional prefix (1n, 10k) and no unit.
std::optional<double> engineering(std::string_view text) {
  const auto v = analysis::parseEngineering(text);
  if (!v || v->unit != analysis::PartUnit::None || !std::isfinite(v->value)) return std::nullopt;
  return v->value;
}

double readLevel(std::string_view option, const std::string& text) {
  const auto v = plainNumber(text);
  if (!v) throw UsageError(refusalOf(option, text) + "not a finite number of dBc/Hz");
  return *v;
}

analysis::NoiseBand readBand(const std::string& text) {
  const std::size_t colon = text.find(':');
  const auto from = engineering(std::string_view(text).substr(0, colon));
  const auto to = colon == std::string::npos
                      ? std::nullopt
                      : engineering(std::string_view(text).substr(colon + 1));
  if (!from || !to)
    throw UsageError(refusalOf("--band", text) + "not F1:F2, two frequencies in Hz (e.g. 1k:10M)");
  if (!(*from > 0)) throw UsageError(refusalOf("--band", text) + "F1 must be positive");
  if (!(*from < *to)) throw UsageError(refusalOf("--band", text) + "F1 must be below F2");
  return {*from, *to};
}

std::string readTableFile(std::string_view option, const std::string& path, FileSystem& files) {
  const auto refuse = [&](const std::string& why) {
    return UsageError(refusalOf(option, path) + "cannot be read (" + why + ")");
  };
  const auto status = files.status(path);
  if (status && status->directory) throw refuse("it is a directory");
  std::string text;
  try {
    const auto stream = files.openForReading(path);
    std::array<char, 4096> buffer{};
    while (const std::size_t n = stream->read(buffer)) {
      text.append(buffer.data(), n);
      if (text.size() > kLargestTableFile) throw refuse("too big for a table");
    }
  } catch (const RuntimeError& error) {
    throw refuse(fileErrorText(error));
  }
  return text;
}

std::vector<NoisePoint> readTable(std::string_view option, const std::string& text,
                                  FileSystem* files) {
  if (text.find_first_not_of(" \t") == std::string::npos)
    throw UsageError(refusalOf(option, text) +
                     std::string(analysis::describe(analysis::TableFault::Empty)));
  const bool list = text.find(':') != std::string::npos && !(files && files->status(text));
  if (!list && !files)
    throw UsageError(refusalOf(option, text) +
                     "not a list of offset:dBc points (e.g. 10k:-90,1M:-137)");
  const analysis::TableParse parsed =
      list ? analysis::parseTableList(text)
           : analysis::parseTableCsv(readTableFile(option, text, *files));
  if (const auto* error = std::get_if<TableError>(&parsed)) {
    std::string where;
    if (error->entry != 0)
      where = (list ? "entry " : "line ") + std::to_string(error->entry) + ": ";
    throw UsageError(refusalOf(option, text) + where +
                     std::string(analysis::describe(error->fault)));
  }
  return std::get<std::vector<NoisePoint>>(parsed);
}

}  // namespace

void addNoiseOptions(OptionSet& set, NoiseOptions& o) {
  addTextOption(set, "--fom", o.fom, "noise: the detector's figure of merit, dBc/Hz (-225)", "DBC");
  addTextOption(set, "--flicker", o.flicker, "noise: its 1/f noise at 10 kHz on 1 GHz, dBc/Hz",
                "DBC");
  addTextOption(set, "--vco", o.vco, "noise: the free VCO, offset:dBc,... or a CSV file",
                "LIST|FILE");
  addTextOption(set, "--ref", o.reference, "noise: the reference, offset:dBc,... or a CSV file",
                "LIST|FILE");
  addTextOption(set, "--ref-freq", o.referenceFrequency,
                "noise: the reference's frequency, MHz (fr)", "F");
  addTextOption(set, "--temperature", o.temperature, "noise: of R2 and R3, K (300)", "K");
  addTextOption(set, "--band", o.band, "noise: integrated from F1 to F2, Hz (100:fr/2)", "F1:F2");
  addTextOption(set, "--leakage", o.leakage, "noise: the pump's leakage, A (1n), for the spurs",
                "I");
}

std::optional<analysis::NoiseInputs> readNoiseInputs(const NoiseOptions& o, FileSystem* files) {
  if (!o.any()) return std::nullopt;
  analysis::NoiseInputs in;
  if (o.fom) in.fom = readLevel("--fom", *o.fom);
  if (o.flicker) in.flicker = readLevel("--flicker", *o.flicker);
  if (o.vco) in.vco = readTable("--vco", *o.vco, files);
  if (o.reference) in.reference = readTable("--ref", *o.reference, files);
  if (o.referenceFrequency) {
    const auto mhz = plainNumber(*o.referenceFrequency);
    if (!mhz || !(*mhz > 0))
      throw UsageError(refusalOf("--ref-freq", *o.referenceFrequency) +
                       "not a positive number of MHz");
    in.referenceFrequency = *mhz * 1e6;
  }
  if (o.temperature) {
    const auto kelvin = plainNumber(*o.temperature);
    if (!kelvin || *kelvin < 0)
      throw UsageError(refusalOf("--temperature", *o.temperature) +
                       "not a temperature of 0 K or more");
    in.temperature = *kelvin;
  }
  if (o.band) in.band = readBand(*o.band);
  if (o.leakage) {
    const auto amps = engineering(*o.leakage);
    if (!amps || *amps < 0)
      throw UsageError(refusalOf("--leakage", *o.leakage) +
                       "not a current of 0 A or more (e.g. 1n)");
    in.leakage = *amps;
  }
  return in;
}

}  // namespace norvek
