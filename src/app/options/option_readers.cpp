/*
 * Shared readers that return an option's value or throw UsageError opening with the option's name,
 * with the text helpers they are built from.
 */
#include "app/options/option_readers.h"

#include <algorithm>
#include <charconv>

#include "app/options/usage_error.h"
#include "platform/processors.h"

namespace norvek {
namespace {

// More threads than this is a typing error, not a machine.
constexpr std::uint64_t kMaxThreads = 1024;

}  // namespace

std::string refusalOf(std::string_view option, std::string_view text) {
  return std::string(option) + " " + std::string(text) + ": ";
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::optional<std::uint64_t> readWhole(std::string_view text) {
  // With digits alone let through, only overflow can still fail below: 18446744073709551615 is
  // read, one more gives nothing.
  if (text.empty() || std::ranges::any_of(text, [](char c) { return c < '0' || c > '9'; }))
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

unsigned readThreads(std::string_view option, const std::string& text) {
  const std::optional<std::uint64_t> n = readWhole(text);
  // 1 and 1024 pass, 0 and 1025 do not. The upper limit also keeps the cast to unsigned from
  // losing anything.
  if (!n || *n == 0 || *n > kMaxThreads)
    throw UsageError(refusalOf(option, text) + "not a whole number from 1 to " +
                     std::to_string(kMaxThreads));
  return static_cast<unsigned>(*n);
}

unsigned threadCount(const OptionValue<unsigned>& given) {
  // Reading a given option whose text was refused throws that refusal here; it does not fall back
  // to the processor count.
  return given ? *given : availableProcessors();
}

std::string readText(std::string_view, const std::string& text) {
  return text;
}

std::string readFileName(std::string_view option, const std::string& text) {
  if (text.empty()) throw UsageError(std::string(option) + " needs a file name");
  return text;
}

}  // namespace norvek
