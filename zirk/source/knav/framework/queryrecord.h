// The record into which a search field's condition is parsed: the operator,
// its operands and the parser's status. Quick search builds it with mode 0.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// A token of the search query language, which brings its definition.
struct QueryToken;

struct QueryRecord {
  explicit QueryRecord(std::uint32_t mode) : mode(mode) {}

  std::uint16_t operation = 0;
  JuxLib::CJuxValue operand;
  JuxLib::CJuxValue second_operand;
  std::uint8_t negated = 0;
  std::uint32_t mode;
  std::uint32_t flags = 0;
  JuxLib::CJuxValue low_value;
  JuxLib::CJuxValue high_value;
  WytGuiBase::AnsiStr text;
  // The parser's result status.
  JuxLib::CJuxValue status;
  JuxLib::CJuxValueArray values;
};

// The object of a token of kind 6 whose value is an object; blank for any
// other token. Blank for every token until the search language brings its
// tokens.
JuxLib::CJuxValue GetQueryTokenObject(const QueryToken& token);
