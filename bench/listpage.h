// The list page of the page-data benchmarks: 2001 elements and 10,403
// attributes, written on an element stack (directly or through
// IElementStackService) and serialised as JSON, and the same document
// written with RapidJSON's Writer from the same values.
#pragma once

#include "h/contract/rpcservices.h"
#include "h/droppedresult.h"
#include "h/elementstack.h"
#include "h/elementvalue.h"
#include "h/testing/bufferservice.h"
#include "h/testing/testschemas.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ListPage {

using TestSchemas::Bit;
using TestSchemas::Rows;

// --- A list schema: List > Row* > Cell* ---

enum Element : std::uint8_t { kList = 0, kRow = 1, kCell = 2 };
// The values index kAttributes and kShortAttributes, so all three keep one order. A new attribute
// goes before kAttributeCount, which then counts it, and needs a name in both arrays and a place
// in kAttributeRows.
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

// Indexed by Element, as are the short names and the rows of kAttributeRows, kChildRows and
// kMasks.
constexpr const char* kElements[] = {"List", "Row", "Cell"};
constexpr const char* kShortElements[] = {"L", "La", "Lb"};
constexpr const char* kAttributes[] = {
    "name",        "view",  "id",        "idx",      "key",           "args",
    "image",       "url",   "changedat", "transfer", "displayeffect", "fonteffect",
    "hasactivity", "value", "type",      "width",    "style"};
constexpr const char* kShortAttributes[] = {"n", "v", "i", "x", "k", "a", "m", "u", "c",
                                            "t", "d", "f", "h", "e", "y", "w", "s"};
// One row for each element with the attributes it takes: 3 for List, 10 for Row, 4 for Cell.
constexpr Rows<3, kAttributeCount> kAttributeRows{
    {kName, kView, kId},
    {kIdx, kKey, kArgs, kImage, kUrl, kChangedAt, kTransfer, kDisplayEffect, kFontEffect,
     kHasActivity},
    {kValue, kType, kWidth, kStyle}};
constexpr Rows<3, 3> kChildRows{{kRow}, {kCell}, {}};
// Marks the children that may occur more than once: Row under List and Cell under Row.
// WriteWithRapidJson writes the same two as arrays.
constexpr std::uint64_t kMasks[] = {Bit(kRow), Bit(kCell), 0};

// The tables are reached by pointer and must live as long as the schema, which they do at
// namespace scope. The 3 given to MakeCounts is the number of elements.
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

// With 4 cells in each of 400 rows the page has 1 + 400 + 1600 = 2001 elements and 3 + 400 * 10 +
// 1600 * 4 = 10,403 attributes; a change to either constant changes both totals.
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
      // Row 20, for example, gets a key ending in 100020, the image object3.svg (20 % 17 = 3) and
      // the time 1700000000020, which needs 64 bits. The quotes and the tab in args have to be
      // escaped in JSON.
      Row row{"JUX.1.1001.1." + std::to_string(100000 + i),
              "op=open&row=" + std::to_string(i) + "&title=\"Quarterly\treport\"",
              "images/object" + std::to_string(i % 17) + ".svg",
              "https://example.test/view/" + std::to_string(i),
              1700000000000 + i,
              {}};
      for (int c = 0; c < kCellsPerRow; ++c) {
        // The accented letter is two bytes of UTF-8. The second hex escape ends before the "p",
        // which is no hex digit, so the literal needs no split there.
        row.cells.push_back("Cell " + std::to_string(c) + " of r\xC3\xA9port " + std::to_string(i));
      }
      rows.push_back(std::move(row));
    }
  }
};

// Built on the first call, so a caller that wants only the writing timed calls it beforehand. The
// page is const and lasts for the process, which keeps the c_str() pointers handed to
// ElementValue::Text valid.
inline const Page& GetPage() {
  static const Page kPage;
  return kPage;
}

// --- Ours: on an element stack, or through a service that offers one ---

inline void Push(ElementStack& stack, std::uint8_t element) {
  // Push, Pop, Set and Generate exist once for ElementStack and once for the service, with the
  // same parameters, so that BuildAndSerialise compiles for either. A helper it newly uses is
  // needed in both sets.
  DropResult("pushing an element", stack.Push(&kListSchema, element, nullptr, true));
}
inline void Pop(ElementStack& stack) { DropResult("popping an element", stack.Pop(nullptr, true)); }
inline void Set(ElementStack& stack, std::uint8_t index, const ElementValue& value) {
  DropResult("setting an attribute", stack.SetAttribute(index, value));
}
inline HRESULT Generate(ElementStack& stack, IStrBufferService* buffer) {
  return stack.GenerateOutput(ElementStack::kOutputJson, buffer);
}
inline void Push(IElementStackService& stack, std::uint8_t element) {
  DropResult("pushing an element", stack.PushElement(&kListSchema, element, nullptr, true));
}
inline void Pop(IElementStackService& stack) {
  DropResult("popping an element", stack.PopElement(nullptr, true));
}
inline void Set(IElementStackService& stack, std::uint8_t index, const ElementValue& value) {
  DropResult("setting an attribute", stack.SetAttribute(index, value));
}
inline HRESULT Generate(IElementStackService& stack, IStrBufferService* buffer) {
  return stack.GenerateOutput(ElementStack::kOutputJson, buffer);
}

// Writes the page on `stack` and appends it as JSON to the emptied buffer.
template <class Stack>
void BuildAndSerialise(Stack& stack, TestBufferService& service) {
  // Attributes are set right after their element is pushed and before its children, in the order
  // WriteWithRapidJson writes them. A value changed here must change there too, or
  // MatchesRapidJson returns false.
  const Page& page = GetPage();
  Push(stack, kList);
  Set(stack, kName, ElementValue::Text("Documents"));
  Set(stack, kView, ElementValue::Text("details"));
  Set(stack, kId, ElementValue::Int32(7));
  int index = 0;
  for (const Page::Row& row : page.rows) {
    Push(stack, kRow);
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
      Push(stack, kCell);
      Set(stack, kValue, ElementValue::Text(cell.c_str()));
      Set(stack, kType, ElementValue::Int32(1));
      Set(stack, kWidth, ElementValue::Int32(120 + column));
      Set(stack, kStyle, ElementValue::Text("text-align:left"));
      Pop(stack);
      ++column;
    }
    Pop(stack);
    ++index;
  }
  Pop(stack);
  // Generate appends, so without this a second call would leave two documents in the buffer.
  service.buffer.Reset();
  Generate(stack, &service);
}

// --- RapidJSON ---

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

inline void Key(JsonWriter& writer, const char* key) { writer.Key(key); }

// The keys are spelled out by hand: "l$" and the long name in lower case. A name changed in the
// schema's tables has to be changed here as well.
inline void WriteWithRapidJson(JsonWriter& writer) {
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
    // Gives 1 for even rows and 0 for odd ones. RapidJSON's Bool would write true or false
    // instead, and the text would no longer equal a document with numbers for its booleans.
    writer.Int(index % 2 == 0);
    Key(writer, "l$displayeffect");
    writer.Int(index % 5);
    Key(writer, "l$fonteffect");
    writer.Int(3);
    Key(writer, "l$hasactivity");
    writer.Int(0);
    Key(writer, "l$cell");
    // A new array for each row, closed before the row's object; `column` restarts with it, so the
    // widths run from 120 to 123.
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

// The document written again and again by one RapidJSON writer.
struct RapidJsonPage {
  // Must stay declared before `writer`, which is built on it: members are initialised in the order
  // of declaration.
  rapidjson::StringBuffer text;
  JsonWriter writer{text};

  // Writes once, so GetSize has a value before any timed loop and the first timed Write finds a
  // buffer already grown.
  RapidJsonPage() { Write(); }
  void Write() {
    text.Clear();
    // A RapidJSON writer takes one root value; Reset lets it begin another. Clear alone empties
    // the text but leaves the writer at the end of its finished document.
    writer.Reset(text);
    WriteWithRapidJson(writer);
  }
  // Counts bytes of UTF-8, not characters.
  std::int64_t GetSize() const { return static_cast<std::int64_t>(text.GetSize()); }
};

// Whether `json` is the document RapidJSON writes.
inline bool MatchesRapidJson(std::string_view json) {
  const RapidJsonPage expected;
  // Compares byte for byte, so spacing and the order of keys count too. The expected text can be
  // read up to its terminator because RapidJSON escapes control characters and leaves no null byte
  // inside.
  return json == expected.text.GetString();
}

}  // namespace ListPage
