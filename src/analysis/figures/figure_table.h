// The figures of a network's analysis, once: what each is called, where it
// sits in the JSON, how the table labels it, its unit (and so its kind:
// a quantity, kFlag or a category's names), how it is read, and which
// failures leave it out. The analyze table, its JSON and the
// loop-analysis page read them from here; a new figure is one row, plus
// whichever views show it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/network.h"
#include "analysis/noise/noise_analysis.h"
#include "analysis/outcome/failure.h"
#include "analysis/outcome/figure_text.h"

namespace norvek::analysis {

// The object of a network's JSON that holds a figure: `components`,
// `analysis`, or `closedLoop`, `reference`, `lock` or `noise` inside
// `analysis`.
enum class FigureGroup : std::uint8_t {
  None,
  Components,
  Analysis,
  ClosedLoop,
  Reference,
  Lock,
  Noise
};

std::string_view groupName(FigureGroup group);  // its key; empty for None

// What the figures of one network are read from. Without a network there
// is no analysis; without an analysis no figure but the parts.
struct FigureSource {
  const Network* network = nullptr;
  const LoopAnalysis* analysis = nullptr;
  LoopTargets targets;                     // what the synthesis aimed at
  std::optional<double> settlingEstimate;  // the calculator's Ts, s
  const NoiseAnalysis* noise = nullptr;    // when the noise was analysed
};

// What a figure's value is: a quantity in its unit, a flag (1 for yes, 0
// for no), or a category (the index of one of its unit's names). Only a
// quantity is compared with a limit, made least or mapped.
enum class FigureKind : std::uint8_t { Quantity, Flag, Category };

struct Figure {
  std::string_view name;     // as --figures and --require take it
  std::string_view label;    // the analyze table's row
  FigureGroup group;         // its object in the JSON; None: not in it
  std::string_view jsonKey;  // its key there
  Unit unit;                 // SI, angles in degrees, ratios in dB; or its flag or names
  // A difference is written in the digits of the figure it differs from.
  std::string_view digitsOf;
  Step step;  // the failures that leave out this step's figures say why it is missing
  std::optional<double> (*value)(const FigureSource&);
  // The same for every network of a run, as the calculator's own figures
  // are: a table shows it once.
  bool perRun = false;

  constexpr FigureKind kind() const {
    switch (unit.scaling) {
      case Scaling::SiPrefix:
      case Scaling::Plain:
        return FigureKind::Quantity;
      case Scaling::YesNo:
        return FigureKind::Flag;
      case Scaling::Category:
        return FigureKind::Category;
    }
    return FigureKind::Quantity;
  }
};

namespace figure_access {

using Value = std::optional<double>;

template <double Network::*Part>
constexpr Value part(const FigureSource& s) {
  return s.network ? Value{s.network->*Part} : Value{};
}

template <Value LoopAnalysis::*Member>
constexpr Value loop(const FigureSource& s) {
  return s.analysis ? s.analysis->*Member : Value{};
}

// How far a figure of the loop is from what the synthesis aimed at.
template <Value LoopAnalysis::*Member, double LoopTargets::*Target>
constexpr Value missBy(const FigureSource& s) {
  const Value value = loop<Member>(s);
  return value ? Value{*value - s.targets.*Target} : Value{};
}

template <Value ClosedLoopFigures::*Member>
constexpr Value closedLoop(const FigureSource& s) {
  return s.analysis ? s.analysis->closedLoop.*Member : Value{};
}

template <double ReferenceFigures::*Member>
constexpr Value reference(const FigureSource& s) {
  return s.analysis && s.analysis->reference ? Value{*s.analysis->reference.*Member} : Value{};
}

template <Value LockFigures::*Member>
constexpr Value lock(const FigureSource& s) {
  return s.analysis ? s.analysis->lock.*Member : Value{};
}

constexpr Value linear(const FigureSource& s) {
  if (!s.analysis || !s.analysis->lock.linear) return std::nullopt;
  return *s.analysis->lock.linear ? 1.0 : 0.0;
}

// The calculator's Ts, given for the run, belongs to each network analysed.
constexpr Value settlingEstimate(const FigureSource& s) {
  return s.analysis ? s.settlingEstimate : Value{};
}

template <Value NoiseAnalysis::*Member>
constexpr Value noise(const FigureSource& s) {
  return s.noise ? s.noise->*Member : Value{};
}

// The total at one of the spot offsets, in whole Hz (a whole number, since
// not every compiler takes a double as a template argument).
template <long long OffsetHz>
constexpr Value spot(const FigureSource& s) {
  constexpr double offset = static_cast<double>(OffsetHz);
  static_assert(std::ranges::find(kSpotOffsets, offset) != kSpotOffsets.end(),
                "the noise analysis has no spot at this offset");
  if (!s.noise) return std::nullopt;
  for (const SpotNoise& p : s.noise->spot)
    if (p.offset == offset) return p.total;
  return std::nullopt;
}

constexpr Value dominant(const FigureSource& s) {
  if (!s.noise || !s.noise->dominant) return std::nullopt;
  return static_cast<double>(index(*s.noise->dominant));
}

// The spur at fr itself (k = 1).
constexpr Value spurAtReference(const FigureSource& s) {
  if (!s.noise) return std::nullopt;
  for (const ReferenceSpur& spur : s.noise->spurs)
    if (spur.harmonic == 1) return spur.level;
  return std::nullopt;
}

constexpr auto rows() {
  using enum FigureGroup;
  // clang-format off
  return std::array{
    //     name          label                    group       jsonKey          unit       digitsOf step                 value
    Figure{"C1",         "C1",                    Components, "C1",            kFarads,   {},      Step::Network,       part<&Network::C1>},
    Figure{"C2",         "C2",                    Components, "C2",            kFarads,   {},      Step::Network,       part<&Network::C2>},
    Figure{"R2",         "R2",                    Components, "R2",            kOhms,     {},      Step::Network,       part<&Network::R2>},
    Figure{"C3",         "C3",                    Components, "C3",            kFarads,   {},      Step::Network,       part<&Network::C3>},
    Figure{"R3",         "R3",                    Components, "R3",            kOhms,     {},      Step::Network,       part<&Network::R3>},
    Figure{"fc",         "fc",                    Analysis,   "fc",            kHertz,    {},      Step::Loop,          loop<&LoopAnalysis::fc>},
    Figure{"fc-B",       "fc − B",                None,       {},              kHertz,    "fc",    Step::Loop,          missBy<&LoopAnalysis::fc, &LoopTargets::fc>},
    Figure{"PM",         "PM",                    Analysis,   "phaseMargin",   kDegrees,  {},      Step::Loop,          loop<&LoopAnalysis::phaseMargin>},
    Figure{"PM-ph",      "PM − ph",               None,       {},              kDegrees,  "PM",    Step::Loop,          missBy<&LoopAnalysis::phaseMargin, &LoopTargets::phaseMargin>},
    Figure{"GM",         "GM",                    Analysis,   "gainMargin",    kDecibels, {},      Step::PhaseCrossing, loop<&LoopAnalysis::gainMargin>},
    Figure{"f180",       "f at −180°",            Analysis,   "f180",          kHertz,    {},      Step::PhaseCrossing, loop<&LoopAnalysis::f180>},
    Figure{"f3dB",       "closed loop −3 dB",     ClosedLoop, "f3dB",          kHertz,    {},      Step::HalfPower,     closedLoop<&ClosedLoopFigures::f3dB>},
    Figure{"peaking",    "peaking",               ClosedLoop, "peaking",       kDecibels, {},      Step::Peak,          closedLoop<&ClosedLoopFigures::peaking>},
    Figure{"fPeak",      "f of peak",             ClosedLoop, "fPeak",         kHertz,    {},      Step::Peak,          closedLoop<&ClosedLoopFigures::fPeak>},
    Figure{"att",        "Att at fr",             Reference,  "attenuation",   kDecibels, {},      Step::Loop,          reference<&ReferenceFigures::attenuation>},
    Figure{"attNominal", "Att nominal",           Reference,  "nominal",       kDecibels, {},      Step::Loop,          reference<&ReferenceFigures::nominal>},
    Figure{"Gfr",        "|G| at fr",             Reference,  "openLoop",      kDecibels, {},      Step::Loop,          reference<&ReferenceFigures::openLoop>},
    Figure{"Tfr",        "|T| at fr",             Reference,  "closedLoop",    kDecibels, {},      Step::Loop,          reference<&ReferenceFigures::closedLoop>},
    // What the R3C3 section's attenuation is for: the sideband of the
    // pump's leakage at fr.
    Figure{"spur",       "spur at fr",            None,       {},              kDbc,      {},      Step::Spur,          spurAtReference},
    Figure{"lock",       "lock time",             Lock,       "time",          kSeconds,  {},      Step::Lock,          lock<&LockFigures::time>},
    Figure{"bound",      "bound",                 Lock,       "bound",         kSeconds,  {},      Step::Lock,          lock<&LockFigures::horizon>},
    Figure{"nextLobe",   "next lobe / fe",        Lock,       "nextLobeRatio", kRatio,    {},      Step::NextLobe,      lock<&LockFigures::nextLobeRatio>},
    Figure{"phasePeak",  "phase peak",            Lock,       "phasePeak",     kRadians,  {},      Step::Lock,          lock<&LockFigures::phasePeak>},
    Figure{"linear",     "linear",                Lock,       "linear",        kFlag,     {},      Step::Lock,          linear},
    // The calculator's own second-order estimate, in the JSON beside the
    // lock time of each network that was analysed; one per run.
    Figure{"Ts",         "Ts (classic estimate)", Lock,       "Ts",            kSeconds,  {},      Step::Settling,      settlingEstimate, true},
    // The phase noise, when it was asked for: integrated over the band,
    // then the spot levels of the total.
    Figure{"phaseError", {},                      Noise,      "phaseError",    kRadians,  {},      Step::Noise,         noise<&NoiseAnalysis::phaseError>},
    Figure{"rms",        "rms phase error",       Noise,      "phaseErrorDeg", kDegrees,  {},      Step::Noise,         noise<&NoiseAnalysis::phaseErrorDeg>},
    Figure{"jitter",     "jitter",                Noise,      "jitter",        kSeconds,  {},      Step::Noise,         noise<&NoiseAnalysis::jitter>},
    Figure{"L1k",        "L at 1 kHz",            None,       {},              kDbcPerHz, {},      Step::NoiseSpot,     spot<1'000>},
    Figure{"L10k",       "L at 10 kHz",           None,       {},              kDbcPerHz, {},      Step::NoiseSpot,     spot<10'000>},
    Figure{"L100k",      "L at 100 kHz",          None,       {},              kDbcPerHz, {},      Step::NoiseSpot,     spot<100'000>},
    Figure{"dominant",   "dominant noise",        Noise,      "dominant",      kSource,   {},      Step::Noise,         dominant},
  };
  // clang-format on
}

}  // namespace figure_access

// In the analyze table's order, which is also the JSON's within each group.
inline constexpr std::array kFigures = figure_access::rows();

// The figure of a name, of a JSON key where only one figure has it and it
// names no group, or of a key with its group ("lock.time",
// "reference.closedLoop", "components.C1"); nothing for any other text.
// Case matters.
const Figure* findFigure(std::string_view nameOrKey);

// The figure of a name, at compile time: a name the table lacks does not
// compile.
consteval const Figure& figureNamed(std::string_view name) {
  for (const Figure& f : kFigures)
    if (f.name == name) return f;
  throw "no figure of this name";
}

// Why a figure cannot be compared with a value, made least or mapped, in
// the user's words: "linear is yes or no, not a quantity"; nothing for a
// quantity.
std::optional<std::string> whyNotAQuantity(const Figure& figure);

// Why a name finds no figure, naming those that `listed` takes (every
// figure without it): "PN: no such figure; the figures are C1 C2 ...".
std::string noSuchFigure(std::string_view name, bool (*listed)(const Figure&) = nullptr);

// Whether a figure is one of the noise analysis's, shown only when the noise
// was asked for.
constexpr bool isNoiseFigure(const Figure& f) {
  return f.step == Step::Noise || f.step == Step::NoiseSpot || f.step == Step::Spur;
}

// Why a figure is missing: the first warning of the analysis whose kind
// leaves out its step (for a noise figure, the first problem of the noise
// analysis that does), or what else is missing under it. Nothing when the
// figure is there.
std::optional<std::string> whyMissing(const Figure& figure, const FigureSource& source);

}  // namespace norvek::analysis
