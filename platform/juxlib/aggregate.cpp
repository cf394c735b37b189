/*
 * Implements aggregates as values that hold a counted record of a type and its fields. Reads look
 * the field up in the shared record. Writes check the field against the type, convert the values,
 * and only then make the record private and store the list. Writing a single element takes the
 * same path: the list is read, changed and set again as a whole.
 */
#include "juxlib/aggregate.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "wytgui/refcount.h"

#include <algorithm>

namespace JuxLib {
namespace {

// The record, copied first when another holder shares it; null for a value
// that holds no aggregate.
JuxAggregateImp* MakePrivate(CJuxAggregate& aggregate) {
  // A sole holder's record is changed in place. Otherwise the fields go into a new record and
  // `aggregate` is switched to it, so the other holders keep the old values. The returned pointer
  // is owned by `aggregate`; the caller must not release it.
  JuxAggregateImp* imp = GetAggregateImp(aggregate);
  if (imp == nullptr || WytGuiBase::IsUnshared(imp)) return imp;
  JuxAggregateImp* copy = JuxAggregateImp::New(imp->type);
  if (copy == nullptr) return nullptr;
  copy->fields = imp->fields;
  aggregate = AdoptAggregate(copy);
  return copy;
}

bool TypeListsField(ObjectId type, ObjectId attribute) {
  // The list is read from the type object itself (version 0) with a default transaction. `fields`
  // has to stay alive during the search, as `data` points into it.
  const CJuxValue fields = JuxLib::Store::Get().ReadUnchecked(CJuxTransaction(), ObjectKey{type, 0},
                                                              Meta::kAggregateAttributes);
  const CJuxValue* data = CJuxValueArray::GetData(fields);
  return std::any_of(data, data + fields.GetValueCount(), [&](const CJuxValue& field) {
    const auto key = JuxLib::Store::KeyOf(field);
    return key && key->id == attribute;
  });
}

}  // namespace

CJuxAggregate CJuxAggregate::Create(const CJuxObject& type_or_attribute) {
  const JuxLib::Store& kernel = JuxLib::Store::Get();
  ObjectId type = type_or_attribute.GetID();
  // An attribute definition is replaced by the type it declares; any other object is taken as the
  // type itself. The class check below then decides for both.
  if (const auto info = kernel.GetAttributeInfo(type)) type = info->type;
  const ObjectId type_class = kernel.GetClass(CJuxTransaction(), ObjectKey{type, 0});
  if (!kernel.IsDerivedFrom(type_class, Meta::kAggregateType)) return CJuxAggregate();
  return AdoptAggregate(JuxAggregateImp::New(type));
}

CJuxObject CJuxAggregate::GetTypeDefinition() const {
  const JuxAggregateImp* imp = GetAggregateImp(*this);
  if (imp == nullptr || imp->type == 0) return CJuxObject();
  return JuxLib::Store::Get().MakeObject(imp->type);
}

CJuxValue CJuxAggregate::GetAttribute(const CJuxObject& attribute) const {
  // A value without a record gives a blank, while an aggregate whose field was never set gives an
  // empty list, so callers can tell the two apart.
  if (GetAggregateImp(*this) == nullptr) return CJuxValue();
  return GetAggregateField(*this, attribute.GetID());
}

CJuxValue CJuxAggregate::GetAttributeValue(const CJuxObject& attribute, std::uint32_t index) const {
  // The element read in the field's list itself, which is not copied.
  const JuxAggregateImp* imp = GetAggregateImp(*this);
  if (imp == nullptr) return GetListElement(CJuxValue(), index);
  const CJuxValue* list = imp->Find(attribute.GetID());
  return list != nullptr ? GetListElement(*list, index) : GetListElement(CJuxValueArray(), index);
}

HRESULT CJuxAggregate::SetAttribute(const CJuxObject& attribute, const CJuxValue& list) {
  const JuxAggregateImp* current = GetAggregateImp(*this);
  if (current == nullptr) return OLE_E_BLANK;
  const ObjectId field = attribute.GetID();
  if (field == 0) return OLE_E_BLANK;
  // A record without a type has no field list to check against and takes any field.
  if (current->type != 0 && !TypeListsField(current->type, field)) {
    return RaiseKernelError(Meta::kErrNoAttribute,
                            {CJuxString::GetChars(attribute.GetName(CJuxTransaction()))});
  }
  // Checks and conversion come before MakePrivate, so a refused value leaves the aggregate
  // unchanged and still sharing its record.
  CJuxValue converted;
  if (HRESULT result = JuxLib::Store::Get().ConvertForAttribute(field, list, converted);
      FAILED(result))
    return result;
  // `current` must not be used from here on: the aggregate may now hold another record.
  JuxAggregateImp* imp = MakePrivate(*this);
  if (imp == nullptr) return E_OUTOFMEMORY;
  imp->Set(field, std::move(converted));
  return S_OK;
}

HRESULT CJuxAggregate::SetAttributeValue(const CJuxObject& attribute, const CJuxValue& value,
                                         std::uint32_t index) {
  // Works on a copy of the list. With two values present, index 2 appends a third; SetAttribute
  // then checks the field and converts the whole list again.
  CJuxValue list = GetAttribute(attribute);
  const HRESULT result = SetListElement(list, value, index);
  return FAILED(result) ? result : SetAttribute(attribute, list);
}

bool CJuxAggregate::HasAttributeValue(const CJuxObject& attribute, std::uint32_t index) const {
  return HasValue(GetAttributeValue(attribute, index));
}

CJuxString CJuxAggregate::GetStr(const CJuxTransaction&, const CJuxObject& attribute) const {
  const CJuxValue list = GetAttribute(attribute);
  const auto info = JuxLib::Store::Get().GetAttributeInfo(attribute.GetID());
  std::string text;
  // A multilingual field holds several texts, so the store picks one from the whole list; other
  // fields use their scalar value.
  if (info && info->multilingual) {
    text = JuxLib::Store::Get().PickLanguageText(list, 0);
  } else {
    text = KernelText(list.GetScalarEx());
  }
  return CJuxString::FromCStr(text.c_str());
}

CJuxAggregate CJuxAggregate::Copy() const {
  const JuxAggregateImp* imp = GetAggregateImp(*this);
  if (imp == nullptr) return CJuxAggregate();
  // Plain assignment would share the record; this makes a separate one at once.
  JuxAggregateImp* copy = JuxAggregateImp::New(imp->type);
  if (copy != nullptr) copy->fields = imp->fields;
  return AdoptAggregate(copy);
}

}  // namespace JuxLib
