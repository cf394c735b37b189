/*
 * Empties or refills one attribute across the given rows, linked by a dictionary of old values
 * under the row addresses. Cut and delete add to it before each write; undo only reads it. The
 * cell step calls KeepInplaceValues too, so pasted cells end up in the same dictionary.
 */
#include "posted/inplaceclipboard.h"

#include "juxlib/juxruntime.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

HRESULT EmptyCells(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValueArray& rows,
                   const CJuxObject& attribute, JuxLib::CJuxDictionary& values) {
  for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
    const CJuxObject row = CJuxObject::FromValue(rows[i]);
    HRESULT hr = KeepInplaceValues(transaction, row, attribute, values);
    // Runs only once the old values are kept. A failure leaves the earlier rows emptied in the
    // transaction, so the caller must not commit it.
    if (SUCCEEDED(hr)) hr = row.SetAttribute(transaction, attribute, JuxLib::CJuxValueArray());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RestoreCells(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValueArray& rows,
                     const CJuxObject& attribute, const JuxLib::CJuxDictionary& values) {
  for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
    const CJuxObject row = CJuxObject::FromValue(rows[i]);
    // Expects an entry for the row; the undo step builds its rows from the keys of this
    // dictionary.
    const CJuxValue kept = values.GetEntry(row.GetAddress().GetChars());
    if (const HRESULT hr = row.SetAttribute(transaction, attribute, kept); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT KeepInplaceValues(const JuxLib::CJuxTransaction& transaction, const CJuxObject& row,
                          const CJuxObject& attribute, JuxLib::CJuxDictionary& values) {
  const JuxLib::CJuxString address = row.GetAddress();
  // The first kept value wins: for a row listed twice in a cut, the second pass would otherwise
  // keep the emptied cell and undo would lose the original.
  if (values.HasEntry(address.GetChars())) return S_OK;
  return values.SetEntry(address.GetChars(), row.GetAttribute(transaction, attribute));
}

HRESULT HandleInplaceClipboard(const JuxLib::CJuxTransaction& transaction, InplaceStep step,
                               const JuxLib::CJuxValueArray& rows, const CJuxObject& attribute,
                               JuxLib::CJuxDictionary& values) {
  switch (step) {
    case InplaceStep::kCut:
    case InplaceStep::kDelete:
      return EmptyCells(transaction, rows, attribute, values);
    case InplaceStep::kUndo:
      return RestoreCells(transaction, rows, attribute, values);
    default:
      return S_OK;
  }
}
