/*
 * Holds files in memory, so that code using the file interface can be run against chosen contents,
 * modes, owners and failures without a disk. Paths are plain keys of entries_, and no parent
 * directory has to exist. The opening functions look for an injected fault first, then check the
 * entry, and return a Stream or Output that refers back to this object, which must therefore
 * outlive it. Failures leave through throwFileError with an errno value and the operation
 * concerned.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "params/file_error.h"

namespace norvek {

// Reads from its own copy of the content taken at opening, so later writes, renames or removals do
// not affect it. openHandles_ follows the object's lifetime.
class MemoryFileSystem::Stream final : public InputStream {
 public:
  Stream(MemoryFileSystem& fs, std::string path, std::string content)
      : fs_(fs), path_(std::move(path)), content_(std::move(content)) {
    ++fs_.openHandles_;
  }
  ~Stream() override { --fs_.openHandles_; }

  std::size_t read(std::span<char> buffer) override {
    std::size_t limit = content_.size();
    const Fault* fault = fs_.faultFor(FileOperation::Read, path_);
    // Bytes before the fault are still delivered. With afterBytes = 4 and a 10-byte file, the
    // reads return 4 bytes in total and the next one fails. A fault set beyond the end fires at
    // the end of the content, where a read would otherwise return 0.
    if (fault) limit = std::min(limit, fault->afterBytes);
    if (position_ >= limit && fault) fs_.fail(*fault, FileOperation::Read);
    // The chunk size can make a read shorter than the buffer, so callers have to loop until they
    // get 0.
    const std::size_t n = std::min({buffer.size(), fs_.readChunkSize_, limit - position_});
    std::memcpy(buffer.data(), content_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  MemoryFileSystem& fs_;
  std::string path_;
  std::string content_;
  std::size_t position_ = 0;
};

// Keeps the path and not the entry, and looks it up at each write. Once the path has been removed
// or renamed away, writing fails with EBADF.
class MemoryFileSystem::Output final : public OutputFile {
 public:
  Output(MemoryFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
    ++fs_.openHandles_;
  }
  ~Output() override { --fs_.openHandles_; }

  void write(std::string_view bytes) override {
    auto entry = fs_.entries_.find(path_);
    if (entry == fs_.entries_.end()) throwFileError(EBADF, FileOperation::Write);
    std::string& content = entry->second.content;
    if (const Fault* fault = fs_.faultFor(FileOperation::Write, path_)) {
      // The fault position counts the whole content, including what was there before opening. With
      // afterBytes = 10 and 8 bytes present, writing 5 appends 2 and then fails; writing 2 fits
      // exactly and succeeds.
      const std::size_t room =
          fault->afterBytes > content.size() ? fault->afterBytes - content.size() : 0;
      content.append(bytes.substr(0, room));
      if (bytes.size() > room) fs_.fail(*fault, FileOperation::Write);
      return;
    }
    content.append(bytes);
  }

  void sync() override { fs_.failIfFaulty(FileOperation::Sync, path_); }
  // Only gives an injected fault its chance to fire; the handle count drops in the destructor.
  void close() override { fs_.failIfFaulty(FileOperation::Close, path_); }

 private:
  MemoryFileSystem& fs_;
  std::string path_;
};

// Replaces any entry at the path, including its owner and write refusal, so those have to be set
// afterwards.
void MemoryFileSystem::addFile(const std::string& path, std::string content, std::uint32_t mode) {
  entries_[path] = Entry{std::move(content), mode, false, 0, false};
}

void MemoryFileSystem::addDirectory(const std::string& path) {
  entries_[path] = Entry{{}, 0755, true, 0, false};
}

void MemoryFileSystem::addSpecialFile(const std::string& path) {
  entries_[path] = Entry{{}, 0666, false, 0, true};
}

// The entry must already exist: at() throws std::out_of_range for an unknown path, here and in
// setOwner.
void MemoryFileSystem::setWriteRefusal(const std::string& path, int error) {
  entries_.at(path).writeRefusal = error;
}

void MemoryFileSystem::setOwner(const std::string& path, std::uint32_t owner, std::uint32_t group) {
  Entry& entry = entries_.at(path);
  entry.owner = owner;
  entry.group = group;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> MemoryFileSystem::owner(
    const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return std::pair(it->second.owner, it->second.group);
}

std::optional<std::string> MemoryFileSystem::contents(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end() || it->second.directory) return std::nullopt;
  return it->second.content;
}

std::optional<std::uint32_t> MemoryFileSystem::mode(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return it->second.mode;
}

std::vector<std::string> MemoryFileSystem::paths() const {
  std::vector<std::string> result;
  for (const auto& [path, entry] : entries_) result.push_back(path);
  return result;
}

// The first match in faults_ wins, and a fault with an empty path applies to every path. The
// pointer refers into faults_ and is good only until that list changes.
const MemoryFileSystem::Fault* MemoryFileSystem::faultFor(FileOperation operation,
                                                          const std::string& path) const {
  auto it = std::ranges::find_if(faults_, [&](const Fault& fault) {
    return fault.operation == operation && (fault.path.empty() || fault.path == path);
  });
  return it == faults_.end() ? nullptr : &*it;
}

// The fault must be an element of faults_, because its index is computed from its address. A
// positive count is used up by one per failure and the fault disappears at zero; a count of 0
// fails without end.
void MemoryFileSystem::fail(const Fault& fault, FileOperation operation) {
  // Copied first, since erasing the element below would leave the reference dangling.
  const int error = fault.error;
  if (fault.times > 0) {
    auto it = faults_.begin() + (&fault - faults_.data());
    if (--it->times == 0) faults_.erase(it);
  }
  throwFileError(error, operation);
}

void MemoryFileSystem::failIfFaulty(FileOperation operation, const std::string& path) {
  if (const Fault* fault = faultFor(operation, path)) fail(*fault, operation);
}

std::unique_ptr<InputStream> MemoryFileSystem::openForReading(const std::string& path) {
  failIfFaulty(FileOperation::Open, path);
  auto it = entries_.find(path);
  if (it == entries_.end()) throwFileError(ENOENT, FileOperation::Open);
  if (it->second.directory) throwFileError(EISDIR, FileOperation::Open);
  if (it->second.special) throwFileError(EINVAL, FileOperation::Open);
  return std::make_unique<Stream>(*this, path, it->second.content);
}

// Follows a chain such as a to b to c and returns c, whether or not c exists. The chain must not
// form a loop, as the search ends only at a name that is not a link.
std::string MemoryFileSystem::resolveLinks(const std::string& path) {
  std::string current = path;
  for (auto link = links_.find(current); link != links_.end(); link = links_.find(current))
    current = link->second;
  return current;
}

std::optional<FileIdentity> MemoryFileSystem::identity(const std::string& path) {
  std::string name = resolveLinks(path);
  while (name.starts_with("./")) name.erase(0, 2);
  // The two numbers are the same for every file, so the name alone tells files apart; "./a" and
  // "a" count as one file. A missing path gets an identity too.
  return FileIdentity{0, 0, name};
}

std::optional<FileStatus> MemoryFileSystem::status(const std::string& path) {
  failIfFaulty(FileOperation::Status, path);
  auto it = entries_.find(path);
  // A missing path is an ordinary answer here, not an error as in the opening functions.
  if (it == entries_.end()) return std::nullopt;
  const Entry& entry = it->second;
  FileStatus result;
  result.regular = !entry.directory && !entry.special;
  result.directory = entry.directory;
  result.mode = entry.mode;
  result.writeRefusal = entry.directory ? EISDIR : entry.writeRefusal;
  result.owner = entry.owner;
  result.group = entry.group;
  result.links = entry.links;
  return result;
}

NewFile MemoryFileSystem::createNextTo(const std::string& nextTo,
                                       std::optional<std::uint32_t> mode) {
  // The fault is looked up under the neighbour's path, because the new name is not chosen yet.
  failIfFaulty(FileOperation::Create, nextTo);
  std::string path;
  do {
    // The counter is never set back, so a second file next to "x" becomes "x.new2" even if
    // "x.new1" is gone. Names already taken are skipped.
    path = nextTo + ".new" + std::to_string(++created_);
  } while (entries_.contains(path));
  entries_[path] = Entry{{}, mode.value_or(newFileMode_), false, 0, false};
  return {std::make_unique<Output>(*this, path), path};
}

std::unique_ptr<OutputFile> MemoryFileSystem::openInPlace(const std::string& path) {
  failIfFaulty(FileOperation::OpenInPlace, path);
  auto it = entries_.find(path);
  if (it == entries_.end()) throwFileError(ENOENT, FileOperation::OpenInPlace);
  if (it->second.directory) throwFileError(EISDIR, FileOperation::OpenInPlace);
  if (it->second.writeRefusal != 0)
    throwFileError(it->second.writeRefusal, FileOperation::OpenInPlace);
  // The old content stays, and writes are appended to it; openToOverwrite clears it first.
  return std::make_unique<Output>(*this, path);
}

void MemoryFileSystem::giveOwner(const std::string& path, const FileStatus& old) noexcept {
  if (auto it = entries_.find(path); it != entries_.end()) {
    it->second.owner = old.owner;
    it->second.group = old.group;
  }
}

std::unique_ptr<OutputFile> MemoryFileSystem::openToOverwrite(const std::string& path) {
  failIfFaulty(FileOperation::OpenInPlace, path);
  auto it = entries_.find(path);
  if (it == entries_.end()) throwFileError(ENOENT, FileOperation::OpenInPlace);
  if (it->second.directory) throwFileError(EISDIR, FileOperation::OpenInPlace);
  it->second.content.clear();
  return std::make_unique<Output>(*this, path);
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  // Rename faults are matched against the target path, not the source.
  failIfFaulty(FileOperation::Rename, to);
  auto source = entries_.find(from);
  if (source == entries_.end()) throwFileError(ENOENT, FileOperation::Rename);
  if (auto target = entries_.find(to); target != entries_.end()) {
    if (target->second.directory) throwFileError(EISDIR, FileOperation::Rename);
    // Only EPERM on the target prevents replacing it. Any other refusal concerns writing into the
    // file and leaves its name replaceable.
    if (target->second.writeRefusal == EPERM) throwFileError(EPERM, FileOperation::Rename);
  }
  // Taken out and erased before the insertion, so renaming a path to itself keeps the entry. Mode,
  // owner and write refusal move along and displace those of the target.
  Entry moved = std::move(source->second);
  entries_.erase(source);
  entries_[to] = std::move(moved);
}

void MemoryFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
  failIfFaulty(FileOperation::Rename, to);
  // Tested before the source is looked up, so an existing target gives EEXIST even when the source
  // is missing.
  if (entries_.contains(to)) throwFileError(EEXIST, FileOperation::Rename);
  rename(from, to);
}

// A missing path is ignored and faults are not consulted, so cleanup code can call it at any time.
void MemoryFileSystem::remove(const std::string& path) noexcept {
  entries_.erase(path);
}

}  // namespace norvek
