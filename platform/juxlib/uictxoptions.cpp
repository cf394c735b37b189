// The options texts of browser widgets: what the kernel tools make of a
// control's parameters, and how they hand named options out of a text.
#include "h/juxvaluearray.h"
#include "juxlib/uictx.h"
#include "wytgui/escape.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;

// Every byte up to and including the space counts as blank, so tabs, CR and LF go too. The cast to
// unsigned char matters where char is signed: without it, bytes from 0x80 up, as in UTF-8 text,
// would compare as negative and be trimmed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// A text that cannot be escaped becomes the empty JSON string, so callers can append the result
// after a colon without checking.
std::string Quoted(std::string_view text) {
  std::string literal;
  if (!WytGuiBase::QuoteEscapeJSON(text, literal)) literal = "\"\"";
  return literal;
}

std::string ScalarJson(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return std::to_string(value.ToInteger());
    case JuxTag::kFloat: {
      char number[32];
      // Seventeen significant digits bring a double back exactly; 0.1 is written as
      // 0.10000000000000001.
      std::snprintf(number, sizeof number, "%.17g", value.ToDouble());
      return number;
    }
    case JuxTag::kBoolean:
      return value.ToBoolean() ? "true" : "false";
    case JuxTag::kString: {
      const char* chars = JuxLib::CJuxString::GetChars(value);
      return Quoted(chars != nullptr ? chars : "");
    }
    case JuxTag::kObject: {
      const JuxLib::CJuxString address = JuxLib::CJuxObject::FromValue(value).GetAddress();
      const char* chars = address.GetChars();
      return Quoted(chars != nullptr ? chars : "");
    }
    default:
      return "null";
  }
}

// An array of one item is written as that item, so an array holding 5 gives 5, one holding 5 and 6
// gives [5,6], and an empty one gives [].
std::string ValueJson(const CJuxValue& entry) {
  const std::uint32_t count = entry.GetValueCount();
  if (!entry.IsArray()) return ScalarJson(entry);
  const CJuxValue* items = JuxLib::CJuxValueArray::GetData(entry);
  if (count == 1) return ScalarJson(items[0]);
  std::string list = "[";
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) list += ',';
    list += ScalarJson(items[i]);
  }
  return list += ']';
}

// Where the member or value starting at `cursor` ends: the next top-level
// `stop` character, or the end.
std::size_t FindTopLevel(std::string_view text, std::size_t cursor, char stop) {
  int depth = 0;
  for (; cursor < text.size(); ++cursor) {
    const char c = text[cursor];
    if (c == '"' || c == '\'') {
      // A quoted run is skipped whole, so stops and brackets inside it do not count. The character
      // after a backslash is stepped over, which keeps an escaped quote from ending the run.
      for (++cursor; cursor < text.size() && text[cursor] != c; ++cursor) {
        if (text[cursor] == '\\') ++cursor;
      }
      continue;
    }
    if (c == '{' || c == '[' || c == '(') ++depth;
    // A stray closing bracket at the top level leaves the depth at 0; a negative depth would hide
    // the stops after it. The kinds of bracket are not matched against each other.
    if ((c == '}' || c == ']' || c == ')') && depth > 0) --depth;
    if (c == stop && depth == 0) return cursor;
  }
  return text.size();
}

// A double-quoted text is unescaped; if that fails it comes back as it is, quotes included. A
// single-quoted text only loses its quotes, and its backslashes stay.
std::string Unquoted(std::string_view text) {
  std::string plain;
  if (text.size() >= 2 && text.front() == '"' && WytGuiBase::UnQuoteEscapeJSON(text, plain)) {
    return plain;
  }
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
    return std::string(text.substr(1, text.size() - 2));
  }
  return std::string(text);
}

}  // namespace

// Options from the control's name text are stored as strings, so a line Cols=3 comes out as
// "Cols":"3", while a number in the parameter dictionary stays bare.
std::string UICtx::PrepareOptions(const char*) {
  const JuxLib::CJuxDictionary& parameters = GetCombinedParameters();
  std::string text;
  for (std::uint32_t i = 0; i < parameters.GetEntryCount(); ++i) {
    const WytGuiBase::AnsiStr key = parameters.GetEntryKey(i);
    const std::string name(key.GetChars() != nullptr ? key.GetChars() : "");
    if (name.empty()) continue;
    if (!text.empty()) text += ',';
    text += Quoted(name);
    text += ':';
    text += ValueJson(parameters.GetEntry(name.c_str()));
  }
  return text;
}

// With the name b and hand_out set, {a:1,"b":'x,y'} puts x,y into the value of b and returns a:1.
std::string UICtx::FinalizeJSONOptions(std::string_view text, std::uint32_t count,
                                       const char* const* names, std::string* values,
                                       bool hand_out) {
  text = Trim(text);
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
    text = Trim(text.substr(1, text.size() - 2));
  }
  std::string kept;
  for (std::size_t cursor = 0; cursor < text.size();) {
    const std::size_t end = FindTopLevel(text, cursor, ',');
    const std::string_view member = Trim(text.substr(cursor, end - cursor));
    // After the last member this lies past the end of the text, which ends the loop.
    cursor = end + 1;
    if (member.empty()) continue;
    const std::size_t colon = FindTopLevel(member, 0, ':');
    bool named = false;
    if (colon < member.size()) {
      const std::string key = Unquoted(Trim(member.substr(0, colon)));
      for (std::uint32_t i = 0; i < count; ++i) {
        if (key != names[i]) continue;
        named = true;
        // An entry that is filled keeps its value, yet a repeated member still counts as named:
        // handing out a from a:1,a:2 yields 1 and removes both. An empty string leaves the entry
        // open for a later member.
        if (values[i].empty()) values[i] = Unquoted(Trim(member.substr(colon + 1)));
      }
    }
    if (named && hand_out) continue;
    if (!kept.empty()) kept += ',';
    kept += member;
  }
  return kept;
}
