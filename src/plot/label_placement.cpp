#include "plot/label_placement.h"

#include <algorithm>

namespace norvek {
namespace {

// Text extents are estimated, not measured: each character counts at an
// upper bound of the advances of its class in DejaVu Sans at 12 units, so
// that a box is never narrower than its text.
constexpr double kFontSize = 12;
constexpr double kNarrow = 0.42;  // space, punctuation, i l j f t r I
constexpr double kNormal = 0.64;  // digits and most lower-case letters
constexpr double kWide = 0.9;     // capitals, symbols, and any character beyond ASCII
constexpr double kWidest = 1.0;   // m W
constexpr double kAscent = 10;
constexpr double kDescent = 3;

constexpr std::string_view kNarrowCharacters = " .,:;|!'()[]ijlftrI";

double advance(unsigned char c) {
  if (c >= 0x80) return kWide;
  if (kNarrowCharacters.find(static_cast<char>(c)) != std::string_view::npos) return kNarrow;
  if (c == 'm' || c == 'W') return kWidest;
  if ((c >= 'A' && c <= 'Z') || c == 'w') return kWide;
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return kNormal;
  return kWide;
}

double textWidth(std::string_view text) {
  double em = 0;
  // UTF-8: every byte that does not continue a character starts one.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) em += advance(byte);
  }
  return em * kFontSize;
}

// Labels keep this far from each other, so that two of them never read as
// one.
constexpr double kLabelGap = 2;

}  // namespace

Box textBox(const LabelPosition& p, std::string_view text) {
  const double width = textWidth(text);
  const double left = p.anchor == Anchor::start ? p.at.x
                      : p.anchor == Anchor::end ? p.at.x - width
                                                : p.at.x - width / 2;
  return {left, p.at.y - kAscent, left + width, p.at.y + kDescent};
}

bool LabelPlacer::isFree(const Box& box) const {
  return area_.contains(box) && std::none_of(obstacles_.begin(), obstacles_.end(),
                                             [&](const Box& b) { return b.overlaps(box); });
}

std::optional<std::size_t> LabelPlacer::takeFirstFree(std::span<const Box> boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (isFree(boxes[i])) {
      obstacles_.push_back(boxes[i].grown(kLabelGap));
      return i;
    }
  }
  return std::nullopt;
}

std::optional<LabelPosition> LabelPlacer::place(std::span<const LabelPosition> candidates,
                                                std::string_view label) {
  std::vector<Box> boxes;
  for (const LabelPosition& c : candidates) boxes.push_back(textBox(c, label));
  const auto chosen = takeFirstFree(boxes);
  if (!chosen) return std::nullopt;
  return candidates[*chosen];
}

}  // namespace norvek
