// Text made safe for XML content and attribute values.
#pragma once

#include <string>
#include <string_view>

namespace norvek {

// & < > " ' as entities; control characters other than tab, line feed and
// carriage return, which XML 1.0 cannot hold at all, are dropped.
std::string escapeXml(std::string_view text);
// The same text appended to out.
void appendEscapedXml(std::string& out, std::string_view text);

}  // namespace norvek
