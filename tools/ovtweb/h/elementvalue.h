// The value argument of every element writer: a kind and a value. An absent
// argument leaves the element's attribute or text unset. A text refers to
// the characters of its source, which must outlive the ElementValue.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct ElementValue {
  enum Kind : std::int32_t {
    kAbsent = 0,
    kBoolean = 1,
    kInt32 = 2,
    kInt64 = 3,
    kText = 4,
  };

  std::int32_t kind = kAbsent;
  // A text's length when its writer gave it, else 0: the text is measured
  // where it is stored.
  std::uint32_t length = 0;
  union {
    std::uint8_t boolean;  // 0 false, other true
    std::int32_t int32;
    std::int64_t int64;
    const char* text;  // zero-terminated
  } value{.int64 = 0};

  static ElementValue Boolean(bool on) { return {.kind = kBoolean, .value = {.boolean = on}}; }
  static ElementValue Int32(std::int32_t number) {
    return {.kind = kInt32, .value = {.int32 = number}};
  }
  static ElementValue Int64(std::int64_t number) {
    return {.kind = kInt64, .value = {.int64 = number}};
  }
  // A text; null is absent.
  static ElementValue Text(const char* text) {
    return text ? ElementValue{.kind = kText, .value = {.text = text}} : ElementValue{};
  }
  // A text of `length` bytes, no zero among them, that is not measured
  // again; null is absent.
  static ElementValue Text(const char* text, std::size_t length) {
    ElementValue value = Text(text);
    if (text != nullptr && length <= UINT32_MAX) value.length = static_cast<std::uint32_t>(length);
    return value;
  }
  // The characters of a kernel string (a one-element list looked through),
  // absent when empty or no string.
  static ElementValue FromString(const JuxLib::CJuxValue& value);
  // The characters of `text`, absent when empty.
  static ElementValue FromAnsiStr(const WytGuiBase::AnsiStr& text);
  // The characters of `text` (which must outlive the value), absent when
  // empty.
  static ElementValue FromText(const std::string& text) {
    return text.empty() ? ElementValue() : Text(text.c_str());
  }
};
