// Reading a name from a scope: a dictionary, and a second one behind it for
// the names the first does not know at all.
#pragma once

#include "com/hresult.h"
#include "h/dictionaryblock.h"
#include "h/juxvalue.h"

#include <cstdint>

// Reads the entry `name` of `dictionary` into `value`: the blank value when
// it holds no values, its one value, or its whole list. When the entry has
// no values and `second` is given, a name that `dictionary` does not hold at
// all is read from `second` instead. Fails with the dictionary's own result
// code when it is not usable, OLE_E_BLANK for an unset entry and the stored
// code of an error entry.
// As LookupScopeEntry, without a copy: `*value` is the value read, which
// lives in `entry` (the entry's list, kept there for as long as it is read).
[[nodiscard]] HRESULT BorrowScopeEntry(const JuxLib::CJuxValue& dictionary, const char* name,
                                       JuxLib::CJuxValue& entry, const JuxLib::CJuxValue*& value,
                                       const JuxLib::CJuxValue* second = nullptr);
// As BorrowScopeEntry over dictionaries whose entries were taken once, for
// a reader of many names: `*value` lives in the dictionary that holds it
// (or is the blank value), until that dictionary next changes. `hint`, when
// given, is where `entries` held the name before (PeekEntry's hint).
[[nodiscard]] HRESULT BorrowScopeEntry(const JuxLib::CJuxDictionary& entries,
                                       const JuxLib::CJuxEntryKey& name,
                                       const JuxLib::CJuxValue*& value,
                                       const JuxLib::CJuxDictionary* second = nullptr,
                                       std::uint32_t* hint = nullptr);
// The value BorrowScopeEntry reads from `entries` (with `hint`, and the
// hint set as there) when the entry is a list of one set value, the entry
// read most; null for any other entry and for none, which BorrowScopeEntry
// then reads. Inline: a step reads its names at every run.
[[gnu::always_inline]] inline const JuxLib::CJuxValue* PeekSingleEntryValue(
    const JuxLib::CJuxDictionary& entries, const JuxLib::CJuxEntryKey& name, std::uint32_t& hint) {
  if (!entries.IsDictionary() || entries.IsNullReference()) return nullptr;
  const JuxLib::CJuxValue* list = JuxLib::PeekHintedEntry(entries, name, hint);
  if (!list) list = entries.PeekEntry(name, hint);
  if (!list || !list->IsArray() || !list->OwnsReference() || list->IsNullReference()) {
    return nullptr;
  }
  const auto* block = static_cast<const JuxLib::ValueArrayBlock*>(list->GetPointer());
  if (block->count != 1) return nullptr;
  const JuxLib::CJuxValue& single = block->GetWords()[0];
  const JuxLib::JuxTag tag = single.GetTag();
  if (tag == JuxLib::JuxTag::kUnset || tag == JuxLib::JuxTag::kStatus || single.IsNullReference()) {
    return nullptr;
  }
  return &single;
}
[[nodiscard]] HRESULT LookupScopeEntry(const JuxLib::CJuxValue& dictionary, const char* name,
                                       JuxLib::CJuxValue& value,
                                       const JuxLib::CJuxValue* second = nullptr);
