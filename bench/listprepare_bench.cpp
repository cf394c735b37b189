// A list's preparation before it is written: 10,000 rows of 5 columns,
// sorted by a text column, filtered by a text on another, paged.
//
// BM_PrepareList: ValueListContext's PrepareColumns and PrepareData over the
// objects, the cells loaded from them on every run (the sort and filter
// columns for every row, the others for the page). BM_SortFilterFloor: the
// same filter (WytGuiBase::MatchStr) and std::stable_sort in the same natural
// text order over keys read beforehand, and the same page taken. Target:
// the preparation at most 3 times the floor. BM_PrepareListOverFloor runs
// both in turns and gives their ratio.
#include "alternating.h"
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"
#include "wytgui/textmatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using JuxLib::Meta::Sys;

constexpr std::uint32_t kRows = 10000;
constexpr std::int64_t kFirstRow = 2000;
constexpr std::int64_t kPageRows = 20;
// The filter of the second column: a code holding a 7 (about 4 in 10).
constexpr const char* kFilter = "7";
constexpr const char* kFilterPattern = "*7*";

constexpr ObjectId kComponent = MakeId(522, 1);
constexpr ObjectId kTitle = MakeId(522, 2);
constexpr ObjectId kCode = MakeId(522, 3);
constexpr ObjectId kPages = MakeId(522, 4);
constexpr ObjectId kSize = MakeId(522, 5);
constexpr ObjectId kOwner = MakeId(522, 6);
constexpr ObjectId kReport = MakeId(522, 7);
constexpr ObjectId kUser = MakeId(522, 8);
constexpr ObjectId kGrant = MakeId(522, 9);
constexpr ObjectId kFirstReport = MakeId(522, 100);
constexpr ObjectId kColumns[] = {kTitle, kCode, kPages, kSize, kOwner};

struct Fixture {
  BenchSetup steps;
  CJuxValue rows;
  std::vector<std::string> titles;
  std::vector<std::string> codes;
};

// Titles that share prefixes and digit runs, codes of which about a third
// hold a 7; once.
const Fixture& GetFixture() {
  static const Fixture fixture = [] {
    Fixture f;
    if (!f.steps.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return f;
    }
    JuxLib::ModelBuilder b;
    b.Component(kComponent, "LISTBENCH", 1, 522);
    b.Attribute(kTitle, "title", JuxLib::Meta::kStringAttribute, Sys(11));
    b.Attribute(kCode, "code", JuxLib::Meta::kStringAttribute, Sys(11));
    b.Attribute(kPages, "pages", JuxLib::Meta::kIntegerAttribute, Sys(14));
    b.Attribute(kSize, "size", JuxLib::Meta::kIntegerAttribute, Sys(14));
    b.Attribute(kOwner, "owner", JuxLib::Meta::kObjectAttribute, Sys(38));
    b.Class(kReport, "Report", {JuxLib::Meta::kComponentObject},
            {kTitle, kCode, kPages, kSize, kOwner});
    b.User(kUser, "reader", {}, 0, Sys(9));
    b.Grant(kGrant, {kUser}, {kReport}, {JuxLib::Meta::kRightRead});
    std::vector<ObjectId> ids;
    std::uint32_t seed = 4711;
    for (std::uint32_t i = 0; i < kRows; ++i) {
      seed = seed * 1103515245u + 12345u;
      const ObjectId id = kFirstReport + i;
      const std::string title = "report " + std::to_string((seed >> 8) % 3000) + "-" +
                                std::string(1, static_cast<char>('a' + (seed >> 20) % 26));
      const std::string code = "C" + std::to_string((seed >> 4) % 100000);
      b.Object(id, kReport);
      b.Set(id, kTitle, JuxLib::CJuxString::FromCStr(title.c_str()));
      b.Set(id, kCode, JuxLib::CJuxString::FromCStr(code.c_str()));
      b.Set(id, kPages, JuxLib::CJuxInteger::FromInt64((seed >> 12) % 400));
      b.Set(id, kSize, JuxLib::CJuxInteger::FromInt64(seed % 100000));
      b.Set(id, kOwner, JuxLib::Store::Get().MakeObject(kUser));
      ids.push_back(id);
      f.titles.push_back(title);
      f.codes.push_back(code);
    }
    f.steps.Commit("committing the reports", b) &&
        f.steps.Step("signing in",
                     JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kUser)));
    f.rows = JuxLib::ModelBuilder::ObjectList(ids);
    return f;
  }();
  return fixture;
}

// The list item: a column per attribute, the first sorted upwards (a list
// without a head sorts by its columns' own directions); the settings let it
// sort and page, the dispatcher's option 7 too.
struct ListSetup {
  ListSetup() {
    context.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    context.variables = JuxLib::CJuxRuntime::CreateDictionary();
    const CJuxValue paging = JuxLib::CJuxEnum::FromInt64(7);
    context.dispatcher_options = JuxLib::CJuxValueArray::FromValues(&paging, 1);
    item.identifier_path = WytGuiBase::AnsiStr("reports");
    item.settings.base0 = true;
    for (const ObjectId attribute : kColumns) {
      auto* column = new ColumnItem(0);
      DropResult("a column's path", column->attribute_path.Append(
                                        JuxLib::Store::Get().MakeObject(attribute), true, 0));
      column->name = JuxLib::CJuxString::ToAnsiStr(
          JuxLib::Store::Get().MakeObject(attribute).GetSimpleReference());
      column->column_reference = column->name;
      item.children.Append(column);
    }
    static_cast<ColumnItem*>(item.children.GetHead()->element)->sort_direction = 1;
  }

  ViewProcessContext context;
  Item item{0, 0};
};

// The list settings of a list shown from `kFirstRow`, `kPageRows` a page.
CJuxValue PageSettings() {
  JuxLib::CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("the first row",
             settings.SetEntry("firstrow", JuxLib::CJuxValueArray::FromValue(
                                               JuxLib::CJuxInteger::FromInt64(kFirstRow))));
  DropResult("the page size",
             settings.SetEntry("itemsperpage", JuxLib::CJuxValueArray::FromValue(
                                                   JuxLib::CJuxInteger::FromInt64(kPageRows))));
  return settings;
}

// One preparation of the list: its rows shown, or nothing and an error.
std::optional<std::uint32_t> PrepareOnce(const Fixture& f, ListSetup& setup, std::string& error) {
  ValueListContext list(setup.context, setup.item, 0, f.rows, &setup.item.settings);
  list.show_list_header = false;
  if (FAILED(list.PrepareColumns(setup.context)) || !list.paging || list.sort_count != 1) {
    error = "the columns were not prepared for a sorted, paged list";
    return std::nullopt;
  }
  list.filter_texts[1] = WytGuiBase::AnsiStr(kFilter);
  list.has_filter_texts = true;
  list.list_settings = PageSettings();
  if (FAILED(list.PrepareData(setup.context))) {
    error = "the rows were not prepared";
    return std::nullopt;
  }
  benchmark::DoNotOptimize(list.SourceRowAt(static_cast<std::uint32_t>(kFirstRow)));
  return list.row_count;
}

// The floor's filter, sort and page over the keys read beforehand: the rows
// the filter kept.
std::size_t FloorOnce(const Fixture& f) {
  std::vector<std::uint32_t> rows;
  rows.reserve(kRows);
  for (std::uint32_t row = 0; row < kRows; ++row) {
    if (WytGuiBase::MatchStr(f.codes[row], kFilterPattern, false, true, '?', '*')) {
      rows.push_back(row);
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
    return WytGuiBase::CompareNatural(f.titles[a], f.titles[b], true, false, false) < 0;
  });
  const auto first = std::min<std::size_t>(kFirstRow, rows.size());
  const std::vector<std::uint32_t> page(
      rows.begin() + static_cast<std::ptrdiff_t>(first),
      rows.begin() + static_cast<std::ptrdiff_t>(std::min(first + kPageRows, rows.size())));
  benchmark::DoNotOptimize(page.data());
  return rows.size();
}

void BM_PrepareList(benchmark::State& state) {
  const Fixture& f = GetFixture();
  if (!f.steps.Ready(state)) return;
  ListSetup setup;
  std::uint32_t shown = 0;
  std::string error;
  for (auto _ : state) {
    const std::optional<std::uint32_t> rows = PrepareOnce(f, setup, error);
    if (!rows) {
      state.SkipWithError(error.c_str());
      return;
    }
    shown = *rows;
  }
  state.counters["kept"] = shown;
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PrepareList)->Unit(benchmark::kMillisecond);

void BM_SortFilterFloor(benchmark::State& state) {
  const Fixture& f = GetFixture();
  if (!f.steps.Ready(state)) return;
  std::size_t kept = 0;
  for (auto _ : state) kept = FloorOnce(f);
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortFilterFloor)->Unit(benchmark::kMillisecond);

// Both in turns: the counter "ratio" is the preparation's time over the
// floor's.
void BM_PrepareListOverFloor(benchmark::State& state) {
  const Fixture& f = GetFixture();
  if (!f.steps.Ready(state)) return;
  ListSetup setup;
  std::string error;
  bool prepared = true;
  BenchAlternating::RunInTurns(
      state, [&] { prepared = PrepareOnce(f, setup, error).has_value() && prepared; },
      [&] { benchmark::DoNotOptimize(FloorOnce(f)); });
  if (!prepared) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_PrepareListOverFloor)->Unit(benchmark::kMillisecond);

}  // namespace
