// The user's clipboard of aggregates: the rows a list's "COPY" took, kept by
// type until an "INSERT" of a list of the same type pastes them. Each user
// has one holder object (class JuxRef_ClipboardHolder) in the attribute
// JuxRef_clipboardholder of the user's environment; its dictionary
// (JuxRef_clipboarddictionary) holds under "clipboard_aggregates" one entry
// per type reference (the reference of the list definition's type) with the
// list of aggregates copied last.
//
// The clipboard lives in transactions of its own, committed at once, so a
// copy outlives a request whose transaction is rolled back.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// The user's holder, made and linked to the environment when there is none
// yet; the new holder is committed only once linked. The failure of reading
// the environment, or of making or linking the holder.
[[nodiscard]] HRESULT GetClipboardHolder(JuxLib::CJuxObject* holder);

// The rows copied last for `type_reference` (blank when none); the status of
// finding the holder.
[[nodiscard]] HRESULT ReadAggregateClipboard(const JuxLib::CJuxValue& type_reference,
                                             JuxLib::CJuxValue* rows);

// Copies the rows `selected` (in that order) of the list at the end of the
// branch path `steps` / `indices` below `object`, read in `transaction`,
// as the clipboard's entry for `type_reference`; other types keep theirs.
// Nothing is stored after a row that cannot be read, and nothing without a
// holder that accepts the change; a blank type reference answers
// OLE_E_BLANK.
[[nodiscard]] HRESULT CopyRowsToAggregateClipboard(const JuxLib::CJuxTransaction& transaction,
                                                   const JuxLib::CJuxValue& object,
                                                   const JuxLib::CJuxValue& type_reference,
                                                   const JuxLib::CJuxValue& steps,
                                                   const JuxLib::CJuxValue& indices,
                                                   const JuxLib::CJuxValueArray& selected);
