/*
 * Tests the stores on a clock that is moved by hand, so expiry is checked to the second without
 * waiting. EntryStoreTest runs each case against a memory store and a folder store through the
 * common interface. FileStoreTest covers what only a folder has: the files in it, two stores
 * sharing it and leftovers of interrupted writes. The fixtures' clocks read now_ through the
 * fixture, so adding to now_ ages the entries of every store opened with such a clock.
 */
#include "statesvc/entrystore.h"

#include "com/filedescriptor.h"
#include "statesvc/filestore.h"
#include "statesvc/memorystore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kStart = 1767225600;

SharedValue Value(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

// A temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X characters in place, so it needs a writable string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "statesvc-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct StoreKind {
  const char* name;
  bool persistent;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

// The memory store and the folder store behave alike.
class EntryStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { Reopen(); }

  void Reopen() {
    // Captures the fixture and not the current value, so a later change to now_ is seen by the
    // store already open.
    SecondsClock clock = [this] { return now_; };
    if (GetParam().persistent) {
      std::string error;
      // The subfolder does not exist yet in a new temporary folder, so opening also covers
      // creating it.
      store_ = FileStore::Open(folder_.Path() + "/entries", clock, &error);
      ASSERT_TRUE(store_) << error;
    } else {
      store_ = std::make_unique<MemoryStore>(clock);
    }
  }

  std::size_t Sweep() {
    // Sweep is not part of the EntryStore interface, so the concrete type is needed. Reopen
    // creates just these two kinds, which makes the static_cast below valid when the dynamic_cast
    // gives null; a third kind would need its own branch.
    if (auto* files = dynamic_cast<FileStore*>(store_.get())) return files->Sweep();
    return static_cast<MemoryStore*>(store_.get())->Sweep();
  }

  std::optional<std::string> Fetched(const EntryName& name) {
    SharedValue value;
    if (store_->Fetch(name, &value) != StoreOutcome::kDone) return std::nullopt;
    return *value;
  }

  std::int64_t now_ = kStart;
  TempFolder folder_;
  // Declared last so that it is destroyed first, while the folder and the clock value it uses
  // still exist.
  std::unique_ptr<EntryStore> store_;
};

// Counting from the start, Add with 10 expires at 10. Extend at 9 sets the expiry to 19, ten
// seconds from now and not ten more than the old expiry, which would be 20. The entry is thus
// alive at 18 and gone at 19: the expiry second itself already counts as expired.
TEST_P(EntryStoreTest, LivesForItsValidityAndExtensions) {
  const EntryName name{"anna", "k"};
  EXPECT_EQ(store_->Add(name, Value("v1"), 10), StoreOutcome::kDone);
  EXPECT_EQ(Fetched(name), "v1");
  now_ += 9;
  EXPECT_EQ(store_->Extend(name, 10), StoreOutcome::kDone);
  now_ += 9;
  EXPECT_EQ(Fetched(name), "v1");
  now_ += 1;
  EXPECT_EQ(Fetched(name), std::nullopt);
  EXPECT_EQ(store_->Extend(name, 10), StoreOutcome::kMissing);
  EXPECT_EQ(store_->Remove(name), StoreOutcome::kMissing);
}

TEST_P(EntryStoreTest, AddKeepsALiveEntryAndReplacesAnExpiredOne) {
  const EntryName name{"anna", "k"};
  EXPECT_EQ(store_->Add(name, Value("first"), 5), StoreOutcome::kDone);
  EXPECT_EQ(store_->Add(name, Value("second"), 5), StoreOutcome::kPresent);
  EXPECT_EQ(Fetched(name), "first");
  // Exactly the validity has passed, so the name counts as free and Add replaces the entry without
  // any sweep or Remove before it.
  now_ += 5;
  EXPECT_EQ(store_->Add(name, Value("third"), 5), StoreOutcome::kDone);
  EXPECT_EQ(Fetched(name), "third");
}

TEST_P(EntryStoreTest, RemoveThenMissing) {
  const EntryName name{"anna", "k"};
  store_->Add(name, Value("v"), 5);
  EXPECT_EQ(store_->Remove(name), StoreOutcome::kDone);
  EXPECT_EQ(Fetched(name), std::nullopt);
  EXPECT_EQ(store_->Remove(name), StoreOutcome::kMissing);
}

TEST_P(EntryStoreTest, TakeAnswersTheValueOnceAndNeverAnExpiredOne) {
  const EntryName name{"anna", "k"};
  store_->Add(name, Value("v"), 5);
  SharedValue taken;
  EXPECT_EQ(store_->Take(name, &taken), StoreOutcome::kDone);
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, "v");
  EXPECT_EQ(Fetched(name), std::nullopt);
  EXPECT_EQ(store_->Take(name, &taken), StoreOutcome::kMissing);
  store_->Add(name, Value("old"), 5);
  now_ += 5;
  EXPECT_EQ(store_->Take(name, &taken), StoreOutcome::kMissing);
  // The expired entry that Take refused must not block the name either, so Add answers kDone and
  // not kPresent.
  EXPECT_EQ(store_->Add(name, Value("new"), 5), StoreOutcome::kDone);
}

// Of threads racing for one entry, one takes it, each round.
TEST_P(EntryStoreTest, RacingTakesGetTheEntryOnce) {
  constexpr int kRounds = 50;
  constexpr int kRacers = 4;
  for (int round = 0; round < kRounds; ++round) {
    // A new key each round keeps the rounds independent, so a leftover from one cannot satisfy or
    // block the next.
    const std::string key = "k" + std::to_string(round);
    ASSERT_EQ(store_->Add({"anna", key}, Value(key), 5), StoreOutcome::kDone);
    std::atomic<int> taken{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < kRacers; ++i) {
      racers.emplace_back([&] {
        SharedValue value;
        if (store_->Take({"anna", key}, &value) == StoreOutcome::kDone && *value == key) ++taken;
      });
    }
    for (std::thread& racer : racers) racer.join();
    // A count of 0 would mean the entry was lost to all racers, and 2 or more that it was handed
    // out twice.
    EXPECT_EQ(taken.load(), 1) << round;
  }
}

// However subject and key split a text, the names stay apart.
TEST_P(EntryStoreTest, SubjectsKeepTheirOwnEntries) {
  // The first four pairs all concatenate to "abc", so a store that merely joined subject and key
  // would answer kPresent for the second. All are added before any is fetched, so an overwritten
  // value would show up as well.
  const EntryName names[] = {{"ab", "c"}, {"a", "bc"}, {"", "abc"}, {"abc", ""}, {"b", "c"}};
  for (const EntryName& name : names) {
    ASSERT_EQ(store_->Add(name, Value(std::string(name.subject) + "|" + std::string(name.key)), 5),
              StoreOutcome::kDone);
  }
  for (const EntryName& name : names) {
    EXPECT_EQ(Fetched(name), std::string(name.subject) + "|" + std::string(name.key));
  }
}

TEST_P(EntryStoreTest, BinaryValuesRoundTrip) {
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end. The 19 bytes include the literal's own closing zero, so the value ends in one too. The
  // words inside resemble the first line of an entry file, which must not confuse reading the
  // value back.
  const std::string bytes("\0\r\n\xff ovtstate 1 9\n", 19);
  store_->Add({"anna", "k"}, Value(bytes), 5);
  EXPECT_EQ(Fetched({"anna", "k"}), bytes);
}

TEST_P(EntryStoreTest, SweepDropsOnlyExpiredEntries) {
  store_->Add({"anna", "short"}, Value("v"), 5);
  store_->Add({"anna", "long"}, Value("v"), 50);
  now_ += 5;
  // The short entry is swept in the very second it expires. The second sweep counts 0, which shows
  // that the first removed it and did not just count it.
  EXPECT_EQ(Sweep(), 1u);
  EXPECT_EQ(Sweep(), 0u);
  EXPECT_EQ(Fetched({"anna", "long"}), "v");
}

// The third argument makes the kind's name the test's suffix, so names must be unique and hold
// only characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Stores, EntryStoreTest,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Folder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Opened directly on the temporary folder, not on a subfolder, so that Files lists exactly
    // what the store leaves there.
    store_ = FileStore::Open(
        folder_.Path(), [this] { return now_; }, &error);
    ASSERT_TRUE(store_) << error;
  }

  // The order of directory_iterator is unspecified, so callers may rely on the number of names or
  // on a single file, not on positions.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(folder_.Path())) {
      names.push_back(file.path().filename().string());
    }
    return names;
  }

  std::int64_t now_ = kStart;
  TempFolder folder_;
  std::unique_ptr<FileStore> store_;
};

TEST_F(FileStoreTest, EntriesSurviveAnotherStoreOnTheFolder) {
  store_->Add({"anna", "k"}, Value("kept"), 60);
  std::string error;
  // The first store is still open here, so the value has to be readable from the folder as soon as
  // Add returns, not only once the store closes.
  const auto again = FileStore::Open(
      folder_.Path(), [this] { return now_; }, &error);
  SharedValue value;
  ASSERT_EQ(again->Fetch({"anna", "k"}, &value), StoreOutcome::kDone);
  EXPECT_EQ(*value, "kept");
}

// Keys and subjects never choose a path: each entry is one file named by a
// digest, inside the folder.
// Two services on one folder each have their own lock: the rename decides.
TEST_F(FileStoreTest, TakesOfTwoStoresOnTheFolderGetTheEntryOnce) {
  std::string error;
  const std::unique_ptr<FileStore> other = FileStore::Open(
      folder_.Path(), [this] { return now_; }, &error);
  ASSERT_TRUE(other) << error;
  for (int round = 0; round < 50; ++round) {
    const std::string key = "k" + std::to_string(round);
    ASSERT_EQ(store_->Add({"anna", key}, Value(key), 5), StoreOutcome::kDone);
    std::atomic<int> taken{0};
    auto take = [&](FileStore* store) {
      SharedValue value;
      if (store->Take({"anna", key}, &value) == StoreOutcome::kDone && *value == key) ++taken;
    };
    std::thread first(take, store_.get());
    // One store takes on this thread and the other on its own, so the two calls overlap.
    take(other.get());
    first.join();
    EXPECT_EQ(taken.load(), 1) << round;
  }
  // All 50 entries were taken, so neither an entry nor a temporary file may remain from the
  // winners or the losers.
  EXPECT_TRUE(Files().empty());
}

TEST_F(FileStoreTest, NamesAreDigestsInsideTheFolder) {
  const EntryName names[] = {{"../..", "../../escape"}, {"anna", "/etc/passwd"}, {"a", ".tmp-x"}};
  for (const EntryName& name : names) store_->Add(name, Value("v"), 60);
  const std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), 3u);
  for (const std::string& file : files) {
    // A fixed length and an alphabet without "/" and "." mean that a name can neither lead out of
    // the folder nor look like a temporary file, whose name starts with ".tmp-".
    EXPECT_EQ(file.size(), 43u) << file;
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789-_"),
              std::string::npos)
        << file;
  }
  EXPECT_FALSE(fs::exists(fs::path(folder_.Path()).parent_path() / "escape"));
}

// What a crash can leave: a temporary file never linked, or (from another
// writer) a file cut short. Neither reads as an entry; a temporary goes once
// no writer holds it, and a new store on the folder sweeps it at once.
TEST_F(FileStoreTest, CrashLeftoversAreNoEntries) {
  store_->Add({"anna", "k"}, Value("whole"), 60);
  // The folder holds a single file at this point, so the first name is the entry's.
  const std::string entry = folder_.Path() + "/" + Files().front();
  const std::string temporary = folder_.Path() + "/.tmp-crash1";
  std::ofstream(temporary) << "ovtstate 1 99999999999\npart";
  // Cuts the entry inside its first line, before the line break. Fetch must then report it as
  // missing, and Add must be able to replace it.
  std::ofstream(entry, std::ios::trunc) << "ovtstate 1 9999";
  SharedValue value;
  EXPECT_EQ(store_->Fetch({"anna", "k"}, &value), StoreOutcome::kMissing);
  EXPECT_EQ(store_->Add({"anna", "k"}, Value("again"), 7200), StoreOutcome::kDone);
  {
    // A write in progress holds its temporary.
    const ScopedFd writer(open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
    // An flock lock belongs to the open file description, so it also holds off the store's own
    // descriptor within this same process.
    ASSERT_EQ(flock(writer.Get(), LOCK_EX), 0);
    EXPECT_EQ(store_->Sweep(), 0u);
    EXPECT_TRUE(fs::exists(temporary));
  }
  // The count of 1 is the temporary alone; the entry added again above must survive the sweep, as
  // the Fetch below confirms.
  EXPECT_EQ(store_->Sweep(), 1u);
  EXPECT_FALSE(fs::exists(temporary));
  ASSERT_EQ(store_->Fetch({"anna", "k"}, &value), StoreOutcome::kDone);
  EXPECT_EQ(*value, "again");

  std::ofstream(temporary) << "ovtstate 1 99999999999\npart";
  std::string error;
  ASSERT_TRUE(FileStore::Open(
      folder_.Path(), [this] { return now_; }, &error));
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(FileStoreTest, RefusesAFolderItCannotMake) {
  std::string error;
  // Neither "a" nor "a/b" exists, so two levels would have to be made. Opening must fail, and the
  // error must name the path.
  EXPECT_FALSE(FileStore::Open(
      folder_.Path() + "/a/b", [] { return kStart; }, &error));
  EXPECT_NE(error.find("a/b"), std::string::npos);
}

}  // namespace
