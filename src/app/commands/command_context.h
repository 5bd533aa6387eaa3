// What every batch command runs with: the file system its files go
// through, its two streams and the means the program has.
#pragma once

#include <iosfwd>
#include <stdexcept>

#include "app/output/svg_to_png.h"
#include "base/exit_status.h"
#include "params/file_system.h"

namespace norvek {

struct CommandContext {
  FileSystem& fileSystem;
  std::ostream& out;
  std::ostream& err;
  SvgToPng svgToPng = nullptr;  // none: this build draws no PNG
  // Whether `err` is a terminal, where a long run may show its progress.
  bool errIsTerminal = false;
};

// Standard output stopped taking what a command writes (a full disk, a
// closed pipe): a program error, not an outcome of the analysis. The
// command stops there; the program words the stream's own reason.
class OutputStreamError : public std::runtime_error {
 public:
  OutputStreamError() : std::runtime_error("cannot write the output") {}
};

}  // namespace norvek
