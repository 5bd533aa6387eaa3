// The figures of a network's analysis, once: what each is called, where it
// sits in the JSON, how the table labels it, its unit, how it is read, and
// which failures leave it out. The analyze table, its JSON and the
// loop-analysis page read them from here; a new figure is one row, plus
// whichever views show it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

struct Figure {
  std::string_view name;     // as --figures and --require take it
  std::string_view label;    // the analyze table's row
  FigureGroup group;         // its object in the JSON; None: not in it
  std::string_view jsonKey;  // its key there
  Unit unit;                 // SI, angles in degrees, ratios in dB
  // A difference is written in the digits of the figure it differs from.
  std::string_view digitsOf;
  Step step;  // the failures that leave out this step's figures say why it is missing
  std::optional<double> (*value)(const FigureSource&);
  // The same for every network of a run, as the calculator's own figures
  // are: a table shows it once.
  bool perRun = false;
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

constexpr Value difference(Value value, double target) {
  return value ? Value{*value - target} : Value{};
}

template <Value NoiseAnalysis::*Member>
constexpr Value noise(const FigureSource& s) {
  return s.noise ? s.noise->*Member : Value{};
}

// The total at kSpotOffsets[I].
template <std::size_t I>
constexpr Value spot(const FigureSource& s) {
  if (!s.noise) return std::nullopt;
  for (const SpotNoise& p : s.noise->spot)
    if (p.offset == kSpotOffsets[I]) return p.total;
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

}  // namespace figure_access

// In the analyze table's order, which is also the JSON's within each group.
inline constexpr std::array kFigures{
    Figure{"C1",
           "C1",
           FigureGroup::Components,
           "C1",
           kFarads,
           {},
           Step::Network,
           figure_access::part<&Network::C1>},
    Figure{"C2",
           "C2",
           FigureGroup::Components,
           "C2",
           kFarads,
           {},
           Step::Network,
           figure_access::part<&Network::C2>},
    Figure{"R2",
           "R2",
           FigureGroup::Components,
           "R2",
           kOhms,
           {},
           Step::Network,
           figure_access::part<&Network::R2>},
    Figure{"C3",
           "C3",
           FigureGroup::Components,
           "C3",
           kFarads,
           {},
           Step::Network,
           figure_access::part<&Network::C3>},
    Figure{"R3",
           "R3",
           FigureGroup::Components,
           "R3",
           kOhms,
           {},
           Step::Network,
           figure_access::part<&Network::R3>},
    Figure{"fc",
           "fc",
           FigureGroup::Analysis,
           "fc",
           kHertz,
           {},
           Step::Loop,
           figure_access::loop<&LoopAnalysis::fc>},
    Figure{"fc-B",
           "fc − B",
           FigureGroup::None,
           {},
           kHertz,
           "fc",
           Step::Loop,
           [](const FigureSource& s) {
             return figure_access::difference(figure_access::loop<&LoopAnalysis::fc>(s),
                                              s.targets.fc);
           }},
    Figure{"PM",
           "PM",
           FigureGroup::Analysis,
           "phaseMargin",
           kDegrees,
           {},
           Step::Loop,
           figure_access::loop<&LoopAnalysis::phaseMargin>},
    Figure{"PM-ph",
           "PM − ph",
           FigureGroup::None,
           {},
           kDegrees,
           "PM",
           Step::Loop,
           [](const FigureSource& s) {
             return figure_access::difference(figure_access::loop<&LoopAnalysis::phaseMargin>(s),
                                              s.targets.phaseMargin);
           }},
    Figure{"GM",
           "GM",
           FigureGroup::Analysis,
           "gainMargin",
           kDecibels,
           {},
           Step::PhaseCrossing,
           figure_access::loop<&LoopAnalysis::gainMargin>},
    Figure{"f180",
           "f at −180°",
           FigureGroup::Analysis,
           "f180",
           kHertz,
           {},
           Step::PhaseCrossing,
           figure_access::loop<&LoopAnalysis::f180>},
    Figure{"f3dB",
           "closed loop −3 dB",
           FigureGroup::ClosedLoop,
           "f3dB",
           kHertz,
           {},
           Step::HalfPower,
           figure_access::closedLoop<&ClosedLoopFigures::f3dB>},
    Figure{"peaking",
           "peaking",
           FigureGroup::ClosedLoop,
           "peaking",
           kDecibels,
           {},
           Step::Peak,
           figure_access::closedLoop<&ClosedLoopFigures::peaking>},
    Figure{"fPeak",
           "f of peak",
           FigureGroup::ClosedLoop,
           "fPeak",
           kHertz,
           {},
           Step::Peak,
           figure_access::closedLoop<&ClosedLoopFigures::fPeak>},
    Figure{"att",
           "Att at fr",
           FigureGroup::Reference,
           "attenuation",
           kDecibels,
           {},
           Step::Loop,
           figure_access::reference<&ReferenceFigures::attenuation>},
    Figure{"attNominal",
           "Att nominal",
           FigureGroup::Reference,
           "nominal",
           kDecibels,
           {},
           Step::Loop,
           figure_access::reference<&ReferenceFigures::nominal>},
    Figure{"Gfr",
           "|G| at fr",
           FigureGroup::Reference,
           "openLoop",
           kDecibels,
           {},
           Step::Loop,
           figure_access::reference<&ReferenceFigures::openLoop>},
    Figure{"Tfr",
           "|T| at fr",
           FigureGroup::Reference,
           "closedLoop",
           kDecibels,
           {},
           Step::Loop,
           figure_access::reference<&ReferenceFigures::closedLoop>},
    // What the R3C3 section's attenuation is for: the sideband of the
    // pump's leakage at fr.
    Figure{"spur",
           "spur at fr",
           FigureGroup::None,
           {},
           kDbc,
           {},
           Step::Spur,
           figure_access::spurAtReference},
    Figure{"lock",
           "lock time",
           FigureGroup::Lock,
           "time",
           kSeconds,
           {},
           Step::Lock,
           figure_access::lock<&LockFigures::time>},
    Figure{"bound",
           "bound",
           FigureGroup::Lock,
           "bound",
           kSeconds,
           {},
           Step::Lock,
           figure_access::lock<&LockFigures::horizon>},
    Figure{"nextLobe",
           "next lobe / fe",
           FigureGroup::Lock,
           "nextLobeRatio",
           kRatio,
           {},
           Step::NextLobe,
           figure_access::lock<&LockFigures::nextLobeRatio>},
    Figure{"phasePeak",
           "phase peak",
           FigureGroup::Lock,
           "phasePeak",
           kRadians,
           {},
           Step::Lock,
           figure_access::lock<&LockFigures::phasePeak>},
    Figure{"linear",
           "linear",
           FigureGroup::Lock,
           "linear",
           kFlag,
           {},
           Step::Lock,
           [](const FigureSource& s) -> figure_access::Value {
             if (!s.analysis || !s.analysis->lock.linear) return std::nullopt;
             return *s.analysis->lock.linear ? 1.0 : 0.0;
           }},
    // The calculator's own second-order estimate, in the JSON beside the
    // lock time of each network that was analysed.
    Figure{"Ts",
           "Ts (classic estimate)",
           FigureGroup::Lock,
           "Ts",
           kSeconds,
           {},
           Step::Settling,
           [](const FigureSource& s) {
             return s.analysis ? s.settlingEstimate : figure_access::Value{};
           },
           true},
    // The phase noise, when it was asked for: integrated over the band,
    // then the spot levels of the total.
    Figure{"phaseError",
           {},
           FigureGroup::Noise,
           "phaseError",
           kRadians,
           {},
           Step::Noise,
           figure_access::noise<&NoiseAnalysis::phaseError>},
    Figure{"rms",
           "rms phase error",
           FigureGroup::Noise,
           "phaseErrorDeg",
           kDegrees,
           {},
           Step::Noise,
           figure_access::noise<&NoiseAnalysis::phaseErrorDeg>},
    Figure{"jitter",
           "jitter",
           FigureGroup::Noise,
           "jitter",
           kSeconds,
           {},
           Step::Noise,
           figure_access::noise<&NoiseAnalysis::jitter>},
    Figure{"L1k",
           "L at 1 kHz",
           FigureGroup::None,
           {},
           kDbcPerHz,
           {},
           Step::NoiseSpot,
           figure_access::spot<1>},
    Figure{"L10k",
           "L at 10 kHz",
           FigureGroup::None,
           {},
           kDbcPerHz,
           {},
           Step::NoiseSpot,
           figure_access::spot<2>},
    Figure{"L100k",
           "L at 100 kHz",
           FigureGroup::None,
           {},
           kDbcPerHz,
           {},
           Step::NoiseSpot,
           figure_access::spot<3>},
    Figure{"dominant",
           "dominant noise",
           FigureGroup::Noise,
           "dominant",
           kSource,
           {},
           Step::Noise,
           figure_access::dominant},
};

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
