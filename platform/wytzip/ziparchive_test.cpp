#include "wytzip/ziparchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace WytOssZip {
namespace {

namespace fs = std::filesystem;

struct Member {
  std::string name;
  std::string data;
  std::string link;  // a symbolic link to this target when not empty
};

void WriteZip(const fs::path& path, const std::vector<Member>& members) {
  archive* zip = archive_write_new();
  ASSERT_EQ(archive_write_set_format_zip(zip), ARCHIVE_OK);
  ASSERT_EQ(archive_write_open_filename(zip, path.c_str()), ARCHIVE_OK);
  for (const Member& m : members) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, m.name.c_str());
    bool folder = m.name.back() == '/';
    if (!m.link.empty()) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, m.link.c_str());
    } else {
      archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
      archive_entry_set_size(entry, static_cast<la_int64_t>(m.data.size()));
    }
    archive_entry_set_perm(entry, folder ? 0755 : 0644);
    ASSERT_EQ(archive_write_header(zip, entry), ARCHIVE_OK) << m.name;
    if (!m.data.empty()) archive_write_data(zip, m.data.data(), m.data.size());
    archive_entry_free(entry);
  }
  ASSERT_EQ(archive_write_close(zip), ARCHIVE_OK);
  archive_write_free(zip);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ZipArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("wytzip-" + std::to_string(getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_ / "outside");
    zip_ = base_ / "test.zip";
    target_ = base_ / "themes" / "OVT@1.1001:Blue";
  }
  void TearDown() override { fs::remove_all(base_); }

  HRESULT Extract(const std::vector<Member>& members) {
    WriteZip(zip_, members);
    HRESULT hr = archive_.Open(zip_.string());
    if (SUCCEEDED(hr)) hr = archive_.Extract(target_.string());
    error_ = archive_.GetLastErrorMessage();
    EXPECT_EQ(archive_.Close(), S_OK);
    return hr;
  }

  fs::path base_;
  fs::path zip_;
  fs::path target_;
  ZIPArchive archive_;
  std::string error_;  // of the last Extract
};

TEST_F(ZipArchiveTest, ExtractsMembersAtTheirRelativePaths) {
  ASSERT_EQ(Extract({{"index.htm", "<p>hi</p>", ""},
                     {"css/", "", ""},
                     {"css/theme.css", "body{}", ""},
                     {"img/logo.png", std::string("\x89PNG\0\1", 6), ""},
                     {"./empty.txt", "", ""},
                     {"current.css", "", "css/theme.css"},
                     {"css/up.htm", "", "../index.htm"}}),
            S_OK)
      << error_;
  EXPECT_EQ(ReadFile(target_ / "index.htm"), "<p>hi</p>");
  EXPECT_EQ(ReadFile(target_ / "css/theme.css"), "body{}");
  EXPECT_EQ(ReadFile(target_ / "img/logo.png"), std::string("\x89PNG\0\1", 6));
  EXPECT_TRUE(fs::exists(target_ / "empty.txt"));
  EXPECT_EQ(fs::read_symlink(target_ / "current.css"), "css/theme.css");
  EXPECT_EQ(ReadFile(target_ / "css/up.htm"), "<p>hi</p>");
  EXPECT_TRUE(error_.empty());
}

TEST_F(ZipArchiveTest, RefusesMembersThatEscape) {
  const fs::path absolute = base_ / "outside" / "abs.txt";
  struct Hostile {
    std::vector<Member> members;
    std::string refused;
  };
  const Hostile hostile[] = {
      {{{"ok.txt", "fine", ""}, {absolute.string(), "owned", ""}}, absolute.string()},
      {{{"../outside/up.txt", "owned", ""}}, "../outside/up.txt"},
      {{{"a/b/../../../outside/up.txt", "owned", ""}}, "a/b/../../../outside/up.txt"},
      {{{"out", "", (base_ / "outside").string()}, {"out/passwd", "owned", ""}}, "out"},
      {{{"up", "", "../../outside"}, {"up/passwd", "owned", ""}}, "up"},
      {{{"deep/up", "", "../.."}}, "deep/up"},
      {{{"here", "", "."}, {"here/x.txt", "through a link", ""}}, "here/x.txt"},
  };
  for (const Hostile& h : hostile) {
    SCOPED_TRACE(h.refused);
    EXPECT_EQ(Extract(h.members), E_ACCESSDENIED);
    EXPECT_NE(error_.find("member \"" + h.refused + "\" refused"), std::string::npos) << error_;
    EXPECT_FALSE(fs::exists(target_)) << "nothing is written from a refused archive";
    EXPECT_TRUE(fs::is_empty(base_ / "outside"));
  }
}

TEST_F(ZipArchiveTest, NeverWritesThroughALinkAlreadyInTheFolder) {
  fs::create_directories(target_);
  fs::create_directory_symlink(base_ / "outside", target_ / "css");
  EXPECT_EQ(Extract({{"css/theme.css", "owned", ""}}), E_ACCESSDENIED);
  EXPECT_NE(error_.find("css/theme.css"), std::string::npos) << error_;
  EXPECT_TRUE(fs::is_empty(base_ / "outside"));
}

TEST_F(ZipArchiveTest, ReportsMissingOrBrokenArchives) {
  EXPECT_EQ(archive_.Extract(target_.string()), E_UNEXPECTED);
  EXPECT_TRUE(FAILED(archive_.Open((base_ / "missing.zip").string())));
  EXPECT_FALSE(archive_.GetLastErrorMessage().empty());
  std::ofstream(base_ / "text.zip") << "not an archive";
  EXPECT_TRUE(FAILED(archive_.Open((base_ / "text.zip").string())));
}

}  // namespace
}  // namespace WytOssZip
