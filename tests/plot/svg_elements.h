// Reads an SVG text back as a flat list of elements with their attributes
// and text, so that tests can check what was drawn where. Enough XML for
// what the writer produces: no comments, CDATA or nesting inside text.
#pragma once

#include <cctype>
#include <map>
#include <optional>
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

// One start tag at `at` (just past its "<"): the tag, its attributes and
// whether it closes itself; `at` is left past its ">". Nothing when the
// text there is not a start tag, as in "</svg>" or "<?xml".
struct StartTag {
  SvgElement element;
  bool closed = false;
};

inline std::optional<StartTag> readStartTag(const std::string& svg, std::size_t& at) {
  const auto isNameChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '-';
  };
  const auto readWhile = [&](auto&& keep) {
    const std::size_t from = at;
    while (at < svg.size() && keep(svg[at])) ++at;
    return svg.substr(from, at - from);
  };
  StartTag tag;
  tag.element.tag = readWhile([](char c) { return c >= 'a' && c <= 'z'; });
  if (tag.element.tag.empty()) return std::nullopt;
  for (;;) {
    const bool spaced =
        !readWhile([](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }).empty();
    if (svg.compare(at, 2, "/>") == 0 || svg.compare(at, 1, ">") == 0) {
      tag.closed = svg[at] == '/';
      at += tag.closed ? 2 : 1;
      return tag;
    }
    const std::string name = readWhile(isNameChar);
    if (!spaced || name.empty() || svg.compare(at, 2, "=\"") != 0) return std::nullopt;
    at += 2;
    const std::size_t close = svg.find('"', at);
    if (close == std::string::npos) return std::nullopt;
    tag.element.attributes[name] = unescape(svg.substr(at, close - at));
    at = close + 1;
  }
}

// Scanned by hand rather than with std::regex, whose recursive matcher
// overflows the stack on a long path's attribute at low optimisation.
inline std::vector<SvgElement> parseSvg(const std::string& svg) {
  std::vector<SvgElement> out;
  for (std::size_t open = svg.find('<'); open != std::string::npos;
       open = svg.find('<', open + 1)) {
    std::size_t at = open + 1;
    std::optional<StartTag> tag = readStartTag(svg, at);
    if (!tag) continue;
    SvgElement& e = tag->element;
    if (!tag->closed) {
      const std::size_t end = svg.find("</" + e.tag + ">", at);
      if (end != std::string::npos && svg.find('<', at) == end) {
        e.text = unescape(svg.substr(at, end - at));
      }
    }
    out.push_back(std::move(e));
    open = at - 1;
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
