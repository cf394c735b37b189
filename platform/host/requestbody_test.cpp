/*
 * Checks where a collected body is kept, that it reads back unchanged, and how the budget and a
 * missing folder stop it. The fixture gives each of its tests a fresh folder and a budget of 1
 * MiB.
 */
#include "host/requestbody.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string Sample(std::size_t size) {
  std::string text(size, '\0');
  // The bytes repeat only every 256 positions, so a lost or misplaced piece of 999 shows in the
  // comparison.
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 31 + 7);
  return text;
}

// Entries in `directory` besides "." and "..".
int EntriesIn(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") ++count;
  }
  closedir(dir);
  return count;
}

class RequestBodyTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "requestbody-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  // rmdir removes only an empty folder, which is enough while body files leave no name behind.
  void TearDown() override { rmdir(directory_.c_str()); }

  std::shared_ptr<BodyBudget> budget_ = BodyBudget::Create(1 << 20);
  std::string directory_;
};

TEST_F(RequestBodyTest, ShortBodiesStayInMemoryLongOnesGoToANamelessFile) {
  const std::string text = Sample(10000);
  // A body exactly as long as the threshold stays in memory; 4096 moves it midway, and 0 sends it
  // to the file from the first piece.
  for (std::size_t threshold : {std::size_t{10000}, std::size_t{4096}, std::size_t{0}}) {
    for (std::uint64_t declared : {std::uint64_t{0}, std::uint64_t{10000}}) {
      BodyCollector collector(threshold, directory_, *budget_->Take(declared), declared);
      for (std::size_t at = 0; at < text.size(); at += 999) {
        ASSERT_EQ(collector.Append(std::string_view(text).substr(at, 999)),
                  BodyCollector::Result::kKept);
      }
      EXPECT_EQ(EntriesIn(directory_), 0) << "the file has no name";
      const std::shared_ptr<const RequestBody> body = collector.Finish();
      ASSERT_TRUE(body);
      EXPECT_EQ(body->InFile(), threshold < text.size()) << threshold;
      EXPECT_EQ(body->View(), text) << threshold;
      // Declared or not, the finished body holds a share of exactly its length.
      EXPECT_EQ(budget_->InUse(), text.size());
    }
  }
  EXPECT_EQ(budget_->InUse(), 0u) << "the bodies gave their shares back";
}

TEST_F(RequestBodyTest, ABodyPastTheBudgetOrWithoutAFolderIsNotKept) {
  {
    BodyCollector collector(0, directory_, *budget_->Take(0), 0);
    EXPECT_EQ(collector.Append(Sample(1 << 20)), BodyCollector::Result::kKept);
    EXPECT_EQ(collector.Append("x"), BodyCollector::Result::kOverBudget);
    // The refused byte is not counted.
    EXPECT_EQ(collector.size(), 1u << 20);
  }

  // The first collector is gone by now, so its share is free again. Four bytes stay within the
  // threshold and never touch the missing folder; the fifth needs a file there and fails.
  BodyCollector nowhere(4, directory_ + "/missing", *budget_->Take(0), 0);
  EXPECT_EQ(nowhere.Append("1234"), BodyCollector::Result::kKept);
  EXPECT_EQ(nowhere.Append("5"), BodyCollector::Result::kFailed);
}

TEST(RequestBodyTextTest, ATextBodyIsHeldAsGiven) {
  // The explicit length keeps the zero byte and what follows it.
  const std::string text("a\0b", 3);
  const std::shared_ptr<const RequestBody> body = RequestBody::FromText(text);
  EXPECT_EQ(body->View(), text);
  EXPECT_FALSE(body->InFile());
}

}  // namespace
