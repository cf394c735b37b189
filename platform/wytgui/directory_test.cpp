/*
 * Checks directories against the real file system: choosing and refusing the base directory,
 * growing and shortening paths, unique creation and recursive removal. The tests work below the
 * fixture's Dir(). Those that need another base directory set OVT_TEMP_DIR or TMPDIR first and
 * construct the Directory afterwards, because the constructor is what resolves and creates it. A
 * refused base directory shows only as an empty path.
 */
#include "wytgui/directory.h"

#include "win/system.h"
#include "wytgui/file.h"
#include "wytgui/testing/tempenvtest.h"

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using WytGuiBase::Directory;
using WytGuiBase::DirectoryType;

class DirectoryTest : public TempEnvTest {};

TEST_F(DirectoryTest, BaseDirectoryIsCreatedAndAppendStaysBelowIt) {
  Directory base(DirectoryType::kBase);
  ASSERT_EQ(base.GetPath(), (Dir() / "base").string());
  EXPECT_TRUE(base.Exists());

  Directory resources = base;
  // The backslash counts as a separator, so this one call adds two parts. Append works on the path
  // alone: the directory does not exist until Create.
  ASSERT_TRUE(resources.Append("ovtvtmp\\tmp"));
  EXPECT_EQ(resources.GetPath(), base.GetPath() + "/ovtvtmp/tmp");
  EXPECT_FALSE(resources.Exists());
  EXPECT_TRUE(resources.Create(true, true));
  EXPECT_TRUE(resources.Exists());
  EXPECT_TRUE(resources.Create(true, true));
  // The same call on an existing directory fails once exist_ok is false.
  EXPECT_FALSE(resources.Create(false, false));

  // A ".." is refused wherever it stands, also behind a harmless first part as in "a/../../b".
  // "\etc" is absolute because its backslash turns into "/".
  for (const char* refused : {"../etc", "a/../../b", "/etc", "\\etc"}) {
    Directory copy = resources;
    EXPECT_FALSE(copy.Append(refused)) << refused;
    EXPECT_EQ(copy.GetPath(), resources.GetPath());
  }
  // One Append of two parts takes two Reduce calls to undo.
  EXPECT_TRUE(resources.Reduce());
  EXPECT_TRUE(resources.Reduce());
  EXPECT_EQ(resources.GetPath(), base.GetPath());
}

TEST_F(DirectoryTest, DefaultBaseDirectoryMustBePrivate) {
  SetSetting("OVT_TEMP_DIR", std::nullopt);
  SetSetting("TMPDIR", Dir().string());
  ASSERT_EQ(::mkdir((Dir() / "ovt").c_str(), 0777), 0);
  // The umask may take bits from the mode given to mkdir, so chmod sets the exact one.
  ASSERT_EQ(::chmod((Dir() / "ovt").c_str(), 0777), 0);
  EXPECT_TRUE(Directory(DirectoryType::kBase).IsEmpty());

  ASSERT_EQ(::chmod((Dir() / "ovt").c_str(), 0700), 0);
  EXPECT_EQ(Directory(DirectoryType::kBase).GetPath(), (Dir() / "ovt").string());

  // A link planted in its place is refused, wherever it leads.
  fs::remove(Dir() / "ovt");
  // The target itself is private and owned by this user, so the link alone is the reason for the
  // refusal.
  ASSERT_EQ(::mkdir((Dir() / "elsewhere").c_str(), 0700), 0);
  fs::create_directory_symlink(Dir() / "elsewhere", Dir() / "ovt");
  EXPECT_TRUE(Directory(DirectoryType::kBase).IsEmpty());
}

TEST_F(DirectoryTest, AConfiguredBaseDirectoryMustBePrivateAndOutOfOthersReach) {
  const fs::path shared = Dir() / "shared";  // others may write: not sticky
  const fs::path sticky = Dir() / "sticky";  // others may write, but not replace ours
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(sticky.c_str(), 0700), 0);
  // The leading 1 is the sticky bit: others may add entries here but cannot rename or delete those
  // of this user.
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  ASSERT_EQ(::mkdir((Dir() / "open").c_str(), 0700), 0);
  ASSERT_EQ(::chmod((Dir() / "open").c_str(), 0755), 0);
  fs::create_directory_symlink(Dir() / "open", Dir() / "link-to-open");
  fs::create_directory_symlink(sticky, Dir() / "link-to-sticky");

  // Each path is paired with whether it is accepted. "made/below" has two missing levels, which
  // are both created; "open" fails because mode 0755 lets others read it.
  const std::pair<fs::path, bool> cases[] = {
      {Dir() / "made" / "below", true},
      {sticky / "ovt", true},
      {Dir() / "link-to-sticky" / "ovt", true},  // a link above is resolved
      {shared, false},
      {shared / "ovt", false},
      {Dir() / "open", false},
      {Dir() / "link-to-open", false},  // the directory itself is no link
  };
  for (const auto& [path, taken] : cases) {
    SetSetting("OVT_TEMP_DIR", path.string());
    const Directory base(DirectoryType::kBase);
    EXPECT_EQ(!base.IsEmpty(), taken) << path;
    if (!taken) continue;
    struct stat status;
    // lstat does not follow a link in the last part, so the mode checked is that of the entry
    // itself.
    ASSERT_EQ(::lstat(base.GetPath().c_str(), &status), 0) << path;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << path;
    // The answered path has its links resolved: "link-to-sticky/ovt" comes back as "sticky/ovt".
    EXPECT_EQ(base.GetPath(), fs::canonical(path).string());
  }
  EXPECT_FALSE(fs::exists(shared / "ovt")) << "nothing is made below an untrusted folder";
}

TEST_F(DirectoryTest, ABaseDirectoryOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  const fs::path theirs = Dir() / "theirs";
  ASSERT_EQ(::mkdir(theirs.c_str(), 0700), 0);
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  SetSetting("OVT_TEMP_DIR", theirs.string());
  EXPECT_TRUE(Directory(DirectoryType::kBase).IsEmpty());
  // Another user's folder is refused as a parent too, even though root could create "ovt" in it.
  SetSetting("OVT_TEMP_DIR", (theirs / "ovt").string());
  EXPECT_TRUE(Directory(DirectoryType::kBase).IsEmpty());
}

TEST_F(DirectoryTest, AppendUniqueMakesNewPrivateDirectories) {
  Directory base(DirectoryType::kBase);
  Directory first = base;
  Directory second = base;
  ASSERT_TRUE(first.AppendUnique("zirk", true));
  ASSERT_TRUE(second.AppendUnique("zirk", true));
  // Both calls start from the same directory and prefix, so only the random part can tell the
  // names apart.
  EXPECT_NE(first.GetPath(), second.GetPath());
  EXPECT_TRUE(first.GetTail().starts_with("zirk-"));
  struct stat status;
  ASSERT_EQ(::stat(first.GetPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  Directory unmade = base;
  // Without creation the name is only chosen, not claimed.
  ASSERT_TRUE(unmade.AppendUnique("zirk", false));
  EXPECT_FALSE(unmade.Exists());

  Directory missing((Dir() / "missing").string());
  // With no parent to create in, the call fails, sets the last error and leaves no half-built name
  // in the path.
  EXPECT_FALSE(missing.AppendUnique("zirk", true));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing.GetPath(), (Dir() / "missing").string());
}

TEST_F(DirectoryTest, RecursiveRemoveDoesNotFollowLinksOutOfTheTree) {
  fs::path outside = Dir() / "outside";
  fs::create_directories(outside / "kept");
  std::ofstream(outside / "kept.txt") << "keep";

  Directory upload(DirectoryType::kBase);
  ASSERT_TRUE(upload.AppendUnique("zirk", true));
  fs::path tree = upload.GetPath();
  fs::create_directories(tree / "a" / "b");
  std::ofstream(tree / "a" / "b" / "file.txt") << "data";
  // One link sits deep in the tree and leads to a directory, the other at its top leads to a file;
  // removal has to unlink both and leave their targets.
  fs::create_directory_symlink(outside, tree / "a" / "link-to-dir");
  fs::create_symlink(outside / "kept.txt", tree / "link-to-file");

  // The tree has content, so a plain removal fails and leaves it for the recursive one.
  EXPECT_FALSE(upload.Remove(false));
  EXPECT_TRUE(upload.Remove(true));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_TRUE(fs::exists(outside / "kept"));
  EXPECT_TRUE(fs::exists(outside / "kept.txt"));

  // Removing a directory that is already gone is a failure, not a silent success.
  EXPECT_FALSE(upload.Remove(true));
}

TEST_F(DirectoryTest, RemovingALinkedTreeRemovesOnlyTheLink) {
  fs::path outside = Dir() / "outside";
  fs::create_directories(outside / "kept");
  fs::create_directory_symlink(outside, Dir() / "link");
  // Here the path to remove is itself a link, which must be unlinked rather than opened and
  // emptied.
  EXPECT_TRUE(Directory((Dir() / "link").string()).Remove(true));
  EXPECT_FALSE(fs::exists(Dir() / "link"));
  EXPECT_TRUE(fs::exists(outside / "kept"));
}

}  // namespace
