/*
 * Builds the sub-menu of a dashboard widget, as JSON, from a request that names the kind of menu
 * in "ident". The request is decoded and its state restored in a transaction made for this call,
 * in which the entries are also read and encoded. AddEntries picks the kind and feeds an
 * EntryList, which remembers the first failure, so the status is checked once after all adding is
 * done. An unknown kind gives an empty menu and no error.
 */
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "envshared/requestobjects.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "xmlhttp/clientrequest.h"
#include "xmlhttp/xmlhttpusecases.h"

#include <cstdint>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Widget views above this value are never offered.
constexpr std::int64_t kLargestView = 42;

// One choice: its label, whether it is the current setting, and what choosing it stands for, a
// view number or a widget's address.
struct SubMenuEntry {
  CJuxValue description;
  bool checked = false;
  CJuxValue value;
};

// The entries of one sub-menu, each a new dictionary; the first failure
// ends the list and is kept.
class EntryList {
 public:
  // The request's own ident is kept here because each entry repeats it.
  explicit EntryList(const CJuxValue& ident) : ident_(ident) {}

  void Add(const SubMenuEntry& entry) {
    // After a failure further entries are ignored, so callers can add in a loop without checking.
    if (FAILED(status_)) return;
    CJuxDictionary dictionary;
    status_ = EnvShared::NewDictionary(dictionary);
    if (SUCCEEDED(status_)) status_ = dictionary.SetEntryValue("description", entry.description);
    if (SUCCEEDED(status_)) {
      status_ = dictionary.SetEntryValue("checked", JuxLib::CJuxBoolean::FromBool(entry.checked));
    }
    if (SUCCEEDED(status_)) status_ = dictionary.SetEntryValue("ident", ident_);
    if (SUCCEEDED(status_)) status_ = dictionary.SetEntryValue("value", entry.value);
    // Appended only when all four keys were set, so no half-filled entry gets into the list.
    if (SUCCEEDED(status_)) status_ = entries_.Append(dictionary);
  }

  HRESULT GetStatus() const { return status_; }
  const CJuxValueArray& GetEntries() const { return entries_; }

 private:
  CJuxValue ident_;
  CJuxValueArray entries_;
  HRESULT status_ = S_OK;
};

void AddViews(const CJuxTransaction& transaction, const ClientRequest& request, EntryList& list) {
  const std::int64_t current = EnvShared::ReadNumber(request.Read("size"));
  const CJuxValueArray views =
      ObjectGetAggregateList_enumentries(*JuxRef_WidgetViewValues(), transaction);
  for (std::uint32_t i = 0; i < views.GetValueCount(); ++i) {
    const auto view = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(views, i));
    const std::int64_t number = view.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger();
    // Skipped even when it is the current view: with a size of 50 no entry is checked.
    if (number > kLargestView) continue;
    list.Add({view.GetStr(transaction, *JuxRef_enumnames()), number == current,
              JuxLib::CJuxInteger::FromInt64(number)});
  }
}

SubMenuEntry WidgetEntry(const CJuxTransaction& transaction, const CJuxObject& widget,
                         bool checked) {
  return {widget.GetName(transaction), checked, widget.GetAddress()};
}

// Before: the widget right after the moved one is the current neighbour.
void AddMoveBefore(const CJuxTransaction& transaction, const CJuxValueArray& widgets,
                   const CJuxObject& moved, EntryList& list) {
  bool after_moved = false;
  for (std::uint32_t i = 0; i < widgets.GetValueCount(); ++i) {
    const CJuxObject widget = CJuxObject::FromValue(JuxLib::GetListElement(widgets, i));
    if (widget == moved) {
      after_moved = true;
      // The moved widget is not offered as its own neighbour. For alpha, widget, gamma with widget
      // moved, alpha is added unchecked, widget sets the flag and gamma is added checked. If the
      // moved one is last, nothing is checked.
      continue;
    }
    list.Add(WidgetEntry(transaction, widget, after_moved));
    // The flag holds for one widget only, the direct successor.
    after_moved = false;
  }
}

// After: the widget right before the moved one is the current neighbour.
void AddMoveAfter(const CJuxTransaction& transaction, const CJuxValueArray& widgets,
                  const CJuxObject& moved, EntryList& list) {
  const std::uint32_t count = widgets.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxObject widget = CJuxObject::FromValue(JuxLib::GetListElement(widgets, i));
    if (widget == moved) continue;
    // The bound is tested first, so the last widget does not look past the end. For alpha, widget,
    // gamma with widget moved, alpha is checked and gamma is not; if the moved one is first,
    // nothing is checked.
    const bool before_moved =
        i + 1 < count && CJuxObject::FromValue(JuxLib::GetListElement(widgets, i + 1)) == moved;
    list.Add(WidgetEntry(transaction, widget, before_moved));
  }
}

void AddEntries(const CJuxTransaction& transaction, const ClientRequest& request, EntryList& list) {
  const CJuxValue ident = request.ReadString("ident");
  const bool before = JuxLib::CJuxString::EqualsCStr(ident, "MOVEBEFORE");
  // The comparison minds case: "view" matches none of the kinds and leaves the list empty.
  if (JuxLib::CJuxString::EqualsCStr(ident, "VIEW")) {
    AddViews(transaction, request, list);
  } else if (before || JuxLib::CJuxString::EqualsCStr(ident, "MOVEAFTER")) {
    const CJuxObject moved = EnvShared::ReadableObject(transaction, request.Read("obj"));
    // Widgets the user may not read, and addresses that name nothing, drop out before neighbours
    // are worked out, so the neighbour is the nearest widget that remains.
    const CJuxValueArray widgets =
        EnvShared::ReadableObjects(transaction, request.Read("allobjects"));
    if (before) {
      AddMoveBefore(transaction, widgets, moved, list);
    } else {
      AddMoveAfter(transaction, widgets, moved, list);
    }
  }
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKGetDashboardWidgetSubMenuXMLHTTP) {
  // The caller's transaction is not checked because it is not used.
  if (method == nullptr) return E_POINTER;
  const JuxLib::CJuxString text = EnvShared::ReadTextParameter(*method, 1);
  if (HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const CJuxTransaction own(CJuxTransaction::kCreateNew);
  const ClientRequest request = DecodeClientRequest(own, text);
  // Both targets are the call's own transaction, so the caller's stays untouched. The result is
  // not used: the menu is built on whatever state there is.
  RestoreClientState(request, own, own);

  CJuxDictionary answer;
  if (HRESULT made = EnvShared::NewDictionary(answer); FAILED(made)) return made;
  EntryList list(request.ReadString("ident"));
  AddEntries(own, request, list);
  // Asked before the list goes into the answer, so a menu cut short by a failure is not sent.
  if (FAILED(list.GetStatus())) return list.GetStatus();
  if (HRESULT set = answer.SetEntry("menuentries", list.GetEntries()); FAILED(set)) return set;
  // Marks the entry as a list, so that a menu without entries still reads {"menuentries":[]}.
  if (HRESULT marked = answer.SetMultiple("menuentries", true); FAILED(marked)) return marked;
  CJuxValue encoded;
  if (HRESULT hr =
          ObjectCallAction_EncodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(), own, answer,
                                            encoded, CJuxValue(), CJuxValueArray());
      FAILED(hr)) {
    return hr;
  }
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(), encoded);
}
