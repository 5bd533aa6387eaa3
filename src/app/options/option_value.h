// An option's value as the reader of its row made it, bound where the
// option is declared: its name, the slot and the reader in one row, so that
// a command reads typed values and no option's text is parsed twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/options/option_set.h"
#include "app/options/usage_error.h"

namespace norvek {

// The value of an option given once, or the reader's refusal of its text.
// The refusal waits until the command reads the value: a command judges
// its options in an order of its own, whatever their order on the line,
// and an option that does not apply is refused for that, not for its text.
template <class T>
class OptionValue {
 public:
  // Whether the option was given, whether its text was read or refused.
  bool given() const { return !std::holds_alternative<std::monostate>(state_); }
  explicit operator bool() const { return given(); }

  // The value of a given option; throws the reader's refusal.
  const T& operator*() const {
    if (const auto* refusal = std::get_if<UsageError>(&state_)) throw *refusal;
    return std::get<T>(state_);
  }
  const T* operator->() const { return &**this; }
  std::optional<T> optional() const { return given() ? std::optional<T>(**this) : std::nullopt; }

  template <class Reader>
  void read(const Reader& reader, std::string_view option, const std::string& text) {
    try {
      state_.template emplace<T>(reader(option, text));
    } catch (const UsageError& refusal) {
      state_ = refusal;
    }
  }

 private:
  std::variant<std::monostate, T, UsageError> state_;
};

// The values of an option given any number of times, or of a list's
// items, each read or refused as it came, in the order given.
template <class T>
class OptionValues {
 public:
  bool given() const { return !items_.empty(); }
  std::size_t size() const { return items_.size(); }

  // Each one; reading it throws its refusal.
  const std::vector<OptionValue<T>>& items() const { return items_; }

  // The values in the order given; throws the first refusal.
  std::vector<T> values() const {
    std::vector<T> values;
    for (const OptionValue<T>& item : items_) values.push_back(*item);
    return values;
  }

  template <class Reader>
  void read(const Reader& reader, std::string_view option, const std::string& text) {
    items_.emplace_back().read(reader, option, text);
  }

 private:
  std::vector<OptionValue<T>> items_;
};

// What the help says of an option: its name, its value's type name and its
// line.
struct OptionHelp {
  std::string_view name;
  std::string_view type;
  std::string_view description;
};

// A reader: the value of `text` given to `option`, or UsageError naming
// the option and why its text cannot be used.
template <class T, class Reader>
void addValue(OptionSet& set, OptionHelp help, OptionValue<T>& slot, Reader reader,
              std::vector<std::string> choices = {}) {
  set.options.push_back({std::string(help.name), std::string(help.type),
                         std::string(help.description), OptionForm::Value,
                         [&slot, reader, name = std::string(help.name)](const std::string& text) {
                           slot.read(reader, name, text);
                         },
                         std::move(choices)});
}

// A list: values separated by commas, the option given any number of
// times (`form` EachValue: one value each time).
template <class T, class Reader>
void addList(OptionSet& set, OptionHelp help, OptionValues<T>& slot, Reader reader,
             std::vector<std::string> choices = {}, OptionForm form = OptionForm::List) {
  set.options.push_back({std::string(help.name), std::string(help.type),
                         std::string(help.description), form,
                         [&slot, reader, name = std::string(help.name)](const std::string& text) {
                           slot.read(reader, name, text);
                         },
                         std::move(choices)});
}

template <class T, class Reader>
void addEach(OptionSet& set, OptionHelp help, OptionValues<T>& slot, Reader reader) {
  addList(set, help, slot, reader, {}, OptionForm::EachValue);
}

}  // namespace norvek
