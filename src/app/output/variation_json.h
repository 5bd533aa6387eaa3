// The variation sections of `norvek analyze --json`, after the networks:
//
//   corners: [{name, settings {Kv, Ip, N, fr: percent}, parameters {fv, fr,
//              Kv, Ip, N}, conditions {K, N, fr, fh, fe},
//              networks [{name, analysis {...} | null, warnings [...]}]}]
//            nominal first; parameters in the calculator's units, conditions
//            in SI, analysis as in the networks' entries
//   tolerance: {network, samples, seed, distribution,
//               tolerances {C1, C2, R2, C3, R3: relative},
//               figures {name: {min, p1, median, p99, max, missing} | null},
//               yield {count, share, low, high} | null,
//               failing [{constraint, count, share, low, high}]}
//              null when no network could be analysed
//
// Each key is written only when its option was given, so the document of a
// run without them is unchanged.
#pragma once

#include "app/output/json_writer.h"
#include "app/report/network_report.h"
#include "app/report/variation_report.h"

namespace norvek {

void writeVariationJson(JsonWriter& json, const LoopReport& report, const VariationRequest& request,
                        const VariationReport& variation);

}  // namespace norvek
