// Reads an SVG text back as a flat list of elements with their attributes
// and text, so that tests can check what was drawn where. Enough XML for
// what the writer produces: no comments, CDATA or nesting inside text.
#pragma once

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace norvek::testing {

struct SvgElement {
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::string text;  // the content of <text> and <title>, entities undone

  const std::string& operator[](const std::string& name) const {
    static const std::string none;
    const auto it = attributes.find(name);
    return it == attributes.end() ? none : it->second;
  }
  double number(const std::string& name) const { return std::stod((*this)[name]); }
  bool hasClass(const std::string& cls) const {
    const std::string padded = " " + (*this)["class"] + " ";
    return padded.find(" " + cls + " ") != std::string::npos;
  }
};

inline std::string unescape(std::string s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities) {
    for (std::size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1)) {
      s.replace(at, std::string(entity).size(), plain);
    }
  }
  return s;
}

inline std::vector<SvgElement> parseSvg(const std::string& svg) {
  static const std::regex element(R"(<([a-z]+)((?:\s+[A-Za-z0-9:-]+="[^"]*")*)\s*(/?)>)");
  static const std::regex attribute(R"re(([A-Za-z0-9:-]+)="([^"]*)")re");
  std::vector<SvgElement> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    SvgElement e{(*it)[1], {}, {}};
    const std::string attributes = (*it)[2];
    for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
         a != std::sregex_iterator(); ++a) {
      e.attributes[(*a)[1]] = unescape((*a)[2]);
    }
    if ((*it)[3].length() == 0) {
      const std::size_t start = static_cast<std::size_t>(it->position() + it->length());
      const std::size_t end = svg.find("</" + e.tag + ">", start);
      if (end != std::string::npos && svg.find('<', start) == end) {
        e.text = unescape(svg.substr(start, end - start));
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The elements of one tag that carry one class.
inline std::vector<SvgElement> select(const std::vector<SvgElement>& all, const std::string& tag,
                                      const std::string& cls) {
  std::vector<SvgElement> out;
  for (const SvgElement& e : all) {
    if (e.tag == tag && e.hasClass(cls)) out.push_back(e);
  }
  return out;
}

}  // namespace norvek::testing
