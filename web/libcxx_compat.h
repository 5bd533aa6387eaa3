// The parts of C++20 that the C++ library of emscripten 3.1.6 (libc++ 13)
// does not have yet and the program uses: std::bit_cast, the range
// algorithms of the error table, the command line and the test support, the to_chars of a
// float and a double and their from_chars. The web build includes this header
// ahead of every source, so the sources stay those of the native build; a newer library makes it
// empty.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
// As C++17 defines it: printf's conversion in the C locale, which the
// C library of emscripten makes exact.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* conversion = format == chars_format::scientific ? "%.*e"
                           : format == chars_format::fixed    ? "%.*f"
                           : format == chars_format::hex      ? "%.*a"
                                                              : "%.*g";
  const int length = std::snprintf(nullptr, 0, conversion, precision, value);
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), conversion, precision, value);
  return {std::copy_n(text.data(), length, first), errc{}};
}
// The shortest form, as C++17 defines it: the fewest significant
// digits that read back as the same value (printf's %e rounds to nearest,
// so the first precision that reads back gives them), written as %f or %e
// would, whichever is shorter; fixed on a tie. An integer written as %f
// has its exact digits.
template <class T>
requires(is_same_v<T, float> || is_same_v<T, double>) inline to_chars_result
    to_chars(char* first, char* last, T value) {
  string text;
  if (!std::isfinite(value) || value == 0) {
    text = std::isnan(value) ? "nan" : std::isinf(value) ? "inf" : "0";
    if (std::signbit(value) && !std::isnan(value)) text.insert(0, 1, '-');
  } else {
    const int maxDigits = is_same_v<T, float> ? 9 : 17;
    char scientific[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
      std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
      const T back = static_cast<T>(is_same_v<T, float> ? strtof(scientific, nullptr)
                                                        : strtod(scientific, nullptr));
      if (back == value) break;
    }
    // "-d.ddde+XX": the digits and the power of ten of the first one.
    const string form = scientific;
    const bool negative = form[0] == '-';
    const size_t e = form.find('e');
    string digits = form.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int power = std::atoi(form.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    string fixed;
    if (power >= count - 1) {
      // An integer: printf's %f gives its exact digits, not zeros.
      char integer[320];
      std::snprintf(integer, sizeof integer, "%.0f", std::fabs(static_cast<double>(value)));
      fixed = integer;
    } else if (power < 0) {
      fixed = "0." + string(static_cast<size_t>(-power - 1), '0') + digits;
    } else {
      fixed = digits.substr(0, static_cast<size_t>(power + 1)) + "." +
              digits.substr(static_cast<size_t>(power + 1));
    }
    const string exponent = form.substr(e);
    string shortScientific = digits.substr(0, 1);
    if (count > 1) shortScientific += "." + digits.substr(1);
    shortScientific += exponent;
    text = fixed.size() <= shortScientific.size() ? fixed : shortScientific;
    if (negative) text.insert(0, 1, '-');
  }
  if (static_cast<ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), errc{}};
}

// As C++17 defines it: strtod's reading in the C locale, correctly
// rounded by the C library of emscripten; a result that overflows, or that
// underflows to zero from nonzero digits, is out of range. Only the plain
// decimal form "digits[.digits][e[sign]digits]" is used here.
template <class T>
requires(is_same_v<T, float> || is_same_v<T, double>) inline from_chars_result
    from_chars(const char* first, const char* last, T& value,
               chars_format = chars_format::general) {
  const string text(first, last);
  char* end = nullptr;
  const T read =
      static_cast<T>(is_same_v<T, float> ? strtof(text.c_str(), &end) : strtod(text.c_str(), &end));
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, errc::invalid_argument};
  const bool nonzeroDigits =
      std::any_of(first, std::find_if(first, stop, [](char c) { return c == 'e' || c == 'E'; }),
                  [](char c) { return c >= '1' && c <= '9'; });
  if (std::isinf(read) || (read == 0 && nonzeroDigits)) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc{}};
}
#endif

namespace ranges {

template <input_range R, class T, class Projection = identity>
constexpr auto find(R&& r, const T& value, Projection projection = {}) {
  return std::find_if(ranges::begin(r), ranges::end(r), [&](const auto& element) {
    return std::invoke(projection, element) == value;
  });
}

template <input_iterator I, sentinel_for<I> S, class T>
constexpr I find(I first, S last, const T& value) {
  return std::find(first, last, value);
}

template <input_range R, class Predicate>
constexpr bool any_of(R&& r, Predicate predicate) {
  return std::any_of(ranges::begin(r), ranges::end(r), predicate);
}

template <bidirectional_range R>
constexpr auto reverse(R&& r) {
  std::reverse(ranges::begin(r), ranges::end(r));
  return ranges::end(r);
}

template <input_range R, class Predicate>
constexpr auto find_if(R&& r, Predicate predicate) {
  return std::find_if(ranges::begin(r), ranges::end(r), predicate);
}

template <forward_range R, class T>
constexpr auto replace(R&& r, const T& old, const T& replacement) {
  std::replace(ranges::begin(r), ranges::end(r), old, replacement);
  return ranges::end(r);
}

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

template <input_range R, class Predicate>
constexpr auto count_if(R&& r, Predicate predicate) {
  return std::count_if(ranges::begin(r), ranges::end(r), predicate);
}

template <input_range R1, forward_range R2>
constexpr auto find_first_of(R1&& r1, R2&& r2) {
  return std::find_first_of(ranges::begin(r1), ranges::end(r1), ranges::begin(r2), ranges::end(r2));
}

template <input_range R, class T>
constexpr auto count(R&& r, const T& value) {
  return std::count(ranges::begin(r), ranges::end(r), value);
}

template <input_range R, class Predicate>
constexpr bool none_of(R&& r, Predicate predicate) {
  return std::none_of(ranges::begin(r), ranges::end(r), predicate);
}

template <input_range R, class Predicate>
constexpr bool all_of(R&& r, Predicate predicate) {
  return std::all_of(ranges::begin(r), ranges::end(r), predicate);
}

// Returns the output's end alone, not the pair of the standard's result.
template <input_range R, class Out>
constexpr Out copy(R&& r, Out out) {
  return std::copy(ranges::begin(r), ranges::end(r), out);
}

}  // namespace ranges
}  // namespace std
#endif
