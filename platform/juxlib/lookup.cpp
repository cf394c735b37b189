#include "juxlib/lookup.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace JuxLib {
namespace {

std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

CJuxObject ObjectOrBlank(ObjectId id) {
  return id != 0 ? JuxLib::Store::Get().MakeObject(id) : CJuxObject();
}

}  // namespace

CJuxObject CJuxRuntime::GetObjectA(const char* address, bool resolve) {
  const std::string_view text = TextOf(address);
  const JuxLib::Store& store = JuxLib::Store::Get();
  if (!resolve) {
    if (const auto parsed = ParseAddress(text); parsed && !parsed->stamp) {
      return store.MakeObject(parsed->address.GetID());
    }
  }
  const auto reference = ParseReference(text);
  const bool named = ParseAddress(text) || ParseIdentification(text) ||
                     (reference && !reference->component.empty());
  if (!named) return CJuxObject();
  const auto key = store.Resolve(text);
  return key ? store.MakeObject(*key) : CJuxObject();
}

CJuxObject CJuxRuntime::GetObject(const char* address, bool resolve) {
  return GetObjectA(address, resolve);
}

CJuxValue CJuxRuntime::GetObjects(const CJuxTransaction& /*transaction*/, const char* addresses,
                                  bool resolve) {
  CJuxValueArray objects;
  std::string_view rest = TextOf(addresses);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('+'), rest.size());
    const CJuxObject object = GetObjectA(std::string(rest.substr(0, end)).c_str(), resolve);
    if (HasValue(object)) DropResult("appending to objects", objects.Append(object));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return objects;
}

CJuxObject CJuxRuntime::GetComponentObject(const CJuxObject& kind, const char* reference, bool) {
  return ObjectOrBlank(JuxLib::Store::Get().FindByReference(TextOf(reference), kind.GetID()));
}

CJuxObject CJuxRuntime::GetLanguage(const char* reference, bool) {
  return ObjectOrBlank(JuxLib::Store::Get().FindByReference(TextOf(reference), Meta::kLanguage));
}

CJuxObject CJuxRuntime::GetSoftwareComponent(const char* reference, bool) {
  const ObjectId id = JuxLib::Store::Get().FindComponent(TextOf(reference));
  if (id != 0) return JuxLib::Store::Get().MakeObject(id);
  CJuxObject unset;
  static_cast<CJuxValue&>(unset) = CJuxValue::Unset();
  return unset;
}

CJuxObject CJuxRuntime::GetAttributeDefinition(const char* reference, bool) {
  return ObjectOrBlank(
      JuxLib::Store::Get().FindByReference(TextOf(reference), Meta::kAttributeDefinition));
}

CJuxObject CJuxRuntime::GetObjectClass(const char* reference, bool) {
  return ObjectOrBlank(JuxLib::Store::Get().FindByReference(TextOf(reference), Meta::kObjectClass));
}

CJuxValue CJuxRuntime::GetDerivedObjectClasses(const CJuxObject& class_object) {
  CJuxValueArray classes;
  for (ObjectId id : JuxLib::Store::Get().GetDerivedClasses(class_object.GetID())) {
    DropResult("appending to classes", classes.Append(JuxLib::Store::Get().MakeObject(id)));
  }
  return classes;
}

CJuxObject CJuxRuntime::GetBaseObjectClass(const CJuxObject& class_object) {
  const auto bases = JuxLib::Store::Get().GetBaseClasses(class_object.GetID());
  return ObjectOrBlank(bases.empty() ? 0 : bases.front());
}

CJuxDictionary CJuxRuntime::CreateDictionary(std::uint32_t flags) {
  return CJuxDictionary::Create(flags);
}

CJuxAggregate CJuxRuntime::CreateAggregate(const CJuxObject& type_or_attribute) {
  return CJuxAggregate::Create(type_or_attribute);
}

CJuxContent CJuxRuntime::CreateContent(const CJuxObject& owner) {
  return CJuxContent::Create(owner);
}

}  // namespace JuxLib
