// Loading and saving on the real file system, with the failures the disk
// itself gives: a full disk, a read-only mount, an immutable file. These need
// root (mounts, chattr); where the machine does not allow them the test is
// skipped with the reason.
#include "platform/real_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "loop_parameters_printer.h"
#include "params/parameter_file.h"
#include "temp_dir.h"
#include "worked_example.h"

namespace norvek {
namespace {

// Ten fields that load without error and differ from kDefaultLine, so a test can tell whether the
// old file or the new one is on the disk.
const std::string kOldLine = "1,2,3,4,5,6,7,8,9,10\r\n";

using testing::defaultParameters;
using testing::kDefaultLine;

// Gives each test its own directory and keeps a list of the mounts and immutable flags made in it.
// TearDown runs before the members are destroyed, so both are undone by the time temp_ goes.
class RealFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    // Flags go before mounts, since an immutable file may lie on a tmpfs mounted here and its path
    // would not lead to it after the unmount. Clearing a flag does not append to immutable_, so
    // the loop's list stays as it is.
    for (const std::string& path : immutable_) setImmutable(path, false);
    // Last mounted, first unmounted; MNT_DETACH takes the mount out of the tree even while
    // something still uses it.
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A fresh tmpfs at `name` inside the test directory, or the errno.
  int mountTmpfs(const std::string& name, const char* options) {
    const std::string at = path(name);
    ::mkdir(at.c_str(), 0755);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) return errno;
    // Recorded only after the mount has succeeded, so TearDown unmounts nothing that was not
    // mounted here.
    mounts_.push_back(at);
    return 0;
  }

  int remountReadOnly(const std::string& name) {
    const std::string at = path(name);
    // MS_REMOUNT changes the mount already at this path, so there is no second entry to add to
    // mounts_.
    return ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0 ? 0 : errno;
  }

  // Sets or clears the immutable flag (chattr +i / -i); the errno on failure.
  int setImmutable(const std::string& file, bool on) {
    // Read access is enough for the flag ioctls, and it is the access an immutable file still
    // grants, which clearing the flag depends on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
      // Copied at once because the close below may overwrite errno.
      error = errno;
    } else {
      // Starts from the flags just read, so the file's other attributes survive the change.
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
    }
    ::close(fd);
    if (on && error == 0) immutable_.push_back(file);
    return error;
  }

  // The stream is a temporary, closed at the end of its statement, so the content is written out
  // before chmod may take the write bits away. chmod also makes the mode exact, whatever the umask
  // is.
  static void writeFile(const std::string& file, const std::string& content, mode_t mode = 0644) {
    std::ofstream(file, std::ios::binary) << content;
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  }

  // A file that cannot be opened reads as an empty string.
  static std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static mode_t modeOf(const std::string& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Drops the file type bits and keeps the permission, set-id and sticky bits. stat follows
    // links, so a link gives its target's mode.
    return st.st_mode & 07777;
  }

  static std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare with a literal list.
    std::ranges::sort(names);
    return names;
  }

  // Turns a RuntimeError into its number, and a normal return into 0, so an operation that wrongly
  // succeeds fails the comparison. Other exceptions pass through and fail the test.
  template <typename F>
  static int errorOf(F operation) {
    try {
      operation();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }

  RealFileSystem fs_;
  TempDir temp_;
  // Built from temp_, so it has to stay declared after it: members are initialised in order of
  // declaration.
  const std::string dir_ = temp_.path().string();
  std::vector<std::string> mounts_;
  std::vector<std::string> immutable_;
};

TEST_F(RealFiles, SavedDefaultsAreTheThirtySevenBytesAndLoadBack) {
  const std::string file = path("norvek1.dat");
  saveParameters(defaultParameters(), fs_, file);
  EXPECT_EQ(readFile(file), kDefaultLine);
  // The single name shows that the save left no working file behind.
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"norvek1.dat"});
  LoopParameters p{};
  loadParameters(p, fs_, file);
  EXPECT_EQ(p, defaultParameters());
}

TEST_F(RealFiles, ReplacingKeepsThePermissionsOfTheOldFile) {
  const std::string file = path("norvek1.dat");
  // The old content is longer than the new, so a tail left over from overwriting in place would
  // show. 0640 differs from writeFile's default of 0644.
  writeFile(file, kOldLine + "a longer old file than the new one", 0640);
  saveParameters(defaultParameters(), fs_, file);
  EXPECT_EQ(readFile(file), kDefaultLine);
  EXPECT_EQ(modeOf(file), 0640u);
}

TEST_F(RealFiles, ANewFileGetsTheUmask) {
  // 027 takes write from the group and everything from others, so 0666 becomes 0640. The umask
  // belongs to the whole process and is put back straight after the save.
  const mode_t old = ::umask(027);
  saveParameters(defaultParameters(), fs_, path("norvek1.dat"));
  ::umask(old);
  EXPECT_EQ(modeOf(path("norvek1.dat")), 0640u);
}

TEST_F(RealFiles, LoadRefusesWhatIsNotAPlainFile) {
  LoopParameters p{};
  // A missing file has its own number, 53; the other refusals in this test share 75.
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path("missing")); }), 53);
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, dir_); }), 75);
  // Nobody opens this pipe for writing, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path("pipe")); }), 75);  // without waiting
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, "/dev/zero"); }), 75);   // nor reading forever
  // 300 characters exceed the usual limit of 255 for one name, so this counts as a bad path and
  // not as a missing file.
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path(std::string(300, 'n'))); }), 75);
}

TEST_F(RealFiles, SaveRefusesAFileWithoutWriteBitsEvenForRoot) {
  const std::string file = path("norvek1.dat");
  // Root passes the kernel's write check even at 0444, so the refusal has to come from looking at
  // the mode bits.
  writeFile(file, kOldLine, 0444);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 75);
  EXPECT_EQ(readFile(file), kOldLine);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"norvek1.dat"});
}

TEST_F(RealFiles, SaveRefusesADirectoryAndATooLongName) {
  ASSERT_EQ(::mkdir(path("norvek1.dat").c_str(), 0755), 0);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path("norvek1.dat")); }), 75);
  // 250 characters fit the usual limit of 255 for a name, yet the save is expected to refuse this
  // one too and leave nothing behind.
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path(std::string(250, 'n'))); }),
            75);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"norvek1.dat"});
}

TEST_F(RealFiles, SaveRefusesAFileTheUserMayNotWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file with a write bit";
  const std::string file = path("norvek1.dat");
  // 0464 has a write bit, but only for the group. The owner is judged by the owner bits alone, so
  // this save must fail on the user's actual rights and not because every write bit is missing.
  writeFile(file, kOldLine, 0444 | S_IWGRP);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 75);
  EXPECT_EQ(readFile(file), kOldLine);
}

TEST_F(RealFiles, FullDiskLeavesTheOldFile) {
  if (const int error = mountTmpfs("small", "size=4k"); error != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(error);
  }
  const std::string file = path("small/norvek1.dat");
  writeFile(file, kOldLine);  // takes the one page of the disk
  // The old file holds the only page, so the new content finds no room while the old one still
  // stands.
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 61);
  EXPECT_EQ(readFile(file), kOldLine);
  EXPECT_EQ(namesIn(path("small")), std::vector<std::string>{"norvek1.dat"});

  // Frees the page for the filler. This second round has no old file, and the failed save must not
  // leave an empty or partial new one either.
  ASSERT_EQ(::unlink(file.c_str()), 0);
  writeFile(path("small/filler"), std::string(4096, 'x'));
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 61);
  EXPECT_EQ(namesIn(path("small")), std::vector<std::string>{"filler"});
}

TEST_F(RealFiles, ReadOnlyDiskIsPermissionDenied) {
  if (const int error = mountTmpfs("ro", "size=64k"); error != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(error);
  }
  const std::string file = path("ro/norvek1.dat");
  // Written before the remount, after which nothing can be created here.
  writeFile(file, kOldLine);
  if (const int error = remountReadOnly("ro"); error != 0) {
    GTEST_SKIP() << "cannot remount read-only: " << std::strerror(error);
  }
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 70);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path("ro/other.dat")); }), 70);
  EXPECT_EQ(readFile(file), kOldLine);
  LoopParameters p{};
  loadParameters(p, fs_, file);  // reading still works
  // The old line holds 6 in sixth place; p started at zero, so the value must come from the file.
  EXPECT_EQ(p.N, 6);
}

TEST_F(RealFiles, ImmutableFileIsPermissionDenied) {
  std::string directory = dir_;
  std::string file = path("norvek1.dat");
  writeFile(file, kOldLine);
  int error = setImmutable(file, true);
  // The mount is tried only when the flag could not be set. If the mount fails too, error keeps
  // the first cause for the skip message.
  if (error != 0 && mountTmpfs("t", "size=64k") == 0) {
    // The file system of /tmp may not have the flag; tmpfs has it.
    directory = path("t");
    file = path("t/norvek1.dat");
    writeFile(file, kOldLine);
    error = setImmutable(file, true);
  }
  if (error != 0) GTEST_SKIP() << "cannot make a file immutable: " << std::strerror(error);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 70);
  EXPECT_EQ(readFile(file), kOldLine);
  // Lists the directory the file ended up in; after the fallback dir_ itself also holds "t".
  EXPECT_EQ(namesIn(directory), std::vector<std::string>{"norvek1.dat"});
}

// Each link as (name, its text), made in order; then `through` is saved.
struct LinkLayout {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;
  std::string through;
  // The file where the links end, relative to the test directory; the new bytes must arrive here.
  std::string target;
};
void PrintTo(const LinkLayout& c, std::ostream* os) {
  *os << c.name;
}

// RealFiles is already a Test, so only the parameter interface is added to it.
class SaveThroughLinks : public RealFiles, public ::testing::WithParamInterface<LinkLayout> {
 protected:
  void makeLinks(const LinkLayout& c) {
    for (const auto& [name, text] : c.links) {
      // symlink does not create directories, so "a/first" needs "a" made first. For a bare name
      // the parent is the test directory, which is left as it is.
      std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
      // "@" stands for the test directory in an absolute link.
      std::string linkText = text;
      // "@/kept/real.dat" becomes dir_ followed by "/kept/real.dat".
      if (linkText.starts_with("@")) linkText = dir_ + linkText.substr(1);
      ASSERT_EQ(::symlink(linkText.c_str(), path(name).c_str()), 0) << std::strerror(errno);
    }
  }

  std::string linkText(const std::string& name) const {
    // The text stored in the link, not resolved, so a link rewritten to reach the same file
    // another way would still be noticed.
    return std::filesystem::read_symlink(path(name)).string();
  }
};

TEST_P(SaveThroughLinks, ReplacesTheFinalTargetAndKeepsEveryLink) {
  const LinkLayout& c = GetParam();
  std::filesystem::create_directories(std::filesystem::path(path(c.target)).parent_path());
  writeFile(path(c.target), kOldLine, 0640);
  makeLinks(c);
  std::vector<std::string> before;
  for (const auto& [name, text] : c.links) before.push_back(linkText(name));

  saveParameters(defaultParameters(), fs_, path(c.through));

  EXPECT_EQ(readFile(path(c.target)), kDefaultLine);
  EXPECT_EQ(modeOf(path(c.target)), 0640u);
  for (std::size_t i = 0; i < c.links.size(); ++i) {
    const std::string link = path(c.links[i].first);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
    EXPECT_EQ(linkText(c.links[i].first), before[i]);
  }
  // Nothing else anywhere: no new file left beside a link or the target.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
    entries += entry.is_directory() ? 0 : 1;
  }
  // The links plus the one target: the chain layout must give 3 + 1 = 4 entries, directories not
  // counted.
  EXPECT_EQ(entries, c.links.size() + 1);
}

// In the chain, norvek1.dat leads to a/first, then b/second, then c/real.dat. Each text is read
// from a different directory, so resolving them all against one directory would miss the target.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SaveThroughLinks,
    ::testing::Values(
        LinkLayout{"beside", {{"norvek1.dat", "real.dat"}}, "norvek1.dat", "real.dat"},
        LinkLayout{
            "absolute", {{"norvek1.dat", "@/kept/real.dat"}}, "norvek1.dat", "kept/real.dat"},
        // Relative to the link's own directory, not the working one.
        LinkLayout{"relative_elsewhere",
                   {{"a/norvek1.dat", "../b/real.dat"}},
                   "a/norvek1.dat",
                   "b/real.dat"},
        LinkLayout{
            "chain",
            {{"b/second", "../c/real.dat"}, {"a/first", "../b/second"}, {"norvek1.dat", "a/first"}},
            "norvek1.dat",
            "c/real.dat"}));

// A link to a file not there yet is followed as any other: the save makes
// its target, which the link then shows. Where the target cannot be made,
// the save fails as it would for the target named directly.
TEST_F(RealFiles, SavingThroughADanglingLinkCreatesItsTarget) {
  ASSERT_EQ(::symlink("real.dat", path("norvek1.dat").c_str()), 0);
  saveParameters(defaultParameters(), fs_, path("norvek1.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(path("norvek1.dat")));
  EXPECT_EQ(readFile(path("real.dat")), kDefaultLine);

  // The directory "nowhere" does not exist, so the target cannot be created; the link must survive
  // the failed save unchanged.
  ASSERT_EQ(::symlink("nowhere/real.dat", path("other.dat").c_str()), 0);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path("other.dat")); }), 75);
  EXPECT_EQ(std::filesystem::read_symlink(path("other.dat")), "nowhere/real.dat");
}

TEST_F(RealFiles, ALinkLoopIsRefused) {
  // The two links name each other, so following them never reaches a file.
  ASSERT_EQ(::symlink("second", path("norvek1.dat").c_str()), 0);
  ASSERT_EQ(::symlink("norvek1.dat", path("second").c_str()), 0);
  LoopParameters p{};
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path("norvek1.dat")); }), 75);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path("norvek1.dat")); }), 75);
  EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"norvek1.dat", "second"}));
}

// A file that could not be loaded is kept beside it, through a link beside
// the link's target.
TEST_F(RealFiles, AFileThatCouldNotBeLoadedIsKeptAsideBeforeTheFirstSave) {
  ASSERT_EQ(::mkdir(path("kept").c_str(), 0755), 0);
  // Nine fields where a good line has ten, which makes the load below throw.
  writeFile(path("kept/real.dat"), "1,2,3,4,5,6,7,8,9\r\n", 0600);
  ASSERT_EQ(::symlink("kept/real.dat", path("norvek1.dat").c_str()), 0);
  // The same object must do both the load and the save: the failed load is what makes the save
  // keep the old file aside.
  ParameterFile file(fs_, path("norvek1.dat"));
  LoopParameters p{};
  EXPECT_THROW(file.load(p), RuntimeError);
  file.save(defaultParameters());
  EXPECT_EQ(readFile(path("norvek1.dat")), kDefaultLine);
  EXPECT_EQ(readFile(path("kept/real.dat.bad")), "1,2,3,4,5,6,7,8,9\r\n");
  EXPECT_EQ(modeOf(path("kept/real.dat.bad")), 0600u);
  EXPECT_EQ(namesIn(path("kept")), (std::vector<std::string>{"real.dat", "real.dat.bad"}));
  // The copy belongs beside the real file, so nothing new may appear beside the link.
  EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"kept", "norvek1.dat"}));
}

// One file by every spelling of it; a name not made yet by its directory
// and its own name.
TEST_F(RealFiles, EveryNameOfAFileHasItsIdentity) {
  writeFile(path("a"), "A");
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("a", path("link").c_str()), 0);
  ASSERT_EQ(::symlink("new", path("dangling").c_str()), 0);
  const auto a = fs_.identity(path("a"));
  ASSERT_TRUE(a);
  // Three other routes to the same file: a dot component, a detour through a subdirectory and a
  // symbolic link.
  for (const char* name : {"./a", "sub/../a", "link"})
    EXPECT_EQ(fs_.identity(path(name)), a) << name;
  // "new" does not exist, so its identity rests on its directory and name. The dangling link
  // resolves to that same pair, while sub/new has another directory and must differ.
  const auto fresh = fs_.identity(path("new"));
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, a);
  EXPECT_EQ(fs_.identity(path("sub/../new")), fresh);
  EXPECT_EQ(fs_.identity(path("dangling")), fresh);
  EXPECT_NE(fs_.identity(path("sub/new")), fresh);
  // Without an existing directory there is nothing to identify the name by; a device has no
  // identity here either.
  EXPECT_EQ(fs_.identity(path("gone/new")), std::nullopt);
  EXPECT_EQ(fs_.identity("/dev/null"), std::nullopt);
}

TEST_F(RealFiles, RenameNoReplaceNeverTakesAUsedName) {
  writeFile(path("a"), "A");
  writeFile(path("b"), "B");
  // Stays 0 if nothing is thrown, so a rename that replaced "b" would fail the check for EEXIST.
  int error = 0;
  try {
    fs_.renameNoReplace(path("a"), path("b"));
  } catch (const RuntimeError& e) {
    error = e.systemError();
  }
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(readFile(path("b")), "B");
  // Also shows that the refused rename left "a" in place, since its content now arrives under the
  // free name.
  fs_.renameNoReplace(path("a"), path("c"));
  EXPECT_EQ(readFile(path("c")), "A");
  EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
}  // namespace norvek
