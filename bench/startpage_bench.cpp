// The start page of a dispatcher with 400 string objects and 40 resource
// entries, its string script cached after the first page.
//
// BM_StartPage: WriteStartPage of the page. BM_StartPageFloor: the same
// page's bytes appended to a StrBuffer in pieces as the writer appends them
// (the page cut before every "<" and after every line feed), then handed
// out as one text. The pieces are checked once to make the page again.
// Target: the page at most 3 times the floor.
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "resources/startpage/startpage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The strings take kStrings consecutive ids from kFirstString on, well above the four fixed ids,
// so raising kStrings does not run into them.
constexpr int kStrings = 400;
constexpr int kEntries = 40;
constexpr ObjectId kComponent = MakeId(520, 1);
constexpr ObjectId kEntryType = MakeId(520, 2);
constexpr ObjectId kDispatcher = MakeId(520, 3);
constexpr ObjectId kUser = MakeId(520, 4);
constexpr ObjectId kFirstString = MakeId(520, 1000);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// Every fourth entry is a style sheet and the others are scripts: n = 0, 4 and so on to 36 give 10
// .css files, leaving 30 .js files. The entries carry only a name and an owner, with no content
// record.
JuxLib::CJuxValueArray ResourceEntries() {
  JuxLib::CJuxValueArray entries;
  for (int n = 0; n < kEntries; ++n) {
    auto entry = JuxLib::CJuxAggregate::Create(Object(kEntryType));
    const std::string name = "lib/part" + std::to_string(n) + (n % 4 == 0 ? ".css" : ".js");
    DropResult("naming an entry",
               entry.SetAttributeValue(Object(JuxId_filename),
                                       JuxLib::CJuxString::FromCStr(name.c_str())));
    DropResult("giving an entry its object",
               entry.SetAttributeValue(Object(JuxId_fileobject), Object(kDispatcher)));
    DropResult("appending an entry", entries.Append(entry));
  }
  return entries;
}

// The models, the dispatcher and a user who speaks English; once.
const BenchSetup& Prepared() {
  // Runs once for both benchmarks. Objects are committed first and their values second, because
  // the values point at the dispatcher and strings of the first commit. Signing in comes last.
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    JuxLib::ModelBuilder b;
    b.Component(kComponent, "PAGEBENCH", 1, 520);
    b.AggregateType(kEntryType, "FileEntry", {JuxId_filename, JuxId_fileobject});
    b.Object(kDispatcher, JuxId_Dispatcher, "dispatcher");
    b.User(kUser, "reader", {}, 0, JuxLib::Meta::Sys(9));
    for (int n = 0; n < kStrings; ++n) {
      const std::string text = "Label number " + std::to_string(n) + " of the client";
      // The texts are stored under the same language that the user above is given, so the
      // signed-in reader has a text for each label.
      b.String(kFirstString + n, "", {{JuxLib::Meta::Sys(9), text}});
    }
    if (!setup.Commit("committing the dispatcher and its strings", b)) return setup;
    JuxLib::ModelBuilder values;
    std::vector<ObjectId> strings;
    for (int n = 0; n < kStrings; ++n) {
      // The floor looks for "LABEL0" at the head of the page's string table, which comes from the
      // key StrLabel0. Changing this prefix, or which string comes first in the list, means
      // changing that check too.
      const std::string key = "StrLabel" + std::to_string(n);
      values.Set(kFirstString + n, JuxId_langcode, JuxLib::CJuxString::FromCStr(key.c_str()));
      strings.push_back(kFirstString + n);
    }
    values.Set(kDispatcher, JuxId_dispatcherstrings, JuxLib::ModelBuilder::ObjectList(strings));
    values.Set(kDispatcher, JuxId_lookscripts, ResourceEntries());
    // The && signs in only after a successful commit. Its value is not needed, since the setup is
    // returned either way and the benchmarks ask Ready.
    setup.Commit("committing the dispatcher's entries", values) &&
        setup.Step("signing in", JuxLib::CJuxRuntime::Login(Object(kUser)));
    return setup;
  }();
  return kSetup;
}

// Keeps the address of the caller's page, so the page must outlive the returned arguments.
StartPageArguments Arguments(WytGuiBase::AnsiStr& page) {
  StartPageArguments arguments;
  arguments.out = &page;
  arguments.dispatcher = Object(kDispatcher);
  arguments.script_base = WytGuiBase::AnsiStr("../tmp/dx/");
  arguments.style_base = WytGuiBase::AnsiStr("../tmp/tb/");
  return arguments;
}

// The page once; nothing when it failed, which ends the benchmark.
std::optional<std::string> WritePage(benchmark::State& state) {
  WytGuiBase::AnsiStr page;
  if (!BenchSetup::Passes(state, "writing the start page", WriteStartPage(Arguments(page), {}))) {
    return std::nullopt;
  }
  return std::string(page.View());
}

// The page cut as the writer appends it, about.
std::vector<std::string> Pieces(std::string_view page) {
  // Scans from 1, so a "<" at the very start makes no empty piece. "a<b\nc" is cut at 1 before the
  // "<", at 4 after the line feed and at 5 at the end, giving "a", "<b\n" and "c". A line feed
  // followed by "<" makes one cut, not two. The end test stands first so that page[i] is not read
  // past the text. An empty page gives no pieces.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= page.size(); ++i) {
    if (i == page.size() || page[i] == '<' || page[i - 1] == '\n') {
      pieces.emplace_back(page.substr(start, i - start));
      start = i;
    }
  }
  return pieces;
}

void BM_StartPage(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  // This untimed page leaves the string script cached, so the loop measures later pages only. Its
  // size also serves for the byte rate, which takes each page to be as long as this one.
  const std::optional<std::string> first = WritePage(state);
  if (!first) return;
  WytGuiBase::AnsiStr page;
  // The arguments are built once and point at the page above, so each iteration writes into the
  // same string object.
  const StartPageArguments arguments = Arguments(page);
  for (auto _ : state) {
    DropResult("writing the start page", WriteStartPage(arguments, {}));
    benchmark::DoNotOptimize(page.GetLength());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(first->size()));
}
BENCHMARK(BM_StartPage)->Unit(benchmark::kMicrosecond);

void BM_StartPageFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const std::optional<std::string> written = WritePage(state);
  if (!written) return;
  const std::string& expected = *written;
  const std::vector<std::string> pieces = Pieces(expected);
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  // Joining the pieces shows that no byte was lost or doubled. The search shows that the page
  // really holds the string table; without it the floor could be taken from a page that lacks the
  // labels.
  if (joined != expected || expected.find("var OVTSTR = {\"LABEL0\"") == std::string::npos) {
    return state.SkipWithError("cutting the page: the pieces do not make the page again");
  }
  WytGuiBase::AnsiStr page;
  for (auto _ : state) {
    // A new buffer for each iteration, so that its growth from empty is part of the measured cost.
    StrBuffer buffer;
    for (const std::string& piece : pieces) buffer.Append(piece);
    DropResult("handing the page out", buffer.GetString(&page));
    benchmark::DoNotOptimize(page.GetLength());
  }
  // The same page size as in BM_StartPage, so the two byte rates compare directly. The counter
  // below tells how many appends one iteration makes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(expected.size()));
  state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_StartPageFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
