/*
 * Turns the texts of the noise options into checked numbers, a band and tables of points.
 * addNoiseOptions binds each option to a slot of NoiseOptions through a small reader; when a
 * reader throws UsageError, the slot keeps the refusal until readNoiseInputs reads it. The two
 * tables pass through as plain text, and readTable parses them only during readNoiseInputs, where
 * the file system is at hand. The slots are all that the two steps share, so the command line must
 * have been read into them before readNoiseInputs is called.
 */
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
using analysis::TableRefusal;

// A table file is a few lines; more than this is not one.
constexpr std::size_t kLargestTableFile = 1 << 20;

// A plain decimal number, finite: dB levels and the reference in MHz.
std::optional<double> plainNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading blank or plus sign and ignores the locale. Since ptr must reach
  // the end, "-90dB" is refused; "inf" and "nan" do parse, and isfinite turns them away.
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

analysis::NoiseBand readBand(std::string_view option, const std::string& text) {
  const std::size_t colon = text.find(':');
  // Without a colon, substr(0, npos) is the whole text and `to` stays empty, so "1k" is refused as
  // not F1:F2. "1k:10M" gives 1000 and 10000000.
  const auto from = engineering(std::string_view(text).substr(0, colon));
  const auto to = colon == std::string::npos
                      ? std::nullopt
                      : engineering(std::string_view(text).substr(colon + 1));
  if (!from || !to)
    throw UsageError(refusalOf(option, text) + "not F1:F2, two frequencies in Hz (e.g. 1k:10M)");
  // F1 above zero and below F2 makes F2 positive too, so F2 needs no test of its own. Equal ends
  // are refused.
  if (!(*from > 0)) throw UsageError(refusalOf(option, text) + "F1 must be positive");
  if (!(*from < *to)) throw UsageError(refusalOf(option, text) + "F1 must be below F2");
  return {*from, *to};
}

// Whether `text` names a file. A text that cannot even be looked up as one
// (too long for a file name, a loop of symbolic links) names none.
bool namesAFile(FileSystem& files, const std::string& text) {
  try {
    // A directory of that name counts too; readTableFile then refuses it as one.
    return files.status(text).has_value();
  } catch (const RuntimeError&) {
    return false;
  }
}

// Reads the whole file into one string for parseTableCsv. File system failures arrive as
// RuntimeError and leave as UsageError, so a bad file reads like any other bad value of the
// option.
std::string readTableFile(std::string_view option, const std::string& path, FileSystem& files) {
  const auto refuse = [&](const std::string& why) {
    return UsageError(refusalOf(option, path) + "cannot be read (" + why + ")");
  };
  std::string text;
  try {
    const auto status = files.status(path);
    // A path without a status is not refused here; opening it is left to report the reason.
    if (status && status->directory) throw refuse("it is a directory");
    const auto stream = files.openForReading(path);
    std::array<char, 4096> buffer{};
    while (const std::size_t n = stream->read(buffer)) {
      text.append(buffer.data(), n);
      // Checked after each block of at most 4096 bytes, so an endless input stops no more than one
      // block past 1048576 bytes.
      if (text.size() > kLargestTableFile) throw refuse("too big for a table");
    }
  } catch (const RuntimeError& error) {
    throw refuse(fileErrorText(error));
  }
  return text;
}

std::vector<NoisePoint> readTable(std::string_view option, const std::string& text,
                                  FileSystem* files, std::vector<std::string>* warnings) {
  // Blank text has no colon and would otherwise be taken for a file name, so it is refused first,
  // with the words for an empty table.
  if (text.find_first_not_of(" \t") == std::string::npos)
    throw UsageError(refusalOf(option, text) +
                     std::string(analysis::describe(analysis::TableFault::Empty)));
  // "10k:-90" is a list unless a file has that name; "vco.csv" is a file name. Without a file
  // system the colon alone decides.
  const bool list = text.find(':') != std::string::npos && !(files && namesAFile(*files, text));
  if (!list && !files)
    throw UsageError(refusalOf(option, text) +
                     "not a list of offset:dBc points (e.g. 10k:-90,1M:-137)");
  const analysis::TableParse parsed =
      list ? analysis::parseTableList(text)
           : analysis::parseTableCsv(readTableFile(option, text, *files));
  if (const auto* refusal = std::get_if<TableRefusal>(&parsed)) {
    std::string where;
    if (refusal->entry != 0)
      where = (list ? "entry " : "line ") + std::to_string(refusal->entry) + ": ";
    throw UsageError(refusalOf(option, text) + where +
                     std::string(analysis::describe(refusal->fault)));
  }
  auto table = std::get<analysis::TablePoints>(parsed);
  if (table.extraColumnsLine != 0 && warnings)
    warnings->push_back(refusalOf(option, text) +
                        "the columns after the level are ignored (from line " +
                        std::to_string(table.extraColumnsLine) + " on)");
  return std::move(table.points);
}

double readReferenceFrequency(std::string_view option, const std::string& text) {
  const auto mhz = plainNumber(text);
  if (!mhz || !(*mhz > 0))
    throw UsageError(refusalOf(option, text) + "not a positive number of MHz");
  // Typed in MHz, kept in Hz: 10 becomes 1e7.
  return *mhz * 1e6;
}

double readTemperature(std::string_view option, const std::string& text) {
  const auto kelvin = plainNumber(text);
  if (!kelvin || *kelvin < 0)
    throw UsageError(refusalOf(option, text) + "not a temperature of 0 K or more");
  return *kelvin;
}

double readLeakage(std::string_view option, const std::string& text) {
  const auto amps = engineering(text);
  // Unlike the temperature, a current may carry a prefix: "1n" is 1e-9 A. Zero passes.
  if (!amps || *amps < 0)
    throw UsageError(refusalOf(option, text) + "not a current of 0 A or more (e.g. 1n)");
  return *amps;
}

}  // namespace

// The options keep references to the slots of `o`, so `o` must stay alive and in place for as long
// as values are read through `set`.
void addNoiseOptions(OptionSet& set, NoiseOptions& o) {
  addValue(set, {"--fom", "DBC", "noise: the detector's figure of merit, dBc/Hz, e.g. -225"}, o.fom,
           readLevel);
  addValue(set, {"--flicker", "DBC", "noise: its 1/f noise at 10 kHz on 1 GHz, dBc/Hz, e.g. -115"},
           o.flicker, readLevel);
  addValue(set, {"--vco", "LIST|FILE", "noise: the free VCO, offset:dBc,... or a CSV file"}, o.vco,
           readText);
  addValue(set, {"--ref", "LIST|FILE", "noise: the reference, offset:dBc,... or a CSV file"},
           o.reference, readText);
  addValue(set, {"--ref-freq", "F", "noise: the reference's frequency, MHz (default fr)"},
           o.referenceFrequency, readReferenceFrequency);
  addValue(set, {"--temperature", "K", "noise: of R2 and R3, K (default 300)"}, o.temperature,
           readTemperature);
  addValue(set, {"--band", "F1:F2", "noise: integrated from F1 to F2, Hz (default 100:fr/2)"},
           o.band, readBand);
  addValue(set, {"--leakage", "I", "noise: the pump's leakage for the spurs, A, e.g. 1n"},
           o.leakage, readLeakage);
}

std::optional<analysis::NoiseInputs> readNoiseInputs(const NoiseOptions& o, FileSystem* files,
                                                     std::vector<std::string>* warnings) {
  // any() also counts an option whose text was refused, so a single bad value still reaches its
  // throw below instead of passing for no noise options.
  if (!o.any()) return std::nullopt;
  analysis::NoiseInputs in;
  // An option not given leaves the field as NoiseInputs sets it. The order here decides which of
  // several bad values is reported: --fom before --band, wherever they stood on the line.
  if (o.fom) in.fom = *o.fom;
  if (o.flicker) in.flicker = *o.flicker;
  if (o.vco) in.vco = readTable("--vco", *o.vco, files, warnings);
  if (o.reference) in.reference = readTable("--ref", *o.reference, files, warnings);
  if (o.referenceFrequency) in.referenceFrequency = *o.referenceFrequency;
  if (o.temperature) in.temperature = *o.temperature;
  if (o.band) in.band = *o.band;
  if (o.leakage) in.leakage = *o.leakage;
  return in;
}

}  // namespace norvek
