/*
 * Converts values to JSON text and back with nlohmann::json. For writing, ToJson copies the value
 * recursively into an ordered tree, which dump turns into text. For reading, the parser sends
 * events to ValBuilder, which assembles the value directly, without a tree in between. Both
 * directions limit the nesting by kMaxJsonDepth, and both fill the result only on success and the
 * error only on failure.
 */
#include "wytgui/valjson.h"

#include "wytgui/kvmap.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace WytGuiBase {
namespace {

// Ordered, so that members keep the map's key order.
using Json = nlohmann::ordered_json;

bool ToJson(const Val& value, Json& out, int depth, std::string& error) {
  // The outermost value has depth 0 and each container adds one; the limit bounds the recursion
  // and so the use of the stack.
  if (depth > kMaxJsonDepth) {
    error = "JSON value nested too deeply";
    return false;
  }
  switch (value.GetTag()) {
    case Val::kNull:
      out = nullptr;
      return true;
    case Val::kBoolean:
      out = value.ToBool();
      return true;
    case Val::kInteger:
      out = value.ToInt64();
      return true;
    case Val::kFloat:
      // NaN and the infinities have no JSON number, and dump writes them as null.
      out = value.ToDouble();
      return true;
    case Val::kString:
      // The bytes are copied unchecked; text that isn't valid UTF-8 is refused later, by dump.
      out = std::string(value.ToAnsiStr().View());
      return true;
    case Val::kArray: {
      out = Json::array();
      for (const Val& element : value.ToArray()) {
        // The new element starts as null and is filled through the reference, which stays valid
        // because no sibling is added before the call returns.
        if (!ToJson(element, out.emplace_back(), depth + 1, error)) return false;
      }
      return true;
    }
    case Val::kMap: {
      out = Json::object();
      KVMap map = value.ToMap();
      for (std::uint32_t i = 0; i < map.GetValues().GetCount(); ++i) {
        // Keys and values are parallel, so the same index gives a member's name and its value.
        Json& member = out[std::string(map.GetKeys()[i].View())];
        if (!ToJson(map.GetValues()[i], member, depth + 1, error)) return false;
      }
      return true;
    }
    // Interfaces and blobs end up here, and one of them anywhere inside makes the whole conversion
    // fail.
    default:
      error = fmt::format("A value with tag {} has no JSON form", value.GetTag());
      return false;
  }
}

// In JSON text "<" and the bytes of U+2028/U+2029 occur only inside strings,
// where an escape reads back as the same text.
std::string MakeScriptSafe(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    // An HTML parser ends an inline script at a closing tag even inside a string literal, so the
    // slash gets a backslash.
    if (json.compare(i, 2, "</") == 0) {
      out += "<\\/";
      ++i;
    } else if (json.compare(i, 2, "\xE2\x80") == 0 && i + 2 < json.size() &&
               (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
      out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += json[i];
    }
  }
  return out;
}

// Builds the Val while the parser reads, with an explicit stack of the open
// objects and arrays.
class ValBuilder : public nlohmann::json_sax<Json> {
 public:
  Val& GetResult() { return result_; }
  const std::string& GetError() const { return error_; }

  bool null() override { return Add(Val()); }
  bool boolean(bool value) override { return Add(Val::FromBool(value)); }
  bool number_integer(std::int64_t value) override { return Add(Val::FromInt64(value)); }
  // The parser reports non-negative integers here. Up to INT64_MAX they stay exact; larger ones
  // become doubles, so 18446744073709551615 reads as 18446744073709551616.
  bool number_unsigned(std::uint64_t value) override {
    return Add(value <= INT64_MAX ? Val::FromInt64(static_cast<std::int64_t>(value))
                                  : Val::FromDouble(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) override {
    return Add(Val::FromDouble(value));
  }
  bool string(std::string& value) override {
    if (!CheckText(value)) return false;
    return Add(Val::FromAnsiStr(AnsiStr(value)));
  }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }

  bool start_object(std::size_t) override { return Open(true); }
  bool key(std::string& name) override {
    if (!CheckText(name)) return false;
    // Kept in the frame until the member's value is complete, which for a nested container is only
    // at its Close.
    open_.back().key = AnsiStr(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    return Fail(ex.what());
  }

 private:
  struct Frame {
    bool is_map;
    KVMap map;
    ValArray array;
    AnsiStr key;
  };

  bool Fail(std::string message) {
    // The false that goes back to the parser stops it, so this message stays the one reported.
    error_ = std::move(message);
    return false;
  }

  bool CheckText(const std::string& text) {
    return text.find('\0') == std::string::npos || Fail("JSON text holds the character U+0000");
  }

  bool Add(const Val& value) {
    // With nothing open, the value is the outermost one and becomes the result.
    if (open_.empty()) {
      result_ = value;
      return true;
    }
    Frame& top = open_.back();
    bool added = top.is_map ? top.map.Set(top.key, value) : top.array.Append(value);
    return added || Fail("Out of memory while reading JSON");
  }

  bool Open(bool is_map) {
    if (open_.size() >= kMaxJsonDepth) return Fail("JSON text nested too deeply");
    open_.push_back({is_map, {}, {}, {}});
    return true;
  }

  bool Close() {
    // The frame is popped before Add, so that the finished container goes into its parent. In
    // [[1]] the 1 joins the inner array, closing that appends it to the outer one, and closing the
    // outer one stores the result.
    Frame done = std::move(open_.back());
    open_.pop_back();
    return Add(done.is_map ? Val::FromMap(done.map) : Val::FromArray(done.array));
  }

  std::vector<Frame> open_;
  Val result_;
  std::string error_;
};

}  // namespace

bool Val2JSON(const Val& value, AnsiStr& text, AnsiStr& error, int indent, bool script_safe) {
  Json json;
  std::string message;
  if (!ToJson(value, json, 0, message)) {
    error.Copy(message);
    return false;
  }
  std::string out;
  try {
    // An indent of 0 would still break lines, so it is turned into -1, the compact form. The
    // strict handler makes dump throw on invalid UTF-8, which the catch turns into an error text.
    out = json.dump(indent > 0 ? indent : -1, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& ex) {
    error.Copy(ex.what());
    return false;
  }
  text.Copy(script_safe ? MakeScriptSafe(out) : out);
  return true;
}

bool JSON2Val(std::string_view text, Val& value, AnsiStr& error) {
  ValBuilder builder;
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &builder);
  } catch (const Json::exception& ex) {
    error.Copy(ex.what());
    return false;
  }
  if (!ok) {
    error.Copy(builder.GetError());
    return false;
  }
  // Reached only after a complete parse, so a failed one leaves the caller's value as it was.
  value = std::move(builder.GetResult());
  return true;
}

}  // namespace WytGuiBase
