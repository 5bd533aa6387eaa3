/*
 * Escapes text in one pass, byte by byte; the returning form wraps the appending one.
 */
#include "plot/xml_text.h"

namespace norvek {

std::string escapeXml(std::string_view text) {
  std::string out;
  appendEscapedXml(out, text);
  return out;
}

void appendEscapedXml(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // The cast keeps UTF-8 bytes of 0x80 and above, negative where char is signed, from being
        // dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
        out += c;
    }
  }
}

}  // namespace norvek
