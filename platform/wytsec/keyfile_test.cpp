/*
 * Runs ReadKeyFile on real files in a temporary directory, since its answers depend on file type,
 * mode and size. Failure cases check the result code, the message and that the caller's key is
 * untouched.
 */
#include "wytsec/keyfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace WytOssSec {
namespace {

// Gives each test its own directory, removed afterwards with all it holds.
class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so it needs a modifiable string,
    // which then holds the path.
    std::string pattern = (std::filesystem::temp_directory_path() / "keyfile-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content, mode_t mode = 0600) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the content is on file before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    // Set explicitly, because the mode a new file gets depends on the umask.
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(KeyFileTest, TheWholeContentIsTheKey) {
  // The length 2 keeps the zero byte, which would otherwise end the literal; the file holds 34
  // bytes.
  const std::string content = std::string(32, 'k') + std::string("\0\n", 2);
  std::string key;
  std::string error;
  ASSERT_EQ(ReadKeyFile(Write("key", content), key, error), S_OK) << error;
  EXPECT_EQ(key, content) << "nothing trimmed, zero bytes kept";
  ASSERT_EQ(ReadKeyFile(Write("max", std::string(kMaxKeyFileSize, 'x')), key, error), S_OK);
  EXPECT_EQ(key.size(), kMaxKeyFileSize);
}

TEST_F(KeyFileTest, RefusalsSayWhy) {
  // Nobody writes to this FIFO, so a blocking open would hang the test. Mode 0600 leaves its type
  // as the reason for refusal.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    HRESULT result;
    const char* says;
  };
  const Case cases[] = {
      {"", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "no key file"},
      {(dir_ / "missing").string(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "cannot be opened"},
      {Write("short", std::string(kMinKeyFileSize - 1, 'k')),
       HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "holds 31 bytes; a key needs at least 32"},
      {Write("empty", ""), HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "holds 0 bytes"},
      {Write("long", std::string(kMaxKeyFileSize + 1, 'k')), HRESULT_FROM_WIN32(ERROR_INVALID_DATA),
       "more than 4096"},
      {dir_.string(), HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "not a regular file"},
      {(dir_ / "fifo").string(), HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "not a regular file"},
  };
  for (const Case& c : cases) {
    std::string key = "unchanged";
    std::string error;
    EXPECT_EQ(ReadKeyFile(c.path, key, error), c.result) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // For the empty path this holds trivially, as an empty string is found in any text.
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_EQ(key, "unchanged");
  }
}

TEST_F(KeyFileTest, AKeyOthersMayReadOrChangeIsRefused) {
  // In turn: group and others may read, others may read, the group may write, others may write.
  // The owner can write in each mode, so the next round can overwrite the file.
  for (const mode_t mode : {0644, 0604, 0620, 0602}) {
    const std::string path = Write("shared", std::string(40, 'k'), mode);
    std::string key = "unchanged";
    std::string error;
    EXPECT_EQ(ReadKeyFile(path, key, error), E_ACCESSDENIED) << std::oct << mode;
    EXPECT_NE(error.find("may be read or changed by others"), std::string::npos) << error;
    EXPECT_EQ(key, "unchanged");
  }
  std::string key;
  std::string error;
  // Reading by the group is the one access beyond the owner's that is accepted.
  EXPECT_EQ(ReadKeyFile(Write("group", std::string(40, 'k'), 0640), key, error), S_OK) << error;
}

TEST_F(KeyFileTest, UnreadableFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = Write("secret", std::string(40, 'k'));
  // Mode 0 has none of the bits that the permission check refuses, so the denial comes from
  // opening the file, hence the system's message.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  std::string key;
  std::string error;
  EXPECT_EQ(ReadKeyFile(path, key, error), E_ACCESSDENIED);
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace
}  // namespace WytOssSec
