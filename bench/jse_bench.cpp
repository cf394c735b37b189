// The step language on typical condition and argument texts, beside an
// embeddable JavaScript engine evaluating the same texts (in its own syntax
// where the step language has operators of its own: "like", "in").
// Each text reads its names from the parameter dictionary, as a step does.
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/dictionaryentry.h"
#include "language/jseparser.h"

#include <benchmark/benchmark.h>
#include <duktape.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Text {
  const char* name;
  const char* jse;
  const char* javascript;
};

constexpr Text kTexts[] = {
    {"condition", "count > 0 && kind == 'letter'", "count > 0 && kind == 'letter'"},
    {"increment", "count + 1", "count + 1"},
    {"arithmetic", "count * 2 + pages % 3 - 1", "count * 2 + pages % 3 - 1"},
    {"choice", "flag ? 'yes' : 'no'", "flag ? 'yes' : 'no'"},
    {"concatenation", "title + ' (' + kind + ')'", "title + ' (' + kind + ')'"},
    {"like", "title like 'Dear%'", "/^Dear/.test(title)"},
    {"in", "kind in ['letter', 'memo']", "['letter', 'memo'].indexOf(kind) >= 0"},
    {"arguments", "[title, count, flag]", "[title, count, flag]"},
    {"assignment", "total = count + pages", "total = count + pages"},
};

constexpr const char* kGlobals =
    "var count = 5, pages = 12, kind = 'letter', flag = true, title = 'Dear Anna', total = 0;";

JuxLib::CJuxValue Parameters() {
  JuxLib::CJuxValue dictionary = JuxLib::CJuxDictionary::Create();
  auto put = [&](const char* name, const JuxLib::CJuxValue& value) {
    if (FAILED(SetDictionaryEntry(dictionary, name, value))) std::abort();
  };
  put("count", JuxLib::CJuxInteger::FromInt64(5));
  put("pages", JuxLib::CJuxInteger::FromInt64(12));
  put("kind", JuxLib::CJuxString::FromCStr("letter"));
  put("flag", JuxLib::CJuxBoolean::FromBool(1));
  put("title", JuxLib::CJuxString::FromCStr("Dear Anna"));
  put("total", JuxLib::CJuxInteger::FromInt64(0));
  return dictionary;
}

void BM_StepLanguage(benchmark::State& state, const Text& text) {
  JseParser parser(JuxLib::CJuxTransaction(), Parameters(), JuxLib::CJuxValue(),
                   JuxLib::CJuxValue());
  JuxLib::CJuxValue value;
  for (auto _ : state) {
    if (FAILED(parser.EvaluateText(text.jse, value))) state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(value);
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

[[maybe_unused]] const bool kRegistered = [] {
  for (const Text& text : kTexts) {
    benchmark::RegisterBenchmark((std::string("StepLanguage/") + text.name).c_str(),
                                 BM_StepLanguage, text);
    benchmark::RegisterBenchmark((std::string("JavaScript/") + text.name).c_str(), BM_JavaScript,
                                 text);
  }
  return true;
}();

}  // namespace
