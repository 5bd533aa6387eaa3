// The back end without a display: keys come from a key script, the page is
// kept as last shown and written out as a screenshot and grid dumps on
// request. It lets whole runs be scripted and checked.
#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>

#include "console/backend.h"
#include "platform/snapshot_files.h"
#include "text/key_script.h"

namespace norvek {

class HeadlessBackend : public Backend {
 public:
  // Dump files are written through `fileSystem`; dumps to kStandardOutput
  // go to `out`.
  HeadlessBackend(KeyScript script, DumpTargets targets, FileSystem& fileSystem, std::ostream& out);

  // Keeps a copy: a snapshot shows the page as last shown, not as drawn since.
  void show(const Page& page, const Palette& palette) override;
  // The script's next key, "" once it is used up. A "{Snap}" reached on the
  // way writes the numbered dumps first. A loop that polls until a key comes
  // must end on a used-up script itself (scriptUsedUp(), or waitKey after an
  // empty poll), or it polls for ever.
  std::string pollKey() override;
  // The script's next key; throws InputEnded once it is used up.
  std::string waitKey() override;
  void bell() override { ++bells_; }
  void restore() override {}

  // The dumps of the final state under the plain names. Call it once, at the
  // end of the run, however the run ended.
  void writeFinalDumps();

  int bellCount() const { return bells_; }
  int snapCount() const { return snaps_; }
  bool scriptUsedUp() const { return script_.empty(); }
  // All colour 0 with an all-black palette until the first show.
  const Page& shownPage() const { return *page_; }
  const Palette& shownPalette() const { return palette_; }

 private:
  void takeSnapsAhead();

  std::deque<ScriptItem> script_;
  DumpTargets targets_;
  FileSystem& fileSystem_;
  std::ostream& out_;
  std::unique_ptr<Page> page_;  // 300 KB: kept off the stack
  Palette palette_{};
  int bells_ = 0;
  int snaps_ = 0;
};

}  // namespace norvek
