// Page data to JSON: a list page of 2001 elements and 10,403 attributes
// built on an element stack and serialised, side by side with RapidJSON's
// Writer writing the same document from the same values. The counter
// "allocs/iter" counts heap allocations (malloc, calloc, realloc, and so
// operator new) per document: in steady state the node cache serves every
// element and its attribute slots, so it stays near zero.
#include "h/elementstack.h"
#include "h/testing/bufferservice.h"
#include "h/testing/testschemas.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Counts every heap allocation of the process.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
}

namespace {

using TestSchemas::Bit;
using TestSchemas::Rows;

// --- A list schema: List > Row* > Cell* ---

enum Element : std::uint8_t { kList = 0, kRow = 1, kCell = 2 };
enum Attribute : std::uint8_t {
  kName,
  kView,
  kId,
  kIdx,
  kKey,
  kArgs,
  kImage,
  kUrl,
  kChangedAt,
  kTransfer,
  kDisplayEffect,
  kFontEffect,
  kHasActivity,
  kValue,
  kType,
  kWidth,
  kStyle,
  kAttributeCount
};

constexpr const char* kElements[] = {"List", "Row", "Cell"};
constexpr const char* kShortElements[] = {"L", "La", "Lb"};
constexpr const char* kAttributes[] = {
    "name",        "view",  "id",        "idx",      "key",           "args",
    "image",       "url",   "changedat", "transfer", "displayeffect", "fonteffect",
    "hasactivity", "value", "type",      "width",    "style"};
constexpr const char* kShortAttributes[] = {"n", "v", "i", "x", "k", "a", "m", "u", "c",
                                            "t", "d", "f", "h", "e", "y", "w", "s"};
constexpr Rows<3, kAttributeCount> kAttributeRows{
    {kName, kView, kId},
    {kIdx, kKey, kArgs, kImage, kUrl, kChangedAt, kTransfer, kDisplayEffect, kFontEffect,
     kHasActivity},
    {kValue, kType, kWidth, kStyle}};
constexpr Rows<3, 3> kChildRows{{kRow}, {kCell}, {}};
constexpr std::uint64_t kMasks[] = {Bit(kRow), Bit(kCell), 0};

constexpr CmGen::SchemaInfo kListSchema{
    .long_element_names = kElements,
    .long_attribute_names = kAttributes,
    .short_element_names = kShortElements,
    .short_attribute_names = kShortAttributes,
    .prefix = "L",
    .counts = CmGen::SchemaInfo::MakeCounts(kAttributeCount, 3),
    .attribute_rows = kAttributeRows.cells.data(),
    .child_rows = kChildRows.cells.data(),
    .multiple_masks = kMasks,
};

constexpr int kRowCount = 400;
constexpr int kCellsPerRow = 4;

// The values of the page, made before timing.
struct Page {
  struct Row {
    std::string key, args, image, url;
    std::int64_t changed_at;
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;

  Page() {
    for (int i = 0; i < kRowCount; ++i) {
      Row row{"JUX.1.1001.1." + std::to_string(100000 + i),
              "op=open&row=" + std::to_string(i) + "&title=\"Quarterly\treport\"",
              "images/object" + std::to_string(i % 17) + ".svg",
              "https://example.test/view/" + std::to_string(i),
              1700000000000 + i,
              {}};
      for (int c = 0; c < kCellsPerRow; ++c) {
        row.cells.push_back("Cell " + std::to_string(c) + " of r\xC3\xA9port " + std::to_string(i));
      }
      rows.push_back(std::move(row));
    }
  }
};

const Page& GetPage() {
  static const Page kPage;
  return kPage;
}

// --- Ours ---

void Set(ElementStack& stack, std::uint8_t index, const ElementValue& value) {
  stack.SetAttribute(index, value);
}

void BuildAndSerialise(ElementStack& stack, TestBufferService& service) {
  const Page& page = GetPage();
  stack.Push(&kListSchema, kList, nullptr, true);
  Set(stack, kName, ElementValue::Text("Documents"));
  Set(stack, kView, ElementValue::Text("details"));
  Set(stack, kId, ElementValue::Int32(7));
  int index = 0;
  for (const Page::Row& row : page.rows) {
    stack.Push(&kListSchema, kRow, nullptr, true);
    Set(stack, kIdx, ElementValue::Int32(index));
    Set(stack, kKey, ElementValue::Text(row.key.c_str()));
    Set(stack, kArgs, ElementValue::Text(row.args.c_str()));
    Set(stack, kImage, ElementValue::Text(row.image.c_str()));
    Set(stack, kUrl, ElementValue::Text(row.url.c_str()));
    Set(stack, kChangedAt, ElementValue::Int64(row.changed_at));
    Set(stack, kTransfer, ElementValue::Boolean(index % 2 == 0));
    Set(stack, kDisplayEffect, ElementValue::Int32(index % 5));
    Set(stack, kFontEffect, ElementValue::Int32(3));
    Set(stack, kHasActivity, ElementValue::Boolean(false));
    int column = 0;
    for (const std::string& cell : row.cells) {
      stack.Push(&kListSchema, kCell, nullptr, true);
      Set(stack, kValue, ElementValue::Text(cell.c_str()));
      Set(stack, kType, ElementValue::Int32(1));
      Set(stack, kWidth, ElementValue::Int32(120 + column));
      Set(stack, kStyle, ElementValue::Text("text-align:left"));
      stack.Pop(nullptr, true);
      ++column;
    }
    stack.Pop(nullptr, true);
    ++index;
  }
  stack.Pop(nullptr, true);
  service.buffer.Reset();
  stack.GenerateOutput(ElementStack::kOutputJson, &service);
}

// --- RapidJSON ---

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void Key(JsonWriter& writer, const char* key) { writer.Key(key); }

void WriteWithRapidJson(JsonWriter& writer) {
  const Page& page = GetPage();
  writer.StartObject();
  Key(writer, "l$name");
  writer.String("Documents");
  Key(writer, "l$view");
  writer.String("details");
  Key(writer, "l$id");
  writer.Int(7);
  Key(writer, "l$row");
  writer.StartArray();
  int index = 0;
  for (const Page::Row& row : page.rows) {
    writer.StartObject();
    Key(writer, "l$idx");
    writer.Int(index);
    Key(writer, "l$key");
    writer.String(row.key.c_str(), static_cast<rapidjson::SizeType>(row.key.size()));
    Key(writer, "l$args");
    writer.String(row.args.c_str(), static_cast<rapidjson::SizeType>(row.args.size()));
    Key(writer, "l$image");
    writer.String(row.image.c_str(), static_cast<rapidjson::SizeType>(row.image.size()));
    Key(writer, "l$url");
    writer.String(row.url.c_str(), static_cast<rapidjson::SizeType>(row.url.size()));
    Key(writer, "l$changedat");
    writer.Int64(row.changed_at);
    Key(writer, "l$transfer");
    writer.Int(index % 2 == 0);
    Key(writer, "l$displayeffect");
    writer.Int(index % 5);
    Key(writer, "l$fonteffect");
    writer.Int(3);
    Key(writer, "l$hasactivity");
    writer.Int(0);
    Key(writer, "l$cell");
    writer.StartArray();
    int column = 0;
    for (const std::string& cell : row.cells) {
      writer.StartObject();
      Key(writer, "l$value");
      writer.String(cell.c_str(), static_cast<rapidjson::SizeType>(cell.size()));
      Key(writer, "l$type");
      writer.Int(1);
      Key(writer, "l$width");
      writer.Int(120 + column);
      Key(writer, "l$style");
      writer.String("text-align:left");
      writer.EndObject();
      ++column;
    }
    writer.EndArray();
    writer.EndObject();
    ++index;
  }
  writer.EndArray();
  writer.EndObject();
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_ElementStackJson(benchmark::State& state) {
  ElementStack stack;
  TestBufferService service;
  // One document first, so that nodes, slots and buffer have grown.
  BuildAndSerialise(stack, service);

  rapidjson::StringBuffer expected;
  JsonWriter writer(expected);
  WriteWithRapidJson(writer);
  if (service.buffer.View() != expected.GetString()) {
    state.SkipWithError("the two documents differ");
    return;
  }

  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    BuildAndSerialise(stack, service);
    benchmark::DoNotOptimize(service.buffer.View().data());
  }
  ReportAllocations(state, before);
  state.SetBytesProcessed(state.iterations() * service.buffer.GetLength());
}
BENCHMARK(BM_ElementStackJson);

void BM_RapidJsonWriter(benchmark::State& state) {
  rapidjson::StringBuffer text;
  JsonWriter writer(text);
  WriteWithRapidJson(writer);

  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    text.Clear();
    writer.Reset(text);
    WriteWithRapidJson(writer);
    benchmark::DoNotOptimize(text.GetString());
  }
  ReportAllocations(state, before);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.GetSize()));
}
BENCHMARK(BM_RapidJsonWriter);

}  // namespace
