/*
 * Decides whether an object is a compound by its class alone: IsCompound finds the class, then the
 * search goes depth first through it and its bases for a multi-valued object attribute.
 */
#include "juxlib/juxtoolscompound.h"

#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <optional>
#include <vector>

namespace JuxTools {

using namespace JuxLib;

namespace {

// An id without attribute information counts as holding nothing.
bool HoldsObjects(ObjectId attribute) {
  const std::optional<AttributeInfo> info = Store::Get().GetAttributeInfo(attribute);
  return info && info->multiple && info->kind == Meta::kObjectAttribute;
}

// The class or a base (each once) lists an attribute that holds objects.
bool ClassHoldsObjects(const CJuxTransaction& transaction, ObjectId class_id,
                       std::vector<ObjectId>& seen) {
  // A base shared by two branches is searched once. Answering false for it loses nothing, as a hit
  // on the first visit would already have ended the search.
  for (const ObjectId done : seen) {
    if (done == class_id) return false;
  }
  seen.push_back(class_id);
  const Store& store = Store::Get();
  CJuxValue listed;
  // If the attribute list cannot be read, the bases still get their turn.
  if (SUCCEEDED(store.Read(transaction, ObjectKey{class_id, 0}, Meta::kClassAttributes, listed))) {
    for (std::uint32_t i = 0; i < listed.GetValueCount(); ++i) {
      const std::optional<ObjectKey> key = Store::KeyOf(GetListElement(listed, i));
      if (key && HoldsObjects(key->id)) return true;
    }
  }
  for (const ObjectId base : store.GetBaseClasses(class_id)) {
    if (ClassHoldsObjects(transaction, base, seen)) return true;
  }
  return false;
}

}  // namespace

bool IsCompound(const CJuxTransaction& transaction, const CJuxValue& object) {
  const std::optional<ObjectKey> key = Store::KeyOf(object);
  if (!key) return false;
  const ObjectId class_id = Store::Get().GetClass(transaction, *key);
  std::vector<ObjectId> seen;
  return class_id != 0 && ClassHoldsObjects(transaction, class_id, seen);
}

}  // namespace JuxTools
