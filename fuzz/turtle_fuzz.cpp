// Runs arbitrary turtle strings on the calculator's console set-up. Any
// failure must be a RuntimeError "Illegal function call" or "Overflow" that
// leaves the console as it was; nothing may crash or write off the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "base/runtime_error.h"
#include "console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace norvek;
  static const auto console = std::make_unique<Console>();
  console->setGraphicsMode();
  console->setViewport(0, 0, 639, 479, 7, 15);
  console->setLogicalWindow(0, 0, 639, 479);

  const std::string_view commands(reinterpret_cast<const char*>(data), size);
  const PixelPoint pen = console->pen();
  const int colour = console->drawColour();
  const std::uint64_t revision = console->revision();
  try {
    console->drawTurtle(commands, {{"colour", 3}, {"big", 2147483647}, {"low", -2147483647 - 1}});
  } catch (const RuntimeError& error) {
    if (error.number() != 5 && error.number() != 6) std::abort();
    if (!(console->pen() == pen) || console->drawColour() != colour ||
        console->revision() != revision) {
      std::abort();
    }
    return 0;
  }
  if (console->drawColour() < 0 || console->drawColour() > 15) std::abort();
  return 0;
}
