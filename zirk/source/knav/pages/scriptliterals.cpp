/*
 * Converts attribute values into the text of script literals and back, in a form picked from the
 * bound attribute definition. Writing walks the items, or the rows and their fields, and joins the
 * scalar literals with commas. Reading goes the other way: SkipScriptLiteral finds where one
 * literal ends, ParseScriptScalar converts that slice, and the list parsers check the separators
 * and brackets in between. A failed scalar travels as a status inside its value until a list
 * parser returns it as an HRESULT; the caller's result is assigned last.
 */
#include "pages/scriptliterals.h"

#include "framework/valueoperations.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "wytgui/datetime.h"
#include "wytgui/escape.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The shape of one literal. kNone stands for a missing definition and is written and read as
// nothing, while kText is the fallback for classes that FormOf does not list.
enum class Form {
  kNone,
  kBoolean,
  kInteger,
  kEnum,
  kFloat,
  kDateTime,
  kClientCoded,
  kObject,
  kText
};

// FormatDate spells the same prefix in its own format strings, so a change here must be made there
// too, or written dates no longer read back.
constexpr std::string_view kDateCall = "new Date(";

// The first matching class in the table wins. A definition that matches none is treated as text,
// so a new attribute class is written as a JSON string until it gets a row here and a case in both
// scalar functions.
Form FormOf(const CJuxObject& definition) {
  if (JuxLib::IsNullValue(definition)) return Form::kNone;
  const std::pair<JuxLib::CJuxObjectCache* (*)(), Form> classes[] = {
      {JuxRef_BooleanAttribute, Form::kBoolean},
      {JuxRef_IntegerAttribute, Form::kInteger},
      {JuxRef_EnumAttribute, Form::kEnum},
      {JuxRef_FloatAttribute, Form::kFloat},
      {JuxRef_DateTimeAttribute, Form::kDateTime},
      {JuxRef_ClientCodedAttribute, Form::kClientCoded},
      {JuxRef_ObjectAttribute, Form::kObject},
  };
  for (const auto& [reference, form] : classes) {
    if (definition.HasClass(*reference()).ToBoolean()) return form;
  }
  return Form::kText;
}

// Wraps a failure code in a value, so that ParseScriptScalar can hand back a value or an error
// through one return type; IsErrorValue tells them apart.
CJuxValue StatusValueOf(HRESULT code) {
  CJuxValue value;
  JuxLib::SetStatusValue(value, code);
  return value;
}

// An error other than the blank value's.
bool IsErrorValue(const CJuxValue& value) {
  // A list is passed over before its result is asked for, and OLE_E_BLANK counts as an unset
  // value, not as a failure.
  if (value.IsArray()) return false;
  const HRESULT code = value.GetResult();
  return FAILED(code) && code != OLE_E_BLANK;
}

CJuxObject BoundDefinition(UICtx& context) {
  return CJuxObject::FromValue(context.attribute_definition.Scalar());
}

// Gives an empty object for a missing definition, which the callers test with HasValue before they
// choose between a flat list and rows.
CJuxObject TypeOf(UICtx& context, const CJuxObject& definition) {
  if (JuxLib::IsNullValue(definition)) return CJuxObject();
  return CJuxObject::FromValue(
      definition.GetAttribute(context.GetTransaction(), *JuxRef_attrtype()).Scalar());
}

bool IsAggregateType(const CJuxObject& type) {
  return type.HasClass(*JuxRef_AggregateType()).ToBoolean();
}

// The view owns no characters, so the value behind it must outlive it. Callers with a temporary
// copy the text or hand it on within the same expression.
std::string_view TextOf(const CJuxValue& value) {
  const char* chars = CJuxString::GetChars(value.Scalar());
  return chars != nullptr ? chars : "";
}

// Space and the range from tab to carriage return, compared directly, so that the locale has no
// say and no byte of a multibyte character counts as blank.
bool IsBlankChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void SkipBlanks(std::string_view text, std::size_t& cursor) {
  while (cursor < text.size() && IsBlankChar(text[cursor])) ++cursor;
}

// Whole-text numbers in the C locale, so that "." is the separator whatever
// the thread's locale says.
template <class Number>
bool ReadWhole(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading blank or plus sign and reports numbers out of range. The stop
  // check refuses leftovers: "1.5" read as an integer stops at the dot and fails.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

std::string FormatDate(UICtx& context, const CJuxValue& value, const CJuxObject& definition) {
  JuxLib::CJuxDateTime date_time = JuxLib::CJuxDateTime::FromValue(value);
  WytGuiBase::DateTime fields;
  date_time.Unpack(fields);
  const bool date_only =
      JuxLib::CJuxBoolean::FromValue(
          definition.GetAttribute(context.GetTransaction(), *JuxRef_dateonly()).Scalar())
          .ToBoolean();
  // The longest text takes 82 bytes: nine for the opening, six numbers of up to 11 characters,
  // five commas, the parenthesis and the terminator.
  char text[96];
  if (date_only) {
    // Script months count from 0, hence month - 1: 5 March 2024 is written as new Date(2024,2,5).
    std::snprintf(text, sizeof text, "new Date(%d,%d,%d)", fields.year, fields.month - 1,
                  fields.day);
  } else {
    std::snprintf(text, sizeof text, "new Date(%d,%d,%d,%d,%d,%d)", fields.year, fields.month - 1,
                  fields.day, fields.hour, fields.minute, fields.second);
  }
  return text;
}

// "new Date(y,m,d)" (date-only attributes) or "new Date(y,m,d,h,mi,s)",
// blanks allowed around the numbers.
CJuxValue ParseDate(UICtx& context, std::string_view text, const CJuxObject& definition) {
  const bool date_only =
      JuxLib::CJuxBoolean::FromValue(
          definition.GetAttribute(context.GetTransaction(), *JuxRef_dateonly()).Scalar())
          .ToBoolean();
  if (!text.starts_with(kDateCall) || !text.ends_with(')')) return StatusValueOf(OLE_E_CANTCONVERT);
  std::string_view arguments = text.substr(kDateCall.size());
  // There is a character to remove, because the prefix itself does not end in ")" and the text is
  // therefore longer than the prefix.
  arguments.remove_suffix(1);
  std::vector<std::int32_t> numbers;
  while (true) {
    const std::size_t comma = arguments.find(',');
    // Without a further comma the count is npos and substr takes the rest. An empty piece, as in
    // "new Date()" or after a trailing comma, fails in ReadWhole.
    std::string_view number = arguments.substr(0, comma);
    while (!number.empty() && IsBlankChar(number.front())) number.remove_prefix(1);
    while (!number.empty() && IsBlankChar(number.back())) number.remove_suffix(1);
    std::int32_t read = 0;
    if (!ReadWhole(number, read)) return StatusValueOf(OLE_E_CANTCONVERT);
    numbers.push_back(read);
    if (comma == std::string_view::npos) break;
    arguments.remove_prefix(comma + 1);
  }
  // Six numbers do for either kind, three only for a date-only attribute, which drops the time
  // even when one was posted.
  if (numbers.size() != 6 && !(numbers.size() == 3 && date_only)) {
    return StatusValueOf(OLE_E_CANTCONVERT);
  }
  numbers.resize(6, 0);
  WytGuiBase::DateTime fields{numbers[0], numbers[1] + 1, numbers[2], 0, 0, 0};
  if (!date_only) {
    fields.hour = numbers[3];
    fields.minute = numbers[4];
    fields.second = numbers[5];
  }
  // A script engine would roll 30 February over into March; here new Date(2024,1,30,0,0,0) is
  // refused.
  if (!WytGuiBase::IsValidDateTime(fields)) return StatusValueOf(OLE_E_CANTCONVERT);
  return JuxLib::CJuxDateTime::FromDateTime(fields);
}

// Starts on the opening quote and stops just past its match, or at the end of the text when there
// is none. An escaped quote is stepped over together with its backslash.
void SkipQuoted(std::string_view text, std::size_t& cursor) {
  const char quote = text[cursor++];
  while (cursor < text.size()) {
    const char c = text[cursor++];
    if (c == quote) return;
    // UTF-8 continuation bytes are never a quote or a backslash, so bytes
    // step over characters as whole ones.
    if (c == '\\' && cursor < text.size()) ++cursor;
  }
}

// A list "[a, b]" or an object "{a: b, c = d}" with its closing bracket.
void SkipGroup(std::string_view text, std::size_t& cursor, char close, bool members) {
  // Each round either returns or passes a comma, so the loop also ends on malformed text. In "[]"
  // the inner literal is empty and leaves the cursor on the closing bracket.
  ++cursor;
  while (cursor < text.size()) {
    SkipBlanks(text, cursor);
    SkipScriptLiteral(text, cursor);
    SkipBlanks(text, cursor);
    if (members && cursor < text.size() && (text[cursor] == ':' || text[cursor] == '=')) {
      ++cursor;
      SkipBlanks(text, cursor);
      SkipScriptLiteral(text, cursor);
      SkipBlanks(text, cursor);
    }
    if (cursor >= text.size()) return;
    if (text[cursor] == close) {
      ++cursor;
      return;
    }
    // Any other character ends the group early with the cursor on it and no error: skipping only
    // measures, and the list parsers judge.
    if (text[cursor] != ',') return;
    ++cursor;
  }
}

CJuxValueArray OneOf(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

HRESULT ParseFlatList(UICtx& context, std::string_view text, const CJuxObject& definition,
                      CJuxValue* result) {
  CJuxValueArray list;
  // Starts behind the "[" that ParseScriptValue has checked. Blanks between items are not skipped,
  // so "[1, 2]" stops at the blank after the comma and is refused below.
  std::size_t cursor = 1;
  while (cursor < text.size()) {
    const std::size_t start = cursor;
    SkipScriptLiteral(text, cursor);
    const CJuxValue item =
        ParseScriptScalar(context, text.substr(start, cursor - start), definition);
    if (IsErrorValue(item)) return item.GetResult();
    // An empty slice reads as blank too, so "[,5]" gives one item and "[]" gives none.
    if (JuxLib::HasValue(item) && FAILED(list.Append(item))) return E_OUTOFMEMORY;
    if (cursor >= text.size() || text[cursor] != ',') break;
    ++cursor;
  }
  // The length test comes first and guards the read of text[cursor]. It also demands that the
  // bracket is the last character, so "[1,2]x" fails.
  if (cursor + 1 != text.size() || text[cursor] != ']') return OLE_E_CANTCONVERT;
  *result = list;
  return S_OK;
}

HRESULT ParseRows(UICtx& context, std::string_view text, const CJuxObject& type,
                  const CJuxValue& current, CJuxValue* result) {
  const CJuxValueArray fields = ObjectGetObjectList_aggrattributes(type, context.GetTransaction());
  // The current rows are taken before anything is written, since current and *result may be the
  // same variable.
  CJuxValueArray current_rows;
  if (const HRESULT taken = current_rows.Assign(current, JuxLib::CJuxType::AGGREGATE);
      FAILED(taken)) {
    return taken;
  }
  const CJuxAggregate first =
      current_rows.GetCount() > 0 ? CJuxAggregate::FromValue(current_rows[0]) : CJuxAggregate();
  CJuxValueArray rows;
  std::size_t cursor = 1;
  while (cursor < text.size() && text[cursor] == '[') {
    ++cursor;
    CJuxAggregate row;
    // Cells that a row does not post keep the values of the first current row: over [1,"kept"] a
    // posted [7] becomes [7,"kept"]. The copy is made inside the loop, so that a later row's cells
    // cannot show in an earlier one.
    if (JuxLib::HasValue(first)) {
      row = first.Copy();
    } else {
      context.GetContextNumber();
      row = JuxLib::CJuxRuntime::CreateAggregate(type);
    }
    // The position of a cell picks its field, so a blank cell is stored and not dropped as in a
    // flat list. Cells beyond the last field are stepped over unread.
    for (std::uint32_t cell = 0; cursor < text.size(); ++cell) {
      const std::size_t start = cursor;
      SkipScriptLiteral(text, cursor);
      if (cell < fields.GetCount()) {
        const auto field = CJuxObject::FromValue(fields[cell]);
        const CJuxValue value =
            ParseScriptScalar(context, text.substr(start, cursor - start), field);
        if (IsErrorValue(value)) return value.GetResult();
        if (HRESULT hr = row.SetAttribute(field, OneOf(value)); FAILED(hr)) return hr;
      }
      if (cursor >= text.size() || text[cursor] != ',') break;
      ++cursor;
    }
    if (FAILED(rows.Append(row))) return E_OUTOFMEMORY;
    if (cursor >= text.size() || text[cursor] != ']') return OLE_E_CANTCONVERT;
    ++cursor;
    if (cursor >= text.size() || text[cursor] != ',') break;
    ++cursor;
  }
  // "[]" skips the loop and arrives here at once, which gives a list without rows.
  if (cursor + 1 != text.size() || text[cursor] != ']') return OLE_E_CANTCONVERT;
  *result = rows;
  return S_OK;
}

}  // namespace

// The cursor stays in place on a blank or a separator, so a slice can be empty; callers must step
// over the separator themselves or they would not advance.
void SkipScriptLiteral(std::string_view text, std::size_t& cursor) {
  if (cursor >= text.size()) return;
  const char c = text[cursor];
  if (c == '"' || c == '\'') return SkipQuoted(text, cursor);
  if (c == '[') return SkipGroup(text, cursor, ']', false);
  if (c == '{') return SkipGroup(text, cursor, '}', true);
  // A date is one literal up to its closing parenthesis: the writer makes it.
  if (text.substr(cursor).starts_with(kDateCall)) {
    const std::size_t close = text.find(')', cursor);
    cursor = close == std::string_view::npos ? text.size() : close + 1;
    return;
  }
  // strchr also matches the terminator of its string, so a zero byte ends a bare token as well.
  while (cursor < text.size() && !IsBlankChar(text[cursor]) &&
         std::strchr("\"',:;=[]{}", text[cursor]) == nullptr) {
    ++cursor;
  }
}

std::string FormatScriptScalar(UICtx& context, const CJuxValue& value,
                               const CJuxObject& definition) {
  if (JuxLib::IsNullValue(value)) return {};
  switch (FormOf(definition)) {
    case Form::kNone:
      return {};
    case Form::kBoolean:
      return JuxLib::CJuxBoolean::FromValue(value).ToBoolean() ? "true" : "false";
    case Form::kInteger:
    case Form::kEnum: {
      JuxLib::CJuxInteger number;
      if (FAILED(number.Assign(value))) return {};
      return std::to_string(number.ToInteger());
    }
    case Form::kFloat: {
      JuxLib::CJuxFloat number;
      // Infinity and not-a-number have no literal here and come out empty.
      if (FAILED(number.Assign(value)) || !std::isfinite(number.ToDouble())) return {};
      char text[64];
      // to_chars picks the shortest digits that read back to the same double, so 0.1 stays 0.1. It
      // writes no terminator, hence the string built from two pointers.
      const auto [end, error] = std::to_chars(text, text + sizeof text, number.ToDouble());
      return error == std::errc() ? std::string(text, end) : std::string();
    }
    case Form::kDateTime:
      return FormatDate(context, value, definition);
    case Form::kClientCoded: {
      context.GetContextNumber();
      CJuxValue text;
      if (FAILED(ObjectCallAction_EncodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                   context.GetTransaction(), value, text,
                                                   CJuxValue(), CJuxValueArray()))) {
        return {};
      }
      return std::string(TextOf(CJuxString::FromValue(text)));
    }
    case Form::kObject: {
      const auto object = CJuxObject::FromValue(value);
      if (!JuxLib::HasValue(object)) return {};
      return WytGuiBase::SimpleQuote(TextOf(object.GetAddress()));
    }
    case Form::kText:
      break;
  }
  CJuxString text = CJuxString::FromValue(value);
  std::string literal;
  if (!WytGuiBase::QuoteEscapeJSON(TextOf(text), literal)) return {};
  return literal;
}

CJuxValue ParseScriptScalar(UICtx& context, std::string_view text, const CJuxObject& definition) {
  // Only the bare word is blank; in quotes, a text attribute reads it as a string of four letters.
  if (text.empty() || text == "null") return CJuxValue();
  switch (FormOf(definition)) {
    case Form::kNone:
      return CJuxValue();
    case Form::kBoolean:
      // Any other word is false and never an error, "TRUE" included.
      return JuxLib::CJuxBoolean::FromBool(text == "true");
    case Form::kInteger:
    case Form::kEnum: {
      std::int64_t number = 0;
      if (!ReadWhole(text, number)) return StatusValueOf(OLE_E_CANTCONVERT);
      if (FormOf(definition) == Form::kEnum) return JuxLib::CJuxEnum::FromInt64(number);
      return JuxLib::CJuxInteger::FromInt64(number);
    }
    case Form::kFloat: {
      double number = 0;
      // from_chars accepts "inf" and "nan", which the finite check turns away.
      if (!ReadWhole(text, number) || !std::isfinite(number))
        return StatusValueOf(OLE_E_CANTCONVERT);
      CJuxValue value;
      SetFloatValue(value, number);
      return value;
    }
    case Form::kDateTime:
      return ParseDate(context, text, definition);
    case Form::kClientCoded: {
      context.GetContextNumber();
      // The view can be a slice of the posted list without a terminator of its own, while FromCStr
      // needs one.
      const std::string copy(text);
      CJuxValue value;
      CJuxValue written;
      const HRESULT hr = ObjectCallAction_DecodeClientText(
          JuxLib::CJuxRuntime::GetCurrentUser(), context.GetTransaction(),
          CJuxString::FromCStr(copy.c_str()), value, CJuxValue(), written);
      return FAILED(hr) ? StatusValueOf(hr) : value;
    }
    case Form::kObject: {
      context.GetContextNumber();
      const std::string address = WytGuiBase::SimpleUnQuote(text);
      return JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
    }
    case Form::kText:
      break;
  }
  std::string unquoted;
  if (!WytGuiBase::UnQuoteEscapeJSON(text, unquoted)) return StatusValueOf(OLE_E_CANTCONVERT);
  // An empty string and an unset value are the same here, so a posted "" becomes blank.
  return unquoted.empty() ? CJuxValue() : CJuxString::FromCStr(unquoted.c_str());
}

std::string FormatScriptValue(UICtx& context, const CJuxValue& value) {
  if (JuxLib::IsNullValue(value)) return {};
  const CJuxObject definition = BoundDefinition(context);
  const CJuxObject type = TypeOf(context, definition);
  if (!JuxLib::HasValue(type)) return {};
  std::string text;
  if (!IsAggregateType(type)) {
    CJuxValueArray items;
    DropResult("taking the list into items", items.Assign(value));
    text.reserve(64 * std::size_t{items.GetCount()} + 2);
    text += '[';
    for (std::uint32_t i = 0; i < items.GetCount(); ++i) {
      if (i > 0) text += ',';
      // An item without a literal leaves an empty place between its commas, as in [1,,3].
      text += FormatScriptScalar(context, items[i], definition);
    }
    return text += ']';
  }
  const CJuxValueArray fields = ObjectGetObjectList_aggrattributes(type, context.GetTransaction());
  // Without fields there is no cell to write, and the result is empty text instead of a list of
  // empty rows.
  if (fields.GetCount() == 0) return {};
  CJuxValueArray rows;
  DropResult("taking the list into rows", rows.Assign(value, JuxLib::CJuxType::AGGREGATE));
  text.reserve(64 * std::size_t{rows.GetCount()} * fields.GetCount() + 2);
  text += '[';
  for (std::uint32_t r = 0; r < rows.GetCount(); ++r) {
    if (r > 0) text += ',';
    const auto row = CJuxAggregate::FromValue(rows[r]);
    text += '[';
    for (std::uint32_t f = 0; f < fields.GetCount(); ++f) {
      if (f > 0) text += ',';
      const auto field = CJuxObject::FromValue(fields[f]);
      // Only the first value of a field is written. A blank one still takes its place between the
      // commas, because ParseRows matches cells to fields by position.
      text += FormatScriptScalar(context, row.GetAttributeValue(field, 0), field);
    }
    text += ']';
  }
  return text += ']';
}

HRESULT ParseScriptValue(UICtx& context, const char* posted, const CJuxValue& current,
                         CJuxValue* result) {
  if (posted == nullptr || *posted == '\0') return S_OK;
  const CJuxObject definition = BoundDefinition(context);
  const CJuxObject type = TypeOf(context, definition);
  if (!JuxLib::HasValue(type)) return S_OK;
  const std::string_view text(posted);
  if (text.front() != '[') return OLE_E_CANTCONVERT;
  if (IsAggregateType(type)) return ParseRows(context, text, type, current, result);
  return ParseFlatList(context, text, definition, result);
}
