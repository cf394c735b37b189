#include "lists/aggregateclipboard.h"

#include "framework/valueoperations.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/pathvalue.h"
#include "juxlib/juxruntime.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr char kClipboardEntry[] = "clipboard_aggregates";

// A new holder named after the environment, linked to it in `transaction`.
HRESULT MakeClipboardHolder(const CJuxTransaction& transaction, const CJuxObject& environment,
                            CJuxObject* holder) {
  const JuxLib::CJuxString name = environment.GetName(transaction);
  CJuxValue unused_first;
  CJuxValue created;
  CJuxValue unused_third;
  CJuxValue unused_fourth;
  CJuxValue* arguments[] = {&unused_first, &created, &unused_third, &unused_fourth};
  HRESULT hr = JuxRef_ClipboardHolder()->CallActionEx(transaction, *JuxRef_CreateInstance(), 4,
                                                      0b1110, arguments);
  if (SUCCEEDED(hr)) hr = ValueStatus(created);
  if (FAILED(hr)) return hr;
  const CJuxObject made = CJuxObject::FromValue(created.Scalar());
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  hr = ObjectCallAction_PrepareChange(made, transaction, yes, yes, CJuxValue(), CJuxValue(),
                                      CJuxValue(), CJuxValue());
  if (SUCCEEDED(hr)) hr = made.SetAttributeValue(transaction, *JuxRef_objlabel(), name);
  if (SUCCEEDED(hr)) {
    hr =
        ObjectCallAction_PrepareAttributeWrite(environment, transaction, *JuxRef_clipboardholder());
  }
  if (SUCCEEDED(hr)) {
    hr = environment.SetAttributeValue(transaction, *JuxRef_clipboardholder(), made);
  }
  if (SUCCEEDED(hr)) *holder = made;
  return hr;
}

// The dictionary `value` holds, made this holder's own; a new one when it
// holds none.
CJuxDictionary OwnDictionary(const CJuxValue& value) {
  CJuxDictionary dictionary = CJuxDictionary::FromValue(value.Scalar());
  if (!dictionary.IsDictionary()) return JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("taking the clipboard dictionary", dictionary.Split());
  return dictionary;
}

// The rows at `selected` of the list at the path's end.
HRESULT ReadSelectedRows(const CJuxTransaction& transaction, const CJuxValue& object,
                         const CJuxValue& steps, const CJuxValue& indices,
                         const CJuxValueArray& selected, CJuxValueArray* rows) {
  for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
    CJuxValueArray extended;
    HRESULT hr = extended.AssignOrEmpty(indices);
    if (SUCCEEDED(hr)) hr = extended.Append(selected[i]);
    CJuxValue row;
    CJuxValue equal;
    if (SUCCEEDED(hr)) {
      hr = GetValueByUIPath(transaction, object.Scalar(), row, steps, extended, 0, 0, equal,
                            nullptr);
    }
    if (SUCCEEDED(hr)) hr = rows->Append(row.Scalar());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT GetClipboardHolder(CJuxObject* holder) {
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  if (const HRESULT hr = ValueStatus(environment); FAILED(hr)) return hr;
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxValue kept = environment.GetAttributeValue(transaction, *JuxRef_clipboardholder());
  if (JuxLib::HasValue(kept)) {
    *holder = CJuxObject::FromValue(kept);
    return S_OK;
  }
  CJuxObject made;
  HRESULT hr = MakeClipboardHolder(transaction, environment, &made);
  // A holder that is not linked would be lost: only a linked one is kept.
  if (SUCCEEDED(hr)) hr = transaction.Commit();
  if (SUCCEEDED(hr)) *holder = made;
  return hr;
}

HRESULT ReadAggregateClipboard(const CJuxValue& type_reference, CJuxValue* rows) {
  CJuxObject holder;
  const HRESULT hr = GetClipboardHolder(&holder);
  if (FAILED(hr)) return hr;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxDictionary dictionary = CJuxDictionary::FromValue(
      holder.GetAttributeValue(transaction, *JuxRef_clipboarddictionary()));
  if (!dictionary.IsDictionary()) return hr;
  const CJuxDictionary copies =
      CJuxDictionary::FromValue(dictionary.GetEntryValue(kClipboardEntry));
  if (!copies.IsDictionary()) return hr;
  const std::string key = JuxLib::CJuxString::ToString(type_reference);
  *rows = copies.GetEntry(key.c_str());
  return hr;
}

HRESULT CopyRowsToAggregateClipboard(const CJuxTransaction& transaction, const CJuxValue& object,
                                     const CJuxValue& type_reference, const CJuxValue& steps,
                                     const CJuxValue& indices, const CJuxValueArray& selected) {
  CJuxObject holder;
  HRESULT hr = GetClipboardHolder(&holder);
  if (SUCCEEDED(hr)) hr = ValueStatus(holder);
  if (FAILED(hr)) return hr;
  CJuxTransaction own(CJuxTransaction::kCreateNew);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  hr = ObjectCallAction_PrepareChange(holder, own, yes, yes, CJuxValue(), CJuxValue(), CJuxValue(),
                                      CJuxValue());
  if (FAILED(hr)) return hr;
  CJuxDictionary dictionary =
      OwnDictionary(holder.GetAttributeValue(own, *JuxRef_clipboarddictionary()));
  if (!JuxLib::HasValue(type_reference)) hr = OLE_E_BLANK;
  CJuxValueArray rows;
  if (SUCCEEDED(hr)) hr = ReadSelectedRows(transaction, object, steps, indices, selected, &rows);
  CJuxDictionary copies = OwnDictionary(dictionary.GetEntryValue(kClipboardEntry));
  const std::string key = JuxLib::CJuxString::ToString(type_reference);
  if (SUCCEEDED(hr)) hr = copies.SetEntry(key.c_str(), rows);
  if (SUCCEEDED(hr)) hr = dictionary.SetEntryValue(kClipboardEntry, copies);
  if (SUCCEEDED(hr)) {
    hr = holder.SetAttributeValue(own, *JuxRef_clipboarddictionary(), dictionary);
  }
  // The holder accepted the change: what was written, if anything, is kept.
  const HRESULT committed = own.Commit();
  return FAILED(hr) ? hr : committed;
}
