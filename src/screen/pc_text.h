// Texts of the layers below the screen (UTF-8) in the PC character set the
// console prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvek {

// Each character as its code-page-437 byte; the minus sign as "-", ω as
// "w", and "?" for any other character the code page has not.
std::string pcText(std::string_view utf8);

// The text in lines of at most `width` bytes, broken at blanks where it can.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

}  // namespace norvek
