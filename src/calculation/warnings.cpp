#include "calculation/warnings.h"

#include <array>
#include <cstdint>

#include "calc/division_ratio.h"
#include "calculation/inputs.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

// The inputs that must be positive; fe may be 0 (no error allowed) and N
// follows fv and fr.
constexpr std::array kPositiveInputs = {InputId::fv, InputId::fr, InputId::Kv,  InputId::Ip,
                                        InputId::B,  InputId::ph, InputId::Att, InputId::fh};

std::string assignment(const LoopParameters& parameters, InputId id) {
  return inputAssignment(parameters, input(id));
}

// fv/fr floored, as the coupling after an entry of fv or fr makes N;
// nothing where that fails (fr = 0 and the like have their own warnings).
std::optional<std::int32_t> ratioOf(const LoopParameters& p) {
  try {
    return divisionRatio(p.fv, p.fr);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// After an entry of N, fv is N·fr, and fv/fr may floor to N − 1.
bool fvFromRatio(const LoopParameters& p) {
  try {
    return gridFrequency(p.N, p.fr) == p.fv;
  } catch (const RuntimeError&) {
    return false;
  }
}

bool asLoaded(const LoopParameters& p, const LoopParameters& loaded) {
  return p.fv == loaded.fv && p.fr == loaded.fr && p.N == loaded.N;
}

}  // namespace

std::string loadWarning(const std::string& path, const RuntimeError& error) {
  std::string text = path + ": " + std::string(error.message());
  const int field = error.location().point;
  if (field >= 1 && field <= static_cast<int>(kInputs.size()))
    text +=
        " in field " + std::to_string(field) + " (" + std::string(kInputs[field - 1].name) + ")";
  // "File not found" says all that ENOENT would.
  if (error.systemError() != 0 && error.number() != static_cast<int>(ErrorNumber::FileNotFound))
    text += " (" + systemErrorText(error.systemError()) + ")";
  return text + "; using the defaults";
}

std::vector<std::string> implausibleInputs(const LoopParameters& p,
                                           const std::optional<LoopParameters>& loaded) {
  std::vector<std::string> warnings;
  for (const InputId id : kPositiveInputs)
    if (!(inputValue(p, input(id)) > 0)) warnings.push_back(assignment(p, id) + " is not positive");
  if (p.fh > 0 && p.fe >= p.fh)
    warnings.push_back(assignment(p, InputId::fe) + " is not below " + assignment(p, InputId::fh));
  if (p.fr > 0 && p.B > 0 && p.B >= p.fr / 10) {
    warnings.push_back(assignment(p, InputId::B) +
                       " is not below fr/10 = " + shortestText(p.fr / 10) +
                       " kHz: too close to the reference for a sampled loop");
  }
  const std::optional<std::int32_t> ratio = ratioOf(p);
  if (loaded && asLoaded(p, *loaded) && ratio && *ratio != p.N && !fvFromRatio(p)) {
    warnings.push_back(assignment(p, InputId::N) +
                       " in the file is not fv/fr = " + std::to_string(*ratio) + " (" +
                       assignment(p, InputId::fv) + ", " + assignment(p, InputId::fr) + ")");
  }
  return warnings;
}

std::vector<std::string> calculationWarnings(const Calculation& calculation,
                                             const std::string& path) {
  std::vector<std::string> warnings;
  if (calculation.loadError) warnings.push_back(loadWarning(path, *calculation.loadError));
  for (std::string& warning : implausibleInputs(calculation.parameters, calculation.loaded))
    warnings.push_back(std::move(warning));
  return warnings;
}

}  // namespace norvek
