/*
 * Writes a network's entry by walking kFigures once for each group and keeping the figures that
 * the FigureChoice has, so the table decides the order of the keys. writeNetwork() makes one
 * FigureSource and hands it to the components and to writeAnalysis(), which nests the closed loop,
 * reference, lock and noise inside the analysis. Each figure ends in writeFigure(), where a
 * missing value becomes null. A choice of all figures adds the poles and the details of the noise.
 */
#include "app/output/network_json.h"

#include <cmath>

#include "app/output/calculation_json.h"

namespace norvek {
namespace {

using analysis::Figure;
using analysis::FigureGroup;
using analysis::FigureSource;

// The figures of one group, in the table's order, as members of the object
// open in `json`.
void writeMembers(JsonWriter& json, FigureGroup group, const FigureSource& source,
                  const FigureChoice& choice) {
  for (const Figure& f : analysis::kFigures)
    if (f.group == group && choice.has(f)) writeFigure(json, f, source, f.jsonKey);
}

// The level of each source given, by name.
void writeSources(JsonWriter& json, const analysis::PerSource<std::optional<double>>& values) {
  json.beginObject();
  // A source without a level is left out, not written as null, so the object may be empty.
  for (const analysis::NoiseSource s : analysis::kNoiseSources)
    if (values[analysis::index(s)])
      writeField(json, analysis::sourceName(s), values[analysis::index(s)]);
  json.endObject();
}

void writeBand(JsonWriter& json, const std::optional<analysis::NoiseBand>& band) {
  // Written before the test, because both outcomes need the key, and a key left without a value
  // would make the next one throw.
  json.key("band");
  if (!band) {
    json.null();
    return;
  }
  json.beginObject();
  writeField(json, "from", band->from);
  writeField(json, "to", band->to);
  json.endObject();
}

void writeSpot(JsonWriter& json, const std::vector<analysis::SpotNoise>& spot) {
  json.key("spot");
  // No spot levels give null, not an empty array; the spurs do the same.
  if (spot.empty()) {
    json.null();
    return;
  }
  json.beginArray();
  for (const analysis::SpotNoise& s : spot) {
    json.beginObject();
    writeField(json, "offset", s.offset);
    writeField(json, "total", s.total);
    json.key("sources");
    writeSources(json, s.sources);
    json.endObject();
  }
  json.endArray();
}

void writeSpurs(JsonWriter& json, const std::vector<analysis::ReferenceSpur>& spurs) {
  json.key("spurs");
  if (spurs.empty()) {
    json.null();
    return;
  }
  json.beginArray();
  for (const analysis::ReferenceSpur& spur : spurs) {
    json.beginObject();
    json.key("harmonic").number(static_cast<long long>(spur.harmonic));
    writeField(json, "frequency", spur.frequency);
    writeField(json, "level", spur.level);
    json.endObject();
  }
  json.endArray();
}

// noise {band, phaseError, phaseErrorDeg, jitter, dominant, spot, shares,
// spurs} of all the figures, or the chosen figures of the group; left out
// when the noise was not analysed.
void writeNoise(JsonWriter& json, const FigureSource& source, const FigureChoice& choice,
                bool leakageGiven) {
  // Here not even the key is written, while writeGroup() writes null for a chosen group that is
  // not present.
  if (!source.noise || !choice.anyIn(FigureGroup::Noise)) return;
  const analysis::NoiseAnalysis& n = *source.noise;
  json.key(analysis::groupName(FigureGroup::Noise)).beginObject();
  if (choice.isAll()) writeBand(json, n.band);
  writeMembers(json, FigureGroup::Noise, source, choice);
  if (choice.isAll()) {
    writeSpot(json, n.spot);
    json.key("shares");
    // The shares are written only beside a phase error; without one, null stands for the whole
    // object.
    if (n.phaseError) {
      writeSources(json, n.shares);
    } else {
      json.null();
    }
    // No key means that no leakage was given; null means that it was, but there are no spurs to
    // list.
    if (leakageGiven) writeSpurs(json, n.spurs);
  }
  json.endObject();
}

void writePoles(JsonWriter& json, const analysis::LoopAnalysis& a) {
  // Without poles this stays an empty array, unlike the spot levels and spurs.
  json.key("poles").beginArray();
  for (const auto& pole : a.poles) {
    json.beginObject();
    writeField(json, "re", pole.real());
    writeField(json, "im", pole.imag());
    json.endObject();
  }
  json.endArray();
}

}  // namespace

FigureChoice FigureChoice::all() {
  FigureChoice c;
  for (const Figure& f : analysis::kFigures) c.add(f);
  // chosen_ stays empty, so the closing loop of writeAnalysis() adds nothing for this choice.
  c.all_ = true;
  return c;
}

FigureChoice::FigureChoice(std::span<const Figure* const> chosen) : chosen_(chosen) {
  for (const Figure* f : chosen) add(*f);
}

// Only Noise is tested here, so a group added with a higher value needs the same limit.
static_assert(static_cast<unsigned>(FigureGroup::Noise) < 32, "a group is a bit of an unsigned");

void FigureChoice::add(const Figure& f) {
  // The index is the distance from the start of kFigures, so f must be the table's own element and
  // not a copy of it.
  figures_.set(indexOf(f));
  // A group of value 3 sets the bit worth 8, and anyIn() shifts it back down to test it.
  groups_ |= 1u << static_cast<unsigned>(f.group);
}

void writeNumber(JsonWriter& json, std::optional<double> value) {
  // An empty value becomes null silently, while one that is not finite goes through real() and
  // also leaves a note for the warnings.
  if (value) {
    json.real(*value);
  } else {
    json.null();
  }
}

void writeField(JsonWriter& json, std::string_view key, std::optional<double> value) {
  json.key(key);
  writeNumber(json, value);
}

void writeFigure(JsonWriter& json, const Figure& f, const FigureSource& source,
                 std::string_view key) {
  const std::optional<double> value = f.value(source);
  json.key(key);
  // A quantity as a number, a flag as true or false, a category by its name.
  switch (f.kind()) {
    case analysis::FigureKind::Quantity:
      writeNumber(json, value);
      return;
    case analysis::FigureKind::Flag:
      if (value) {
        // Flags travel as doubles like the other figures: 0 is false, any other number true.
        json.boolean(*value != 0);
      } else {
        json.null();
      }
      return;
    case analysis::FigureKind::Category:
      if (value) {
        // The figure's unit turns the category's number into its name.
        json.string(analysis::numberText(f.unit, {}, value));
      } else {
        json.null();
      }
      return;
  }
}

void writeGroup(JsonWriter& json, FigureGroup group, bool present, const FigureSource& source,
                const FigureChoice& choice) {
  // The choice is tested before the presence, so a group that nobody chose leaves no key even when
  // it is absent.
  if (!choice.anyIn(group)) return;
  json.key(analysis::groupName(group));
  if (!present) {
    json.null();
    return;
  }
  json.beginObject();
  writeMembers(json, group, source, choice);
  json.endObject();
}

void writeAnalysis(JsonWriter& json, const FigureSource& source, const FigureChoice& choice,
                   bool leakageGiven) {
  const analysis::LoopAnalysis* a = source.analysis;
  json.key("analysis");
  if (!a) {
    json.null();
    return;
  }
  json.beginObject();
  // These figures are direct members of the analysis object; the other groups get an object of
  // their own inside it.
  writeMembers(json, FigureGroup::Analysis, source, choice);
  writeGroup(json, FigureGroup::ClosedLoop, true, source, choice);
  writeGroup(json, FigureGroup::Reference, a->reference.has_value(), source, choice);
  if (choice.isAll()) writePoles(json, *a);
  writeGroup(json, FigureGroup::Lock, true, source, choice);
  writeNoise(json, source, choice, leakageGiven);
  // Walks the span and not the bits, which keeps the order given; a figure listed twice would
  // write its key twice.
  for (const Figure* f : choice.chosen())
    if (f->group == FigureGroup::None) writeFigure(json, *f, source, f->name);
  json.endObject();
}

void writeNetwork(JsonWriter& json, const NetworkReport& n, const LoopReport& report,
                  const FigureChoice& choice) {
  const FigureSource source = figureSource(n, report);
  json.beginObject().key("name").string(n.name).key("source").string(n.source);
  writeGroup(json, FigureGroup::Components, n.components.has_value(), source, choice);
  writeAnalysis(json, source, choice, report.noise && report.noise->leakage);
  // Without limits the key is left out, whereas missing components or a missing analysis give
  // null.
  if (n.limits) {
    json.key("limits").beginObject();
    writeField(json, "phaseMarginAtB", n.limits->phaseMarginAtB);
    writeField(json, "fcAtPh", n.limits->fcAtPh);
    json.endObject();
  }
  // The notes on null values stay in the writer, to be taken once for the whole document.
  writeWarnings(json, n.warnings);
  json.endObject();
}

}  // namespace norvek
