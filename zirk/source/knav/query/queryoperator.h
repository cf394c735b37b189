// The operator of a search condition: what a search field's condition says
// of its value. The grammars read it from a condition text, the operator
// menus show it by name (queryoperatortext.h), the condition builders write
// the text for it.
#pragma once

#include <cstdint>

using QueryOperator = std::int32_t;

inline constexpr QueryOperator kQueryEqual = 1;        // $ = value
inline constexpr QueryOperator kQueryNotEqual = 2;     // $ <> value
inline constexpr QueryOperator kQueryAnyValue = 3;     // $ IS NOT NULL
inline constexpr QueryOperator kQueryNoValue = 4;      // $ IS NULL
inline constexpr QueryOperator kQueryFrom = 5;         // $ >= value
inline constexpr QueryOperator kQueryTo = 6;           // $ <= value
inline constexpr QueryOperator kQueryBetween = 7;      // value1 <= $ <= value2
inline constexpr QueryOperator kQueryStartsWith = 8;   // the text begins with value
inline constexpr QueryOperator kQueryEndsWith = 9;     // the text ends with value
inline constexpr QueryOperator kQueryContains = 10;    // the text holds value
inline constexpr QueryOperator kQuerySoundsLike = 11;  // the text sounds like value
inline constexpr QueryOperator kQueryNotBeginsWith = 12;
inline constexpr QueryOperator kQueryNotEndsWith = 13;
inline constexpr QueryOperator kQueryNotContains = 14;
inline constexpr QueryOperator kQueryNotSoundsLike = 15;
inline constexpr QueryOperator kQueryFullText = 16;  // a full-text search for value

inline constexpr bool IsQueryOperator(std::int32_t op) {
  return op >= kQueryEqual && op <= kQueryFullText;
}
