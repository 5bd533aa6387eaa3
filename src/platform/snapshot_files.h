// Where the screenshot and the grid dumps of a headless run go, and writing
// them.
//
// Each "{Snap}" of the key script writes numbered files, the final state of
// the run the plain names: with --screenshot main.png and two snaps the run
// leaves main-1.png, main-2.png and, last, main.png. The number goes before
// the extension ("shot" -> "shot-1"). A dump to "-" goes to standard output
// instead, one after the other: the snaps in order, then the final state.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/page.h"
#include "params/file_system.h"

namespace norvek {

// A dump that could not be written; the message names the file and the cause.
class DumpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kStandardOutput = "-";

// Empty: not requested. text and cells may be kStandardOutput.
struct DumpTargets {
  std::string screenshot;  // PNG of the page through the palette
  std::string text;        // textDump of the grid
  std::string cells;       // cellsDump of the grid
};

// path with "-number" before its extension; path itself for number 0.
std::string numberedPath(const std::string& path, int number);

// Writes a whole file through `fileSystem` (whole_file.h): a plain file (or
// a new one) through a new one beside it, synced and renamed into place, so
// a reader never sees half a file; a device or a named pipe in place. A
// symbolic link is followed to its final target, and stays. A plain file
// that may not be written is refused. Throws DumpError; `what` names the
// file's role in the message ("screenshot").
void replaceFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes,
                 std::string_view what);

// Writes every requested dump of the page: snapshot `number` (1, 2, ...) or,
// for 0, the final state. Files are written through `fileSystem`; dumps to
// kStandardOutput go to `out`.
void writeDumps(const DumpTargets& targets, int number, const Page& page, const Palette& palette,
                FileSystem& fileSystem, std::ostream& out);

}  // namespace norvek
