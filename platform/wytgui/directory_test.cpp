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
  ASSERT_EQ(base.GetPath(), (dir() / "base").string());
  EXPECT_TRUE(base.Exists());

  Directory resources = base;
  ASSERT_TRUE(resources.Append("ovtvtmp\\tmp"));
  EXPECT_EQ(resources.GetPath(), base.GetPath() + "/ovtvtmp/tmp");
  EXPECT_FALSE(resources.Exists());
  EXPECT_TRUE(resources.Create(true, true));
  EXPECT_TRUE(resources.Exists());
  EXPECT_TRUE(resources.Create(true, true));
  EXPECT_FALSE(resources.Create(false, false));

  for (const char* refused : {"../etc", "a/../../b", "/etc", "\\etc"}) {
    Directory copy = resources;
    EXPECT_FALSE(copy.Append(refused)) << refused;
    EXPECT_EQ(copy.GetPath(), resources.GetPath());
  }
  EXPECT_TRUE(resources.Reduce());
  EXPECT_TRUE(resources.Reduce());
  EXPECT_EQ(resources.GetPath(), base.GetPath());
}

TEST_F(DirectoryTest, DefaultBaseDirectoryMustBePrivate) {
  SetSetting("OVT_TEMP_DIR", std::nullopt);
  SetSetting("TMPDIR", dir().string());
  ASSERT_EQ(::mkdir((dir() / "ovt").c_str(), 0777), 0);
  ASSERT_EQ(::chmod((dir() / "ovt").c_str(), 0777), 0);
  EXPECT_TRUE(Directory(DirectoryType::kBase).IsEmpty());

  ASSERT_EQ(::chmod((dir() / "ovt").c_str(), 0700), 0);
  EXPECT_EQ(Directory(DirectoryType::kBase).GetPath(), (dir() / "ovt").string());
}

TEST_F(DirectoryTest, AppendUniqueMakesNewPrivateDirectories) {
  Directory base(DirectoryType::kBase);
  Directory first = base;
  Directory second = base;
  ASSERT_TRUE(first.AppendUnique("zirk", true));
  ASSERT_TRUE(second.AppendUnique("zirk", true));
  EXPECT_NE(first.GetPath(), second.GetPath());
  EXPECT_TRUE(first.GetTail().starts_with("zirk-"));
  struct stat status;
  ASSERT_EQ(::stat(first.GetPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  Directory unmade = base;
  ASSERT_TRUE(unmade.AppendUnique("zirk", false));
  EXPECT_FALSE(unmade.Exists());

  Directory missing((dir() / "missing").string());
  EXPECT_FALSE(missing.AppendUnique("zirk", true));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing.GetPath(), (dir() / "missing").string());
}

TEST_F(DirectoryTest, RecursiveRemoveDoesNotFollowLinksOutOfTheTree) {
  fs::path outside = dir() / "outside";
  fs::create_directories(outside / "kept");
  std::ofstream(outside / "kept.txt") << "keep";

  Directory upload(DirectoryType::kBase);
  ASSERT_TRUE(upload.AppendUnique("zirk", true));
  fs::path tree = upload.GetPath();
  fs::create_directories(tree / "a" / "b");
  std::ofstream(tree / "a" / "b" / "file.txt") << "data";
  fs::create_directory_symlink(outside, tree / "a" / "link-to-dir");
  fs::create_symlink(outside / "kept.txt", tree / "link-to-file");

  EXPECT_FALSE(upload.Remove(false));
  EXPECT_TRUE(upload.Remove(true));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_TRUE(fs::exists(outside / "kept"));
  EXPECT_TRUE(fs::exists(outside / "kept.txt"));

  EXPECT_FALSE(upload.Remove(true));
}

TEST_F(DirectoryTest, RemovingALinkedTreeRemovesOnlyTheLink) {
  fs::path outside = dir() / "outside";
  fs::create_directories(outside / "kept");
  fs::create_directory_symlink(outside, dir() / "link");
  EXPECT_TRUE(Directory((dir() / "link").string()).Remove(true));
  EXPECT_FALSE(fs::exists(dir() / "link"));
  EXPECT_TRUE(fs::exists(outside / "kept"));
}

}  // namespace
