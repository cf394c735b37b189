// The objects a field offers and their order.
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtoolslocalobjects.h"
#include "juxlib/juxtoolsobjectsort.h"
#include "values/objectvaluecontext.h"
#include "values/objectvaluecontextreads.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

bool ObjectValueContext::IsValueAttribute() const {
  const CJuxObject attribute = CJuxObject::FromValue(attribute_);
  return attribute.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() ||
         attribute.HasClass(*JuxRef_EnumAttribute()).ToBoolean();
}

// Takes the offer from one of three sources. An object or enumeration attribute uses the value
// hints and falls back to the value itself. Any other attribute that is read-only or has
// object_option_ 0 uses the hints and falls back to a local search. The rest go straight to the
// local search. definitions and indices are filled by GetValuePath alone, so they stay as the
// caller passed them whenever hints are found.
HRESULT ObjectValueContext::GetOptionObjects(const CJuxValue& value, CJuxValueArray* objects,
                                             bool* from_hints, bool* read_only,
                                             CJuxValueArray* definitions, CJuxValueArray* indices) {
  *from_hints = true;
  *read_only = context_.IsReadOnly();
  HRESULT hr = S_OK;
  if (IsValueAttribute()) {
    context_.GetValueHints(objects);
    if (objects->GetCount() == 0) {
      *from_hints = false;
      // The return below skips both the append and the sort, so the objects keep the order Assign
      // gives them.
      hr = objects->Assign(value, JuxLib::CJuxType::OBJECT);
      if (SUCCEEDED(hr)) hr = context_.GetValuePath(definitions, indices);
      return hr;
    }
  } else if (object_option_ == 0 || *read_only) {
    context_.GetValueHints(objects);
    if (objects->GetCount() == 0) {
      *from_hints = false;
      // Without kFlagLocalObjects the offer stays empty and is returned with S_OK; the current
      // value is not added to an empty offer.
      if ((context_.GetFlags() & kFlagLocalObjects) != 0) *objects = HintLocalObjects(*read_only);
    }
  } else {
    *from_hints = false;
    hr = context_.GetValuePath(definitions, indices);
    // The search runs even when the value path could not be read. The path's error then wins, and
    // the search's own result counts only after a good path.
    HRESULT variables = S_OK;
    *objects = SearchLocalObjects(GetOwnerObject(), kLocalObjectsEdited, *definitions, *indices,
                                  &variables);
    if (SUCCEEDED(hr)) hr = variables;
  }
  if (SUCCEEDED(hr) && objects->GetCount() > 0) {
    // The current value has to be among the options, so it is appended when the source left it out
    // and skipped when it is already there. This comes before the sort so that it takes its sorted
    // place.
    if (JuxLib::HasValue(value) &&
        JuxLib::ValueArrayFindObject(*objects, value, 0) == JuxLib::kNotFound) {
      hr = objects->Append(value);
    }
    SortObjects(*objects);
  }
  return hr;
}

CJuxValueArray ObjectValueContext::HintLocalObjects(bool read_only) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  CJuxValueArray found = JuxTools::GetLocalObjects(
      transaction, GetOwnerObject(), attribute_,
      read_only ? kLocalObjectsReadOnly : kLocalObjectsEdited, false,
      GetLocalObjectsLimit(transaction), CJuxValue(), CJuxValue(), CJuxValue());
  // The service is fetched into the context's own member, so a later call that finds it there does
  // not ask again. Without a service the handover is skipped and the found objects are still
  // returned.
  if (!context_.value_hint_service) {
    DropResult("asking for the value hint service",
               context_.GetValueHintServiceEx(context_.value_hint_service));
  }
  if (context_.value_hint_service) {
    // The engine keeps them for the field's next requests; the offer stands
    // without.
    DropResult("handing the local objects to the value hints",
               context_.value_hint_service->SetValueHint(found));
  }
  return found;
}

// Sorts in place. kNone keeps the order of the source, which leaves an appended current value
// last.
void ObjectValueContext::SortObjects(CJuxValueArray& objects) {
  switch (sort_mode_) {
    case SortMode::kNone:
      return;
    case SortMode::kNameAscending:
    case SortMode::kNameDescending:
      JuxTools::JuxSortByName(context_.GetTransaction(), objects, nullptr,
                              sort_mode_ == SortMode::kNameAscending, false);
      return;
    case SortMode::kReferenceAscending:
    case SortMode::kReferenceDescending:
      JuxTools::JuxSortByReference(objects, nullptr, sort_mode_ == SortMode::kReferenceAscending);
      return;
  }
}
