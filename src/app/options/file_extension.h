// The file names of the options that write an image: the kind is chosen by
// the name's end, in either case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace norvek {

// Whether `path` ends in `extension` (".png") in either case, with a name
// before it: "plot.PNG" does, ".png" and "out/.png" do not.
inline bool hasExtension(std::string_view path, std::string_view extension) {
  if (path.size() <= extension.size()) return false;
  const std::string_view tail = path.substr(path.size() - extension.size());
  const bool same = std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
  return same && path[path.size() - extension.size() - 1] != '/';
}

}  // namespace norvek
