// The condition texts of search fields read back, beside SQLite preparing
// the same conditions: 10,000 generated conditions (integer ranges, date
// ranges, LIKE patterns, currency pairs, object lists), read with the
// condition lexer and the grammar of their field's kind, and compiled by
// sqlite3_prepare_v2 as «SELECT 1 FROM t WHERE» the condition written as SQL.
// Each row's "per_condition" counter is the time of one condition; rows
// /0 to /4 take one form each, /5 all of them. The Long rows read texts of
// 4 KiB to 1 MiB (tokens, some 100,000 ANDs at 1 MiB; then an unterminated
// string): their time grows with the text's length (the complexity row says
// how).
//
//   taskset -c 2 bin/bench_querycondition --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true   (one command line)
#include "benchsetup.h"
#include "juxlib/uictx.h"
#include "query/querycondition.h"
#include "query/querycurrencycondition.h"
#include "query/querylexer.h"
#include "query/queryobjectcondition.h"
#include "query/querytextcondition.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

enum Form : int { kIntegers, kDateRanges, kPatterns, kCurrencies, kObjects, kForms };

struct Condition {
  Form form;
  WytGuiBase::AnsiStr text;  // over "$"
  std::string sql;           // the same over the columns of t
};

constexpr int kConditions = 10000;

// Model objects an object list names.
constexpr std::array<const char*, 6> kObjectAddresses = {"JUX.1.1.1.402", "JUX.1.1.1.405",
                                                         "JUX.1.1.1.430", "JUX.1.1.1.44",
                                                         "JUX.1.1.1.403", "JUX.1.1.1.6137"};

std::string Date(std::mt19937& random) {
  char text[32];
  std::snprintf(text, sizeof text, "20%02u-%02u-%02u", static_cast<unsigned>(random() % 30),
                static_cast<unsigned>(1 + random() % 12), static_cast<unsigned>(1 + random() % 28));
  return text;
}

Condition Make(Form form, std::mt19937& random) {
  const std::string a = std::to_string(random() % 1000);
  const std::string b = std::to_string(1000 + random() % 1000);
  switch (form) {
    case kIntegers:
      return {form, WytGuiBase::AnsiStr("$ >= " + a + " AND $ <= " + b),
              "x >= " + a + " AND x <= " + b};
    case kDateRanges: {
      const std::string from = Date(random) + " 00:00:00";
      const std::string to = Date(random) + " 23:59:59";
      return {form, WytGuiBase::AnsiStr("$ >= " + from + " AND $ <= " + to),
              "x >= '" + from + "' AND x <= '" + to + "'"};
    }
    case kPatterns:
      return {form, WytGuiBase::AnsiStr("$ LIKE 'report " + a + "*'"),
              "x LIKE 'report " + a + "%'"};
    case kCurrencies: {
      const std::string symbol = std::to_string(random() % 8);
      return {form,
              WytGuiBase::AnsiStr("$.JUXSYSTEM@1.1:currsymbol = " + symbol +
                                  " AND $.JUXSYSTEM@1.1:currvalue >= '" + a +
                                  ".50' AND $.JUXSYSTEM@1.1:currvalue <= '" + b + "'"),
              "currsymbol = " + symbol + " AND currvalue >= '" + a + ".50' AND currvalue <= '" + b +
                  "'"};
    }
    default: {
      std::string list;
      for (int k = 0; k < 3; ++k) {
        if (k > 0) list += ", ";
        list += std::string("'") + kObjectAddresses[random() % kObjectAddresses.size()] + "'";
      }
      return {form, WytGuiBase::AnsiStr("$ IN (" + list + ")"), "x IN (" + list + ")"};
    }
  }
}

// The meta-model, whose objects the object lists name; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    setup.Models("loading the meta-model", OVT_MODEL_DIR, {"meta.json"});
    return setup;
  }();
  return kSetup;
}

const std::vector<Condition>& Conditions(Form form) {
  static const std::array<std::vector<Condition>, kForms + 1> kByForm = [] {
    std::mt19937 random(20261230);
    std::array<std::vector<Condition>, kForms + 1> by_form;
    for (int i = 0; i < kConditions; ++i) {
      const Condition condition = Make(static_cast<Form>(i % kForms), random);
      by_form[condition.form].push_back(condition);
      by_form[kForms].push_back(condition);
    }
    return by_form;
  }();
  return kByForm[form];
}

HRESULT Read(const Condition& condition, UICtx& context) {
  switch (condition.form) {
    case kIntegers:
    case kDateRanges: {
      QueryCondition cond;
      cond.kind = condition.form == kIntegers ? QS_INTEGER : QS_DATETIME;
      return ParseNumberCondition(cond, condition.text);
    }
    case kPatterns: {
      QueryTextCondition cond;
      return ParseTextCondition(cond, condition.text);
    }
    case kCurrencies: {
      QueryCurrencyCondition cond;
      return ParseCurrencyCondition(cond, condition.text);
    }
    default: {
      QueryObjectCondition cond;
      return ParseObjectCondition(cond, context, condition.text);
    }
  }
}

void PerCondition(benchmark::State& state, std::size_t count) {
  state.counters["per_condition"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_Grammars(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const std::vector<Condition>& conditions = Conditions(static_cast<Form>(state.range(0)));
  UICtx context(0, nullptr, nullptr);
  for (auto _ : state) {
    for (const Condition& condition : conditions) {
      if (FAILED(Read(condition, context))) {
        state.SkipWithError(("a condition did not read: " + condition.sql).c_str());
        return;
      }
    }
  }
  PerCondition(state, conditions.size());
}
BENCHMARK(BM_Grammars)->DenseRange(0, kForms);

void BM_SQLitePrepare(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const std::vector<Condition>& conditions = Conditions(static_cast<Form>(state.range(0)));
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
      sqlite3_exec(db, "CREATE TABLE t(x, currsymbol, currvalue)", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    state.SkipWithError("opening SQLite's table failed");
    sqlite3_close(db);
    return;
  }
  std::vector<std::string> statements;
  for (const Condition& condition : conditions) {
    statements.push_back("SELECT 1 FROM t WHERE " + condition.sql);
  }
  for (auto _ : state) {
    for (const std::string& sql : statements) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
          SQLITE_OK) {
        state.SkipWithError(("SQLite refused " + sql).c_str());
        sqlite3_close(db);
        return;
      }
      sqlite3_finalize(statement);
    }
  }
  sqlite3_close(db);
  PerCondition(state, statements.size());
}
BENCHMARK(BM_SQLitePrepare)->DenseRange(0, kForms);

// Every token of a long text: "$ = 5 AND\n" over and over.
void BM_LongTokens(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "$ = 5 AND\n";
  const WytGuiBase::AnsiStr condition(std::string_view{text});
  for (auto _ : state) {
    QueryLexer lexer(condition);
    while (lexer.NextToken() != QS_EOF) {
    }
    benchmark::DoNotOptimize(lexer.GetTokenLine());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongTokens)->RangeMultiplier(4)->Range(4 << 10, 1 << 20)->Complexity();

// A string literal that never ends, read to the end of the text and refused.
void BM_LongUnterminatedString(benchmark::State& state) {
  const WytGuiBase::AnsiStr condition("$ = '" + std::string(state.range(0), 'x'));
  for (auto _ : state) {
    QueryCondition cond;
    cond.kind = QS_STRING;
    if (SUCCEEDED(ParseNumberCondition(cond, condition))) {
      state.SkipWithError("an unterminated string was read");
      return;
    }
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongUnterminatedString)->RangeMultiplier(4)->Range(4 << 10, 1 << 20)->Complexity();

}  // namespace
