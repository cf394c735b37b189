// The step language on typical condition and argument texts, beside two
// embeddable engines on the same texts, each in its own syntax where the
// step language has operators of its own ("like", "in"): a JavaScript
// engine that compiles each text as it evaluates it, as the step language
// does, and Lua, whose chunks are compiled once and only run in the loop,
// the stronger reference. Each text reads its names from the parameter
// dictionary, as a step does; the other engines read them as globals. The
// step language runs its compiled program again on one parser
// (StepLanguage), or as a step runs it: on a new parser over the frame's
// values at every call, which finds the program in the thread's cache
// (StepLanguageStep);
// StepLanguageParsed parses and evaluates at every call, as texts without a
// program are read, and StepLanguageCompile is the cost of compiling a text
// once, which the first call pays beside its run.
//
// Each benchmark runs 5 times unless the command line says otherwise, and
// the run ends with a table of medians: per text, the compiled step language
// on one parser and on a step's road beside Lua, the step's road beside the
// JavaScript engine, and the first call (compile and run) beside a parse at
// every call.
#include "benchrunner.h"
#include "benchsetup.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/jse/dictionaryentry.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"

#include <benchmark/benchmark.h>
#include <duktape.h>
#include <fmt/format.h>
#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Text {
  const char* name;
  const char* jse;
  const char* javascript;
  const char* lua;
};

constexpr Text kTexts[] = {
    {"condition", "count > 0 && kind == 'letter'", "count > 0 && kind == 'letter'",
     "return count > 0 and kind == 'letter'"},
    {"increment", "count + 1", "count + 1", "return count + 1"},
    {"arithmetic", "count * 2 + pages % 3 - 1", "count * 2 + pages % 3 - 1",
     "return count * 2 + pages % 3 - 1"},
    {"choice", "flag ? 'yes' : 'no'", "flag ? 'yes' : 'no'", "return flag and 'yes' or 'no'"},
    {"concatenation", "title + ' (' + kind + ')'", "title + ' (' + kind + ')'",
     "return title .. ' (' .. kind .. ')'"},
    {"like", "title like 'Dear%'", "/^Dear/.test(title)",
     "return string.find(title, '^Dear') ~= nil"},
    {"in", "kind in ['letter', 'memo']", "['letter', 'memo'].indexOf(kind) >= 0",
     "for _, v in ipairs({'letter', 'memo'}) do if v == kind then return true end end return "
     "false"},
    {"arguments", "[title, count, flag]", "[title, count, flag]", "return {title, count, flag}"},
    {"assignment", "total = count + pages", "total = count + pages",
     "total = count + pages return total"},
};

constexpr const char* kGlobals =
    "var count = 5, pages = 12, kind = 'letter', flag = true, title = 'Dear Anna', total = 0;";
constexpr const char* kLuaGlobals =
    "count, pages, kind, flag, title, total = 5, 12, 'letter', true, 'Dear Anna', 0";

// The parameter dictionary; a failed entry ends the benchmark by its name.
JuxLib::CJuxValue Parameters(benchmark::State& state) {
  JuxLib::CJuxValue dictionary = JuxLib::CJuxDictionary::Create();
  BenchSetup setup;
  auto put = [&](const char* name, const JuxLib::CJuxValue& value) {
    setup.Step(std::string("setting the parameter ") + name,
               SetDictionaryEntry(dictionary, name, value));
  };
  put("count", JuxLib::CJuxInteger::FromInt64(5));
  put("pages", JuxLib::CJuxInteger::FromInt64(12));
  put("kind", JuxLib::CJuxString::FromCStr("letter"));
  put("flag", JuxLib::CJuxBoolean::FromBool(1));
  put("title", JuxLib::CJuxString::FromCStr("Dear Anna"));
  put("total", JuxLib::CJuxInteger::FromInt64(0));
  setup.Ready(state);
  return dictionary;
}

void BM_StepLanguage(benchmark::State& state, const Text& text) {
  JseParser parser(JuxLib::CJuxTransaction(), Parameters(state), JuxLib::CJuxValue(),
                   JuxLib::CJuxValue());
  JuxLib::CJuxValue value;
  for (auto _ : state) {
    if (FAILED(parser.EvaluateText(text.jse, value))) state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(value);
  }
}

void BM_StepLanguageStep(benchmark::State& state, const Text& text) {
  const JuxLib::CJuxTransaction transaction;
  const JuxLib::CJuxValue parameters = Parameters(state);
  JuxLib::CJuxValue value;
  for (auto _ : state) {
    JseParser parser(JseParser::Lent{}, transaction, parameters, JseParser::NoValue(),
                     JseParser::NoValue());
    if (FAILED(parser.EvaluateText(text.jse, value))) state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(value);
  }
}

void BM_StepLanguageParsed(benchmark::State& state, const Text& text) {
  JseParser parser(JuxLib::CJuxTransaction(), Parameters(state), JuxLib::CJuxValue(),
                   JuxLib::CJuxValue());
  JuxLib::CJuxValue value;
  for (auto _ : state) {
    Variant last;
    if (!parser.BeginParse(text.jse) || !parser.ParseArgumentList(last.Get()) ||
        !parser.ExpectEnd() || FAILED(value.Init(*last, (last.Type() & VT_ARRAY) != 0))) {
      state.SkipWithError("evaluation failed");
    }
    benchmark::DoNotOptimize(value);
  }
}

void BM_StepLanguageCompile(benchmark::State& state, const Text& text) {
  for (auto _ : state) {
    auto program = JseProgram::Compile(text.jse, JseProgram::Form::kList, false);
    if (!program->Compiled()) state.SkipWithError("not compiled");
    benchmark::DoNotOptimize(program);
  }
}

void BM_JavaScript(benchmark::State& state, const Text& text) {
  std::unique_ptr<duk_context, void (*)(duk_context*)> context(duk_create_heap_default(),
                                                               duk_destroy_heap);
  if (duk_peval_string(context.get(), kGlobals) != 0) state.SkipWithError("globals failed");
  duk_pop(context.get());
  for (auto _ : state) {
    if (duk_peval_string(context.get(), text.javascript) != 0) {
      state.SkipWithError("evaluation failed");
    }
    duk_pop(context.get());
  }
}

void BM_Lua(benchmark::State& state, const Text& text) {
  std::unique_ptr<lua_State, void (*)(lua_State*)> owner(luaL_newstate(), lua_close);
  lua_State* lua = owner.get();
  luaL_openlibs(lua);
  if (luaL_dostring(lua, kLuaGlobals) != LUA_OK) state.SkipWithError("globals failed");
  if (luaL_loadstring(lua, text.lua) != LUA_OK) state.SkipWithError("compilation failed");
  for (auto _ : state) {
    lua_pushvalue(lua, -1);
    if (lua_pcall(lua, 0, 1, 0) != LUA_OK) state.SkipWithError("evaluation failed");
    lua_pop(lua, 1);
  }
}

// The console's report, and the medians of the whole run for the table.
class RatioReporter : public BenchRunner::CheckedReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    BenchRunner::CheckedReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Iteration) {
        // A run of one repetition has no aggregates: its time is the median.
        singles_[name] = run.GetAdjustedCPUTime();
      }
    }
  }

  void Finalize() override {
    benchmark::ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nMedians of CPU time (ns) and ratios; kept = one parser, step = a new parser at "
           "every call as a step makes it, first call = compile + run, parsed = a parse at every "
           "call\n";
    out << fmt::format("{:<14} {:>7} {:>7} {:>7} {:>7} {:>7} {:>11} {:>7} {:>10} {:>8}\n", "text",
                       "kept", "step", "Lua", "kept/Lua", "step/Lua", "JavaScript", "x JS",
                       "first call", "parsed");
    for (const Text& text : kTexts) {
      const double kept = Median("StepLanguage/", text);
      const double step = Median("StepLanguageStep/", text);
      const double lua = Median("Lua/", text);
      const double javascript = Median("JavaScript/", text);
      const double compile = Median("StepLanguageCompile/", text);
      out << fmt::format("{:<14} {:>7} {:>7} {:>7} {:>8} {:>8} {:>11} {:>7} {:>10} {:>8}\n",
                         text.name, Figure(kept), Figure(step), Figure(lua), Ratio(kept, lua),
                         Ratio(step, lua), Figure(javascript), Ratio(step, javascript),
                         Figure(compile + kept), Figure(Median("StepLanguageParsed/", text)));
    }
  }

 private:
  // NaN for a benchmark the run left out.
  double Median(const char* kind, const Text& text) const {
    const std::string name = kind + std::string(text.name);
    if (auto it = medians_.find(name); it != medians_.end()) return it->second;
    if (auto it = singles_.find(name); it != singles_.end()) return it->second;
    return std::numeric_limits<double>::quiet_NaN();
  }
  static std::string Figure(double value) {
    return std::isnan(value) ? "-" : fmt::format("{:.1f}", value);
  }
  static std::string Ratio(double value, double reference) {
    if (std::isnan(value) || std::isnan(reference)) return "-";
    const double ratio = value / reference;
    return ratio < 0.1 ? fmt::format("{:.3f}", ratio) : fmt::format("{:.2f}", ratio);
  }

  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

[[maybe_unused]] const bool kRegistered = [] {
  for (const Text& text : kTexts) {
    benchmark::RegisterBenchmark((std::string("StepLanguage/") + text.name).c_str(),
                                 BM_StepLanguage, text);
    benchmark::RegisterBenchmark((std::string("StepLanguageStep/") + text.name).c_str(),
                                 BM_StepLanguageStep, text);
    benchmark::RegisterBenchmark((std::string("StepLanguageParsed/") + text.name).c_str(),
                                 BM_StepLanguageParsed, text);
    benchmark::RegisterBenchmark((std::string("StepLanguageCompile/") + text.name).c_str(),
                                 BM_StepLanguageCompile, text);
    benchmark::RegisterBenchmark((std::string("JavaScript/") + text.name).c_str(), BM_JavaScript,
                                 text);
    benchmark::RegisterBenchmark((std::string("Lua/") + text.name).c_str(), BM_Lua, text);
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  // Medians of 5 repetitions by default; a later flag of the command line
  // wins.
  RatioReporter reporter;
  return BenchRunner::Run(argc, argv, reporter,
                          {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"});
}
