// The preparation of a dispatcher's client files into a fresh root: 200
// entries of 40 KiB each (8 MiB), 50 of whose contents a second dispatcher
// lists too, so that they are linked instead of written again.
//
// BM_PrepareDispatcher: OVTZIRKPrepareDispatcher of the second dispatcher,
// then of the first, into a new root. BM_CopyFloor: std::filesystem::
// copy_file of the same 250 files into a new tree. Making and removing the
// folders is not timed. Target: the preparation at most 3 times the floor.
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "resources/clientfiles/dispatcherpreparation.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The shared entries are the first kShared indices of the same 0 to kEntries - 1 run, so kShared
// must not exceed kEntries. One iteration handles (200 + 50) * 40,960 = 10,240,000 bytes by name,
// of which 200 * 40,960 = 8,192,000 are distinct.
constexpr int kEntries = 200;
constexpr int kShared = 50;
constexpr std::size_t kEntrySize = 40 * 1024;
constexpr ObjectId kComponent = MakeId(521, 1);
constexpr ObjectId kEntryType = MakeId(521, 2);
constexpr ObjectId kFirst = MakeId(521, 3);
constexpr ObjectId kSecond = MakeId(521, 4);
constexpr ObjectId kUser = MakeId(521, 5);
constexpr ObjectId kGrant = MakeId(521, 6);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// Builds a content record first and then nests it in a file entry. The owner is kFirst even for
// entries that the second dispatcher lists, so entry n has the same name, owner and content in
// both lists.
JuxLib::CJuxAggregate Entry(int n, const JuxLib::CJuxContent& content) {
  auto record = JuxLib::CJuxAggregate::Create(Object(JuxId_ContentAggregate));
  DropResult("giving the record its content",
             record.SetAttributeValue(Object(JuxId_contcontent), content));
  DropResult(
      "giving the record its extension",
      record.SetAttributeValue(Object(JuxId_contextension), JuxLib::CJuxString::FromCStr("dat")));
  auto entry = JuxLib::CJuxAggregate::Create(Object(kEntryType));
  // BM_CopyFloor gives its copies the same names, so entry 7 is part7.dat in both trees.
  const std::string name = "part" + std::to_string(n) + ".dat";
  DropResult(
      "naming an entry",
      entry.SetAttributeValue(Object(JuxId_filename), JuxLib::CJuxString::FromCStr(name.c_str())));
  DropResult("giving an entry its object",
             entry.SetAttributeValue(Object(JuxId_fileobject), Object(kFirst)));
  DropResult("giving an entry its record",
             entry.SetAttributeValue(Object(JuxId_filecontent), record));
  return entry;
}

// The contents of the entries, each of its own bytes.
std::vector<JuxLib::CJuxContent>& Contents() {
  // Made on the first call and kept for the rest of the process. Prepared() puts these contents
  // into the entries and BM_CopyFloor later asks the same ones for their files, so index n has to
  // mean the same content in both.
  static std::vector<JuxLib::CJuxContent> contents = [] {
    std::vector<JuxLib::CJuxContent> made;
    for (int n = 0; n < kEntries; ++n) {
      std::string bytes(kEntrySize, static_cast<char>('a' + n % 26));
      // The fill letter repeats every 26 entries: 0 and 26 are both all 'a'. The number at the
      // front tells them apart, 10000000 against 10000026. It has exactly eight digits, so
      // replacing eight characters leaves the size at kEntrySize.
      bytes.replace(0, 8, std::to_string(10000000 + n));
      JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
      DropResult("filling a content",
                 content.SetContent(JuxLib::CJuxTransaction(), bytes.c_str(), 1, 65001));
      made.push_back(content);
    }
    return made;
  }();
  return contents;
}

// The models, the two dispatchers with their entries and a user who may
// prepare them; once.
const BenchSetup& Prepared() {
  // The lambda runs once, on whichever benchmark asks first. A failed step returns the setup
  // early, and both benchmarks ask it through Ready before they touch a dispatcher or a content.
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    // This first commit makes the entry type, the dispatchers and the user. Entry() creates
    // aggregates of that type and Login needs that user, so both come after it.
    JuxLib::ModelBuilder b;
    b.Component(kComponent, "PREPBENCH", 1, 521);
    b.AggregateType(kEntryType, "FileEntry", {JuxId_filename, JuxId_fileobject, JuxId_filecontent});
    b.Object(kFirst, JuxId_Dispatcher, "first");
    b.Object(kSecond, JuxId_Dispatcher, "second");
    b.User(kUser, "preparer", {}, 0, JuxLib::Meta::Sys(9));
    b.Grant(kGrant, {kUser}, {kFirst, kSecond},
            {JuxLib::Meta::kRightRead, JuxId_AccessSelectTheme});
    // The || stops at the first failure, so no sign-in is tried for a user whose commit failed.
    if (!setup.Commit("committing the dispatchers", b) ||
        !setup.Step("signing in", JuxLib::CJuxRuntime::Login(Object(kUser)))) {
      return setup;
    }
    JuxLib::CJuxValueArray first;
    JuxLib::CJuxValueArray second;
    for (int n = 0; n < kEntries; ++n) {
      DropResult("listing an entry", first.Append(Entry(n, Contents()[n])));
      // The second dispatcher gets its own entry aggregate, but from the same content object as
      // the first one's entry n. That common content is what the preparation can link.
      if (n < kShared) DropResult("listing a shared entry", second.Append(Entry(n, Contents()[n])));
    }
    JuxLib::ModelBuilder values;
    values.Set(kFirst, JuxId_lookfiles, first);
    values.Set(kSecond, JuxId_lookfiles, second);
    setup.Commit("committing the entries", values);
    return setup;
  }();
  return kSetup;
}

// A new folder below the temp directory; nothing when none could be made,
// which ends the benchmark.
std::optional<std::filesystem::path> NewFolder(benchmark::State& state, const char* prefix) {
  // mkdtemp wants the six X at the very end and overwrites them in place with the name it chose.
  // That is why the path is turned into a writable string, which afterwards holds the real folder.
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("making a scratch folder: mkdtemp failed");
    return std::nullopt;
  }
  return pattern;
}

// Calls the method's entry point directly, with the root folder as its single argument. Each call
// opens a transaction of its own, so the two preparations of one iteration do not share one.
HRESULT Prepare(ObjectId dispatcher, const std::string& root) {
  CJuxObject target = Object(dispatcher);
  JuxLib::CJuxMethod method =
      JuxLib::MakeMethod({}, target, {}, {JuxLib::CJuxString::FromCStr(root.c_str())});
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  return OVTZIRKPrepareDispatcher(&target, &transaction, &method);
}

void BM_PrepareDispatcher(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    const std::optional<std::filesystem::path> root = NewFolder(state, "prepare-bench");
    // The clock is started again before the check for a missing root, so that the loop is never
    // left with the timer paused. The end of the iteration keeps the same order.
    state.ResumeTiming();
    if (!root) break;
    // The && skips the first dispatcher once the second has failed. The result is kept rather than
    // acted on at once, so that the scratch folder is removed before the loop is left.
    const bool prepared = BenchSetup::Passes(state, "preparing the second dispatcher",
                                             Prepare(kSecond, root->string())) &&
                          BenchSetup::Passes(state, "preparing the first dispatcher",
                                             Prepare(kFirst, root->string()));
    state.PauseTiming();
    std::filesystem::remove_all(*root);
    state.ResumeTiming();
    if (!prepared) break;
  }
  // Counts all 250 listed files, linked ones included, so that the rate can be set beside that of
  // BM_CopyFloor, which copies all 250.
  state.SetBytesProcessed(state.iterations() * (kEntries + kShared) *
                          static_cast<std::int64_t>(kEntrySize));
}
BENCHMARK(BM_PrepareDispatcher)->Unit(benchmark::kMillisecond);

void BM_CopyFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  std::vector<std::string> sources;
  const JuxLib::CJuxTransaction transaction;
  // The paths are looked up before the loop, so the floor times file work and no kernel calls.
  // They follow the order of Contents(), which makes sources[n] the file of entry n.
  for (const JuxLib::CJuxContent& content : Contents()) {
    sources.push_back(JuxLib::CJuxString::GetChars(
        JuxLib::CJuxString::FromValue(content.GetFile(transaction, JuxLib::CJuxValue(), 3))));
  }
  for (auto _ : state) {
    state.PauseTiming();
    const std::optional<std::filesystem::path> root = NewFolder(state, "copy-floor");
    state.ResumeTiming();
    if (!root) break;
    for (const char* folder : {"second", "first"}) {
      const std::filesystem::path target = *root / folder / "owner";
      std::filesystem::create_directories(target);
      // The first letter picks the count: "second" takes sources 0 to 49, "first" takes 0 to 199.
      // The shared 50 are therefore copied twice here.
      const int count = folder[0] == 's' ? kShared : kEntries;
      for (int n = 0; n < count; ++n) {
        // This overload throws when a copy fails, and an existing target counts as a failure. Each
        // iteration therefore needs its fresh root.
        std::filesystem::copy_file(sources[n], target / ("part" + std::to_string(n) + ".dat"));
      }
    }
    state.PauseTiming();
    std::filesystem::remove_all(*root);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * (kEntries + kShared) *
                          static_cast<std::int64_t>(kEntrySize));
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);

}  // namespace
