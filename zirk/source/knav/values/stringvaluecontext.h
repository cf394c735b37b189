// The per-call record of an enumeration field (and of the currency
// selection): the entries of its enumeration type, the values it does not
// offer, and how they are listed. Built on the stack of one operation.
//
//   StringValueContext values(context, writer, entries, excluded, not_null, false, 1);
//   HRESULT hr = values.WriteOptionList(value, !JuxLib::HasValue(value), CJuxValue());
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "juxlib/uictx.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string>
#include <string_view>

class StringValueContext {
 public:
  // Flag-word bits that together make a choice mandatory: bit 2 set and
  // bit 51 clear.
  static constexpr std::uint64_t kFlagMandatory = 1ull << 2;
  static constexpr std::uint64_t kFlagOptionalAnyway = 1ull << 51;

  // `entries` are aggregates with the number JUX.1.1.1.153, the reference
  // text JUX.1.1.1.154 and the names JUX.1.1.1.155; `excluded` the numbers
  // not offered. `sort_order` 0 keeps the entries' order, 1 sorts them
  // ascending, another value descending.
  StringValueContext(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                     const JuxLib::CJuxValueArray& entries, const JuxLib::CJuxValueArray& excluded,
                     bool not_null, bool show_reference, std::int64_t sort_order);
  StringValueContext(const StringValueContext&) = delete;
  StringValueContext& operator=(const StringValueContext&) = delete;

  // An OptionList of the selectable entries: an empty option first unless
  // the choice is mandatory (`inplace_mandatory`, when set, decides instead
  // of the field), then every entry that is not excluded and, when the
  // engine gives value hints, among them. The entry of a set `value` stays
  // selectable although excluded, so the page shows what is stored. The
  // first failure ends the list and is returned.
  [[nodiscard]] HRESULT WriteOptionList(const JuxLib::CJuxValue& value, bool value_is_null,
                                        const JuxLib::CJuxValue& inplace_mandatory);

  // The condition over `src` of the posted operator and entry number of an
  // enumeration search field («$ = 3»); query/textqueryreader.h.
  [[nodiscard]] HRESULT ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src);

  // The text of an entry's option: GetEnumEntryText, else its number.
  std::string EntryText(const JuxLib::CJuxValue& entry);
  // The first entry's number that is not excluded; blank when there is
  // none.
  JuxLib::CJuxValue FirstOfferedValue() const;
  bool IsExcluded(std::int64_t number) const;

  bool NoEmptyOption() const { return no_empty_option_; }
  bool ShowsReference() const { return show_reference_; }
  UICtx& Context() const { return context_; }
  const CmGen::OVTZIRK_1_1001_SchemaBase& Writer() const { return writer_; }
  const JuxLib::CJuxValueArray& Entries() const { return entries_; }

 private:
  // The entries in the list's order.
  JuxLib::CJuxValueArray SortedEntries();
  [[nodiscard]] HRESULT WriteOption(const char* text, const ElementValue& value);

  UICtx& context_;
  const CmGen::OVTZIRK_1_1001_SchemaBase& writer_;
  JuxLib::CJuxValueArray entries_;
  JuxLib::CJuxValueArray excluded_;
  bool not_null_;
  bool show_reference_;
  bool no_empty_option_;
  std::int64_t sort_order_;
  CRpcCtx<CmGen::CommonSchema> common_writer_;
};

// The number of an enumeration entry aggregate.
std::int64_t EnumEntryNumber(const JuxLib::CJuxValue& entry);
// The display text of an enumeration entry: its name in `transaction`'s
// language unless `values` shows references, else (or when it has no name)
// its reference text; "" when it has neither.
std::string GetEnumEntryText(const StringValueContext& values,
                             const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& entry);
