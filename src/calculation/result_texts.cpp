/*
 * Writes the scaled results through their templates and cuts the bare number out of such a text
 * again; both go by the same index into kResultTexts.
 */
#include "calculation/result_texts.h"

#include "text/numeric_template.h"

namespace norvek {

std::vector<std::string> formatResults(const FilterDesign& design) {
  const std::array<float, kResultCount> values = scaleResults(design);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kResultCount; ++i)
    texts.push_back(formatTemplate(kResultTexts[i].templateText, values[i]));
  return texts;
}

// `formatted` must come from the template of this index, or the lengths cut off do not match.
std::string_view resultValue(std::size_t index, std::string_view formatted) {
  // The literal text keeps its length; an overflowing field only grows.
  const NumericTemplate t = readTemplate(kResultTexts[index].templateText);
  std::string_view field =
      formatted.substr(t.prefix.size(), formatted.size() - t.prefix.size() - t.suffix.size());
  // For a field of blanks only, the search gives npos, and the minimum leaves an empty view.
  field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
  return field;
}

}  // namespace norvek
