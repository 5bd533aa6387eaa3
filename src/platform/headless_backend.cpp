/*
 * Plays a key script as the keyboard: waitKey goes through pollKey, which first writes the dumps
 * of the snaps at the front of the queue, from the page and palette that show last copied.
 */
#include "platform/headless_backend.h"

#include <utility>

namespace norvek {

HeadlessBackend::HeadlessBackend(KeyScript script, DumpTargets targets, FileSystem& fileSystem,
                                 std::ostream& out)
    : script_(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end())),
      targets_(std::move(targets)),
      fileSystem_(fileSystem),
      out_(out),
      page_(std::make_unique<Page>()) {}

void HeadlessBackend::show(const Page& page, const Palette& palette) {
  *page_ = page;
  palette_ = palette;
}

void HeadlessBackend::takeSnapsAhead() {
  while (!script_.empty() && script_.front().kind == ScriptItem::Kind::Snap) {
    script_.pop_front();
    // Counts from 1, since writeFinalDumps passes 0.
    writeDumps(targets_, ++snaps_, *page_, palette_, fileSystem_, out_);
  }
}

std::string HeadlessBackend::pollKey() {
  // Snaps go first, so one that ends the script is still written before waitKey throws.
  takeSnapsAhead();
  if (script_.empty()) return {};
  std::string key = std::move(script_.front().key);
  script_.pop_front();
  return key;
}

std::string HeadlessBackend::waitKey() {
  std::string key = pollKey();
  if (key.empty()) throw InputEnded{};
  return key;
}

void HeadlessBackend::writeFinalDumps() {
  writeDumps(targets_, 0, *page_, palette_, fileSystem_, out_);
}

}  // namespace norvek
