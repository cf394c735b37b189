// The interfaces through which the engine drives a UI control. Both
// libraries know them by their ids alone (no type library); operation n of
// an interface (from 1, after the three of IUnknown) sits in vtable slot
// n + 2, and that order is binding, since both sides call through the slot.
//
// Every operation answers an HRESULT except the comparers, which answer a
// signed ordering (negative: the first sorts before the second; 0: equal).
// Texts are NUL-terminated UTF-8 that the callee only reads; null is the
// empty text. Values, objects and value arrays travel by pointer and stay
// the caller's. A flag counts as true when not 0; a word is 64 bits whose
// meaning the implementing control gives.
#pragma once

#include "com/unknown.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {
class CJuxDictionary;
class CJuxTransaction;
class CJuxValueArray;
}  // namespace JuxLib

// Orders two values of a list column the way the column's control shows
// them.
struct ICompareValues : IUnknown {
  static constexpr IID kIid = MakeGuid("57CED165-EE36-42A9-8FD2-A86DF2B2B32D");
  virtual std::int32_t CompareValues(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxValue& first,
                                     const JuxLib::CJuxValue& second) = 0;

 protected:
  ~ICompareValues() = default;
};

// The writer of the list view control: the list, its head, rows, groups,
// aggregation line and streaming criteria, element by element. Each End...
// closes what the matching Begin... opened.
struct IListViewWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("17BED60E-95FC-47E9-B4B9-4C56C1A03B9E");

  virtual HRESULT BeginList(std::int32_t first, std::int32_t second, std::int32_t third,
                            const char* first_text, const char* second_text, std::int32_t fourth,
                            std::int32_t fifth, std::int32_t sixth, std::int32_t seventh,
                            std::int32_t eighth, std::int32_t ninth, std::int32_t tenth,
                            std::int32_t eleventh) = 0;
  virtual HRESULT EndList(std::int32_t number, std::uint64_t word, const char* text) = 0;
  virtual HRESULT WriteSelectTool(std::uint64_t word, std::int32_t number) = 0;
  // Does nothing; answers S_OK.
  virtual HRESULT EndSelectTool() = 0;
  virtual HRESULT WriteNavigation(std::int32_t first, std::int32_t second, std::int32_t third,
                                  std::int32_t fourth, std::uint8_t first_flag,
                                  std::uint8_t second_flag) = 0;
  virtual HRESULT BeginOverview() = 0;
  virtual HRESULT EndOverview() = 0;
  virtual HRESULT WriteOverviewEntry(const JuxLib::CJuxValue* object, const char* text,
                                     std::int32_t number) = 0;
  virtual HRESULT WriteListIdent(const char* first, const char* second) = 0;
  virtual HRESULT BeginListHead() = 0;
  virtual HRESULT EndListHead() = 0;
  virtual HRESULT WriteColumnEntry(std::int32_t first, std::int32_t second, const char* first_text,
                                   const char* second_text, std::int32_t third) = 0;
  virtual HRESULT WriteHeadEntry(std::int32_t column, std::int32_t selection_column,
                                 const JuxLib::CJuxValue* attribute, std::int32_t complex,
                                 std::int32_t multiple_path, std::int32_t changeable,
                                 const char* head_text, std::int32_t mandatory,
                                 std::int32_t sort_direction, const char* reference_path,
                                 const char* name_path, std::int32_t sort_position,
                                 std::int32_t group_mode, std::int32_t sort_count,
                                 std::int32_t head_flag, std::int32_t arrangeable_columns) = 0;
  virtual HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) = 0;
  virtual HRESULT BeginGroupHead(const char* title, const char* text, std::int32_t level,
                                 std::int32_t count) = 0;
  virtual HRESULT EndGroupHead(const char* key) = 0;
  virtual HRESULT BeginListBody() = 0;
  virtual HRESULT EndListBody() = 0;
  virtual HRESULT BeginListData(std::int32_t row, const JuxLib::CJuxValue* object, const char* key,
                                const char* icon, std::int32_t card, const JuxLib::CJuxValue* entry,
                                std::uint64_t word) = 0;
  virtual HRESULT EndListData() = 0;
  virtual HRESULT BeginDataLeader(std::uint64_t word, std::int32_t first, std::int32_t second) = 0;
  virtual HRESULT EndDataLeader() = 0;
  virtual HRESULT BeginDataEntry(std::int32_t first, const char* state, std::int32_t second) = 0;
  virtual HRESULT EndDataEntry(const char* text) = 0;
  // One entry of the aggregation line below the rows: the aggregation's two
  // texts, the column's name and whether it is the line's first entry.
  virtual HRESULT BeginAggregation(const char* first_text, const char* second_text,
                                   const char* column, std::int32_t first) = 0;
  // Ends the entry with the text written into it; `last` after the line's
  // last entry.
  virtual HRESULT EndAggregation(const char* text, std::uint8_t last) = 0;
  virtual HRESULT BeginStreamingCriteria() = 0;
  virtual HRESULT EndStreamingCriteria() = 0;
  virtual HRESULT BeginSortColumn(const char* first, const char* second) = 0;
  virtual HRESULT EndSortColumn() = 0;
  virtual HRESULT BeginGroupColumn(const char* first, const char* second) = 0;
  virtual HRESULT EndGroupColumn() = 0;
  virtual HRESULT BeginFilterColumn(const char* first, const char* second) = 0;
  virtual HRESULT EndFilterColumn() = 0;

 protected:
  ~IListViewWriter() = default;
};

// The writer of the in-place control: an in-place editor and the menus
// opened on a line.
struct IInplaceWriter : IUnknown {
  static constexpr IID kIid = MakeGuid("CEDB0226-DC60-4A17-8881-5F2C1CD0EA54");
  virtual HRESULT BeginInplace() = 0;
  virtual HRESULT EndInplace(const char* text, const JuxLib::CJuxValueArray* objects,
                             std::uint8_t first_flag, std::uint8_t second_flag) = 0;
  virtual HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary* menu) = 0;

 protected:
  ~IInplaceWriter() = default;
};
