/*
 * Writes the sections of a calculation into a JsonWriter whose current container is an object,
 * since each section starts with a key. A section is written whole, and the caller decides their
 * order. Real values that are not finite leave notes in the writer, so the warnings that gather
 * those notes must come after every such value.
 */
#include "app/output/calculation_json.h"

#include <cstdint>
#include <variant>

namespace norvek {
namespace {

void writeValue(JsonWriter& json, double value) {
  json.real(value);
}

// A float must reach real(float) without being widened, or it would be printed with the digits of
// a double.
void writeValue(JsonWriter& json, float value) {
  json.real(value);
}

void writeValue(JsonWriter& json, std::int32_t value) {
  json.number(static_cast<long long>(value));
}

}  // namespace

void writeParameters(JsonWriter& json, const Calculation& calculation) {
  json.key("parameters").beginObject();
  for (const Input& in : kInputs) {
    json.key(in.name);
    // The variant holds member pointers, and the type of the field pointed to picks the writeValue
    // overload.
    std::visit([&](auto member) { writeValue(json, calculation.parameters.*member); }, in.variable);
  }
  json.endObject();
}

void writeLoaded(JsonWriter& json, const Calculation& calculation) {
  json.key("loaded");
  // A reader must look at the type first: success is a boolean, failure an object.
  if (!calculation.loadError) {
    json.boolean(true);
    return;
  }
  json.beginObject()
      .key("number")
      .number(calculation.loadError->number())
      .key("message")
      .string(calculation.loadError->message())
      .endObject();
}

void writeDesign(JsonWriter& json, const Calculation& calculation) {
  json.key("design").beginObject();
  for (const auto& field : kFilterDesignFields)
    json.key(field.name).real(calculation.design.*field.member);
  json.endObject();
}

void writeError(JsonWriter& json, const Calculation& calculation) {
  json.key("error");
  if (!calculation.failure) {
    json.null();
    return;
  }
  const CalculationFailure& failure = *calculation.failure;
  json.beginObject()
      .key("number")
      .number(failure.error.number())
      .key("message")
      .string(failure.error.message())
      .key("operation")
      .string(operationName(failure.operation))
      .key("step")
      .number(failure.error.location().point)
      .endObject();
}

void writeWarnings(JsonWriter& json, const std::vector<std::string>& warnings) {
  json.key("warnings").beginArray();
  for (const std::string& warning : warnings) json.string(warning);
  json.endArray();
}

void writeDocumentWarnings(JsonWriter& json, std::vector<std::string> warnings) {
  // Taking the notes empties the writer's list, so none of them is written a second time.
  for (std::string& note : json.takeNullNotes()) warnings.push_back(std::move(note));
  writeWarnings(json, warnings);
}

}  // namespace norvek
