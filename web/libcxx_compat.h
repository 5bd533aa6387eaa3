// The parts of C++20 that the C++ library of emscripten 3.1.6 (libc++ 13)
// does not have yet and the core layers use: std::bit_cast, the two range
// algorithms of the error table and the to_chars of a double. The web build includes this header
// ahead of every source, so the sources stay those of the native build; a newer library makes it
// empty.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#if _LIBCPP_VERSION < 14000
// As the standard defines it: printf's conversion in the C locale, which the
// C library of emscripten makes exact.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* spec = format == chars_format::scientific ? "%.*e"
                     : format == chars_format::fixed    ? "%.*f"
                     : format == chars_format::hex      ? "%.*a"
                                                        : "%.*g";
  const int length = std::snprintf(nullptr, 0, spec, precision, value);
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), spec, precision, value);
  return {std::copy_n(text.data(), length, first), errc{}};
}
#endif

namespace ranges {

template <forward_range R, class Compare = ranges::less, class Projection = identity>
constexpr bool is_sorted(R&& r, Compare compare = {}, Projection projection = {}) {
  return std::is_sorted(ranges::begin(r), ranges::end(r), [&](const auto& a, const auto& b) {
    return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
  });
}

template <forward_range R, class T, class Compare = ranges::less, class Projection = identity>
constexpr auto lower_bound(R&& r, const T& value, Compare compare = {},
                           Projection projection = {}) {
  return std::lower_bound(ranges::begin(r), ranges::end(r), value,
                          [&](const auto& element, const T& v) {
                            return std::invoke(compare, std::invoke(projection, element), v);
                          });
}

}  // namespace ranges
}  // namespace std
#endif
