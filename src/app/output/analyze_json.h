// `norvek analyze --json`: calc's parameters, loaded, design and error, the
// networks with their analyses, and the warnings.
//
//   networks: [{name, source, components {C1, C2, R2, C3, R3} | null,
//               analysis {fc, phaseMargin, gainMargin, f180,
//                         closedLoop {f3dB, peaking, fPeak},
//                         reference {attenuation, nominal, openLoop, closedLoop},
//                         poles [{re, im}],
//                         lock {time, bound, nextLobeRatio, phasePeak, linear, Ts},
//                         noise {band {from, to}, phaseError, phaseErrorDeg, jitter,
//                                dominant, spot [{offset, total, sources}], shares,
//                                spurs [{harmonic, frequency, level}]}} | null,
//               limits {phaseMarginAtB, fcAtPh}   (an exact network without solution)
//               warnings [...]}]
//
// SI units (F, Ω, Hz, s, rad/s for the poles), angles in degrees, gains and
// attenuations in dB; nextLobeRatio is a plain ratio to fe/fh and phasePeak
// is in radians. The noise is there when it was asked for, its spurs when
// the leakage was given (network_json.h writes the entries). Every number is the shortest text that
// reads back as the same double; a figure that does not exist is null, and the network's warnings
// say why.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/output/json_writer.h"
#include "app/report/network_report.h"
#include "app/report/variation_report.h"
#include "calculation/calculation.h"

namespace norvek {

// With `variation`, its sections follow the networks (variation_json.h).
void writeAnalyzeJson(std::ostream& out, const Calculation& calculation, const LoopReport& report,
                      const std::vector<std::string>& warnings,
                      const VariationRequest* request = nullptr,
                      const VariationReport* variation = nullptr);

// The same object, as the next value of `json`.
void writeAnalyzeObject(JsonWriter& json, const Calculation& calculation, const LoopReport& report,
                        const std::vector<std::string>& warnings,
                        const VariationRequest* request = nullptr,
                        const VariationReport* variation = nullptr);

}  // namespace norvek
