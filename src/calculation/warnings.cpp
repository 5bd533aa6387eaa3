#include "calculation/warnings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <variant>

#include "calc/division_ratio.h"
#include "calculation/inputs.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

// The inputs that must be positive; N follows fv and fr. With fe ≤ 0 no
// lock time exists: the error never stays within it.
constexpr std::array kPositiveInputs = {InputId::fv,  InputId::fr, InputId::Kv,
                                        InputId::Ip,  InputId::B,  InputId::ph,
                                        InputId::Att, InputId::fh, InputId::fe};

// The phase margin of a type-2 loop stays below 90 degrees: the phase of G
// rises above −180° by less than the zero's 90°.
constexpr float kPhaseMarginLimit = 90;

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

// Whether an input is neither given nor derived from a given one: its
// value is the file's, or the defaults' where the file gave none.
bool someInputUntouched(std::span<const InputValue> stored, std::span<const InputId> varied) {
  std::array<bool, kInputs.size()> touched{};
  const auto touch = [&touched](InputId id) {
    touched[static_cast<std::size_t>(id)] = true;
    if (input(id).coupling == Coupling::RatioFromFrequencies)
      touched[static_cast<std::size_t>(InputId::N)] = true;
    if (input(id).coupling == Coupling::FrequencyFromRatio)
      touched[static_cast<std::size_t>(InputId::fv)] = true;
  };
  for (const InputValue& value : stored) touch(value.input);
  for (const InputId id : varied) touch(id);
  return std::ranges::find(touched, false) != touched.end();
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
                                           const std::optional<LoopParameters>& loaded,
                                           WarningScope scope) {
  std::vector<std::string> warnings;
  for (const InputId id : kPositiveInputs) {
    if (id == InputId::fe && scope == WarningScope::Analysis) continue;
    if (!(inputValue(p, input(id)) > 0)) warnings.push_back(assignment(p, id) + " is not positive");
  }
  if (p.ph >= kPhaseMarginLimit)
    warnings.push_back(assignment(p, InputId::ph) +
                       " is not below 90 degrees: no loop of this filter has that phase margin");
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

std::vector<std::string> roundedEntries(std::span<const InputValue> stored) {
  std::vector<std::string> warnings;
  for (const InputValue& value : stored) {
    if (!value.unrounded) continue;
    const std::string name(input(value.input).name);
    warnings.push_back(name + " = " + shortestText(*value.unrounded) +
                       " is not a whole number: the entry rounds it to " + name + " = " +
                       std::to_string(std::get<std::int32_t>(value.value)));
  }
  return warnings;
}

std::vector<std::string> calculationWarnings(const Calculation& calculation,
                                             const std::string& path, WarningScope scope,
                                             std::span<const InputId> varied) {
  std::vector<std::string> warnings;
  if (calculation.loadError && someInputUntouched(calculation.stored, varied))
    warnings.push_back(loadWarning(path, *calculation.loadError));
  if (calculation.keptAside)
    warnings.push_back(path + " could not be loaded: it is kept as " + *calculation.keptAside +
                       ", and the inputs are saved as " + path);
  for (std::string& warning : roundedEntries(calculation.stored))
    warnings.push_back(std::move(warning));
  for (std::string& warning : implausibleInputs(calculation.parameters, calculation.loaded, scope))
    warnings.push_back(std::move(warning));
  return warnings;
}

}  // namespace norvek
