// The sections of a batch command's JSON that describe the calculation
// itself; `calc` and `analyze` write them alike.
#pragma once

#include <string>
#include <vector>

#include "app/output/json_writer.h"
#include "calculation/calculation.h"

namespace norvek {

// "parameters": the ten inputs by name, as the shortest text of each value.
void writeParameters(JsonWriter& json, const Calculation& calculation);
// "loaded": true, or the number and message of the error that gave the
// defaults.
void writeLoaded(JsonWriter& json, const Calculation& calculation);
// "design": the computed quantities and working values, SI units.
void writeDesign(JsonWriter& json, const Calculation& calculation);
// "error": null, or number, message, operation and step of the failure.
void writeError(JsonWriter& json, const Calculation& calculation);
// "warnings": the lines, without the program's name.
void writeWarnings(JsonWriter& json, const std::vector<std::string>& warnings);
// The document's own "warnings": those given, then one for each value
// written as null because it was not finite.
void writeDocumentWarnings(JsonWriter& json, std::vector<std::string> warnings);

}  // namespace norvek
