/*
 * Creates, fills and reads single breadcrumb entries, and moves whole trails between the
 * transaction, the kernel's decoder and the caller. The readers share one template that reads an
 * object again by its address, which makes their results comparable with each other and with the
 * objects NewBreadcrumbEntry stores.
 */
#include "viewtree/history/breadcrumbentry.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The generated accessor is a template argument, so a reader differs from the others only in the
// field it names.
template <CJuxObject (*kRead)(const CJuxAggregate&)>
CJuxObject Field(const CJuxValue& entry) {
  return ReadObjectByAddress(kRead(CJuxAggregate::FromValue(entry)));
}

}  // namespace

CJuxAggregate CreateBreadcrumbAggregate() {
  return CJuxAggregate::Create(*JuxRef_BreadcrumbEntry());
}

CJuxAggregate NewBreadcrumbEntry(const CJuxValue& object) {
  CJuxAggregate entry = CreateBreadcrumbAggregate();
  AggregateSet_startobject(entry, ReadObjectByAddress(object));
  return entry;
}

void ClearBreadcrumbEntryText(CJuxAggregate& entry) {
  // Setting the attribute to an empty list is what clears it; NameRepeatedEntries can then give
  // the entry a new text.
  DropResult("clearing a breadcrumb entry text",
             entry.SetAttribute(*JuxRef_entrytext(), CJuxValueArray()));
}

void AttachBreadcrumbView(CJuxAggregate& entry, const CJuxValue& view) {
  AggregateSet_startview(entry, view);
  const bool form_page = CJuxObject::FromValue(view).HasClass(*JuxRef_FormPage()).ToBoolean();
  if (form_page) {
    AggregateSet_startformpage(entry, view);
  } else {
    AggregateSet_startformview(entry, view);
  }
}

CJuxObject BreadcrumbEntryObject(const CJuxValue& entry) {
  return Field<AggregateGetObject_startobject>(entry);
}
CJuxObject BreadcrumbEntryView(const CJuxValue& entry) {
  return Field<AggregateGetObject_startview>(entry);
}
CJuxObject BreadcrumbEntryAttribute(const CJuxValue& entry) {
  return Field<AggregateGetObject_startformview>(entry);
}
CJuxObject BreadcrumbEntryFormPage(const CJuxValue& entry) {
  return Field<AggregateGetObject_startformpage>(entry);
}

// For an entry attached to a form page the attribute is not what was set, so the answer falls back
// to the view, which is that same page.
CJuxObject BreadcrumbEntryTarget(const CJuxValue& entry) {
  const CJuxObject attribute = BreadcrumbEntryAttribute(entry);
  return JuxLib::HasValue(attribute) ? attribute : BreadcrumbEntryView(entry);
}

CJuxValueArray LoadBreadcrumbTrail(const JuxLib::CJuxTransaction& transaction) {
  CJuxValueArray trail;
  // The variable, slot and type must be the same as in StoreBreadcrumbTrail, or a stored trail is
  // not found.
  const CJuxValue kept =
      transaction.GetVariable(*JuxRef_TxVarEngine(), kBreadcrumbTxSlot, *JuxRef_BreadcrumbEntry());
  if (kept.GetValueCount() > 0) {
    DropResult("loading the breadcrumb", trail.Assign(kept, JuxLib::CJuxType::AGGREGATE));
  }
  return trail;
}

HRESULT StoreBreadcrumbTrail(JuxLib::CJuxTransaction& transaction, const CJuxValue& trail) {
  return transaction.SetVariable(*JuxRef_TxVarEngine(), kBreadcrumbTxSlot,
                                 *JuxRef_BreadcrumbEntry(), trail);
}

HRESULT DecodePostedBreadcrumb(const JuxLib::CJuxTransaction& transaction, const CJuxValue& text,
                               CJuxValueArray& entries, bool& cut) {
  // Starts as an empty list, so that a decoder that fills in nothing leaves a count of 0.
  CJuxValue decoded = CJuxValueArray();
  CJuxValue cut_flag;
  const HRESULT hr = ObjectCallAction_RestoreBreadcrumb(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                        transaction, text, decoded, cut_flag);
  // Whatever the caller had in `entries` is removed even when decoding fails.
  entries.Clear();
  HRESULT listed = S_OK;
  if (decoded.GetValueCount() > 0) listed = entries.Assign(decoded, JuxLib::CJuxType::AGGREGATE);
  cut = cut_flag.ToBoolean();
  // The kernel's own status comes first; a failure to list the entries is reported only when the
  // kernel succeeded. S_OK with a failed Assign gives the failure, S_FALSE with a good one stays
  // S_FALSE.
  return SUCCEEDED(hr) && FAILED(listed) ? listed : hr;
}
