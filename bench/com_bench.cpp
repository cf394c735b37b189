// BSTR <-> UTF-8 conversion and VarCmp, the hot paths of the step language.
#include "com/bstr.h"
#include "com/variant.h"
#include "com/varops.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Text of `length` bytes mixing ASCII with two- and three-byte characters.
std::string MixedText(std::size_t length) {
  std::string text;
  while (text.size() < length) text += "Grüße, 日本 ";
  text.resize(length);
  return text;
}

// Text of `length` ASCII bytes, as header names and values mostly are.
std::string AsciiText(std::size_t length) {
  std::string text;
  while (text.size() < length) text += "HTTP_X_FORWARDED_FOR, text/html; ";
  text.resize(length);
  return text;
}

// The text of the benchmark's arguments: its length, then whether ASCII.
std::string Text(const benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  return state.range(1) != 0 ? AsciiText(length) : MixedText(length);
}

void BM_BstrFromUtf8(benchmark::State& state) {
  const std::string text = Text(state);
  for (auto _ : state) {
    Bstr converted(text);
    benchmark::DoNotOptimize(converted.Get());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BstrFromUtf8)->ArgsProduct({{16, 256, 16 << 10}, {0, 1}});

void BM_Utf8FromBstr(benchmark::State& state) {
  const Bstr text(Text(state));
  for (auto _ : state) {
    std::string converted = text.Utf8();
    benchmark::DoNotOptimize(converted.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Utf8FromBstr)->ArgsProduct({{16, 256, 16 << 10}, {0, 1}});

void Compare(benchmark::State& state, const Variant& left, const Variant& right) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(VarCmp(left.Get(), right.Get(), LOCALE_SYSTEM_DEFAULT, 0));
  }
}

void BM_VarCmpTexts(benchmark::State& state) {
  Compare(state, Variant::Text("JUX.1.1001.1.32498"), Variant::Text("JUX.1.1001.1.32499"));
}
BENCHMARK(BM_VarCmpTexts);

void BM_VarCmpIntegers(benchmark::State& state) {
  Compare(state, Variant::I8(123456789), Variant::I4(42));
}
BENCHMARK(BM_VarCmpIntegers);

void BM_VarCmpIntegerAndDouble(benchmark::State& state) {
  Compare(state, Variant::I8(3), Variant::R8(2.5));
}
BENCHMARK(BM_VarCmpIntegerAndDouble);

void BM_VarCmpTextAndNumber(benchmark::State& state) {
  Compare(state, Variant::Text("17"), Variant::I8(17));
}
BENCHMARK(BM_VarCmpTextAndNumber);

}  // namespace
