/*
 * Writes one loop analysis as a JSON object whose sections come in a fixed order. The stream
 * version builds the whole text in memory through writeAnalyzeObject and then prints it with a
 * newline, while a caller that holds a JsonWriter can place the same object inside a larger
 * document.
 */
#include "app/output/analyze_json.h"

#include <ostream>

#include "app/output/calculation_json.h"
#include "app/output/json_writer.h"
#include "app/output/network_json.h"
#include "app/output/variation_json.h"

namespace norvek {

void writeAnalyzeJson(std::ostream& out, const Calculation& calculation, const LoopReport& report,
                      const std::vector<std::string>& warnings, const VariationRequest* request,
                      const VariationReport* variation) {
  JsonWriter json;
  writeAnalyzeObject(json, calculation, report, warnings, request, variation);
  out << json.text() << '\n';
}

void writeAnalyzeObject(JsonWriter& json, const Calculation& calculation, const LoopReport& report,
                        const std::vector<std::string>& warnings, const VariationRequest* request,
                        const VariationReport* variation) {
  json.beginObject();
  writeParameters(json, calculation);
  writeLoaded(json, calculation);
  writeDesign(json, calculation);
  writeError(json, calculation);
  json.key("networks").beginArray();
  for (const NetworkReport& n : report.networks) writeNetwork(json, n, report, FigureChoice::all());
  json.endArray();
  // The variation sections need both pointers; with only one of them they are left out without an
  // error.
  if (request && variation) writeVariationJson(json, report, *request, *variation);
  writeDocumentWarnings(json, warnings);
  json.endObject();
}

}  // namespace norvek
