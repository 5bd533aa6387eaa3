// The noise options of `norvek analyze`, as typed and as checked:
//
//   --fom DBC  --flicker DBC          the detector's floor and 1/f noise, dBc/Hz
//   --vco LIST|FILE  --ref LIST|FILE  tables of offset and dBc/Hz points
//   --ref-freq F                      the reference oscillator, MHz (default fr)
//   --temperature K                   of R2 and R3 (default 300)
//   --band F1:F2                      integrated over, Hz (default 100:fr/2)
//   --leakage I                       of the charge pump, A, e.g. 1n
//
// A table is a list ("10k:-90,100k:-115") or the name of a CSV file of
// offset,dBc rows (parseTableCsv): a value with a colon is a list unless a file of that very
// name exists, any other value names a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/noise/noise_model.h"
#include "app/options/option_set.h"
#include "app/options/option_value.h"
#include "params/file_system.h"

namespace norvek {

// Each value read by its option's reader. A table stays its text: whether
// it is a list or names a file is known only with the file system.
struct NoiseOptions {
  OptionValue<double> fom;
  OptionValue<double> flicker;
  OptionValue<std::string> vco;
  OptionValue<std::string> reference;
  OptionValue<double> referenceFrequency;  // Hz
  OptionValue<double> temperature;
  OptionValue<analysis::NoiseBand> band;
  OptionValue<double> leakage;

  bool any() const {
    return fom || flicker || vco || reference || referenceFrequency || temperature || band ||
           leakage;
  }
};

// Appends the noise options to `set`; their values go into `options`.
void addNoiseOptions(OptionSet& set, NoiseOptions& options);

// The inputs of the noise model, nothing when no noise option was given.
// Throws UsageError naming the option and the fault for a value that cannot
// be used; a table file is read through `files`, and with none a table must
// be a list. A file's columns after the level are ignored with a warning
// added to `warnings`, when given.
std::optional<analysis::NoiseInputs> readNoiseInputs(const NoiseOptions& options, FileSystem* files,
                                                     std::vector<std::string>* warnings = nullptr);

}  // namespace norvek
