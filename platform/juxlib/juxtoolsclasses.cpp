/*
 * Answers questions about classes and attributes: what is a view, which attributes can be shown,
 * searched or followed, which classes fit an attribute, and which flags a class carries. The class
 * questions build on TargetClass, where 0 means that the attribute narrows nothing; the attribute
 * questions build on IsVisibleAttribute. Unusable input gives false, 0 or an empty list, except in
 * the functions returning an HRESULT, which raise a kernel error. No state is kept here;
 * everything is asked of the store.
 */
#include "juxlib/juxtoolsclasses.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace JuxTools {

using namespace JuxLib;

namespace {

constexpr ObjectId kViewDefinition = MakeId(1, 2641);

// The class an object attribute's type names; 0 for any other attribute.
ObjectId TargetClass(const CJuxValue& attribute) {
  const std::optional<ObjectKey> key = Store::KeyOf(attribute);
  if (!key) return 0;
  const Store& store = Store::Get();
  const std::optional<AttributeInfo> info = store.GetAttributeInfo(key->id);
  if (!info || info->type == 0) return 0;
  // Value types such as strings are types too, but they do not derive from kObject and so name no
  // class.
  return store.IsDerivedFrom(info->type, Meta::kObject) ? info->type : 0;
}

// The attributes the class and then its bases list, each once.
void CollectClassAttributes(const CJuxTransaction& transaction, ObjectId class_id,
                            std::vector<ObjectId>& attributes) {
  // Goes depth first, a class before its bases: a class listing 1 and 2 over a base listing 2 and
  // 3 gives 1, 2, 3. A base reached by two paths is walked twice but adds nothing the second time.
  // The recursion ends only because base classes form no ring.
  const Store& store = Store::Get();
  CJuxValue listed;
  // A class whose list cannot be read adds nothing itself, but its bases are still visited.
  if (SUCCEEDED(store.Read(transaction, ObjectKey{class_id, 0}, Meta::kClassAttributes, listed))) {
    for (std::uint32_t i = 0; i < listed.GetValueCount(); ++i) {
      const std::optional<ObjectKey> key = Store::KeyOf(GetListElement(listed, i));
      if (key && std::find(attributes.begin(), attributes.end(), key->id) == attributes.end()) {
        attributes.push_back(key->id);
      }
    }
  }
  for (const ObjectId base : store.GetBaseClasses(class_id)) {
    CollectClassAttributes(transaction, base, attributes);
  }
}

}  // namespace

bool IsView(const CJuxTransaction& transaction, const CJuxValue& object) {
  const std::optional<ObjectKey> key = Store::KeyOf(object);
  if (!key) return false;
  const Store& store = Store::Get();
  // The class of the object is tested, not the object's own place among the classes.
  return store.IsDerivedFrom(store.GetClass(transaction, *key), kViewDefinition);
}

bool IsVisibleAttribute(const CJuxTransaction&, const CJuxValue& attribute) {
  const std::optional<ObjectKey> key = Store::KeyOf(attribute);
  if (!key || !Store::Get().GetAttributeInfo(key->id)) return false;
  // These four are attribute definitions like others, but are kept out of what counts as visible.
  for (const ObjectId own :
       {Meta::kObjName, Meta::kObjClass, Meta::kObjAddress, Meta::kObjComponent}) {
    if (key->id == own) return false;
  }
  return true;
}

bool IsSearchableAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute) {
  if (!IsVisibleAttribute(transaction, attribute)) return false;
  const Store& store = Store::Get();
  // The key can be taken without a test, since IsVisibleAttribute has already turned away values
  // that have none.
  const ObjectId kind = store.GetClass(transaction, *Store::KeyOf(attribute));
  return !store.IsDerivedFrom(kind, Meta::kContentAttribute) &&
         !store.IsDerivedFrom(kind, Meta::kDictionaryAttribute);
}

bool IsLocateAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute) {
  if (!IsVisibleAttribute(transaction, attribute)) return false;
  const Store& store = Store::Get();
  // Decides by the kind of the definition, whereas TargetClass decides by the type it names.
  return store.IsDerivedFrom(store.GetClass(transaction, *Store::KeyOf(attribute)),
                             Meta::kObjectAttribute);
}

HRESULT GetAvailableClasses(const CJuxTransaction& transaction, const CJuxValue& place,
                            const CJuxValue& attribute, std::int32_t, bool, CJuxValue& available,
                            CJuxValue& allowed) {
  const Store& store = Store::Get();
  const std::optional<ObjectKey> place_key = Store::KeyOf(place);
  if (!place_key || !store.Exists(transaction, *place_key)) {
    return RaiseKernelError(Meta::kErrNoObject, {});
  }
  const ObjectId target = TargetClass(attribute);
  // Without a class to narrow by, the list starts at kObject and takes in everything derived from
  // it.
  const ObjectId root = target != 0 ? target : Meta::kObject;
  CJuxValueArray classes;
  CJuxValueArray readable;
  // Each class goes into the full list, and into the second one only if the user may read it. So
  // `allowed` is a part of `available`, in the same order; a missing right is no failure.
  const auto add = [&](ObjectId id) {
    const CJuxObject class_object = store.MakeObject(id);
    if (const HRESULT appended = classes.Append(class_object); FAILED(appended)) return appended;
    if (!store.CheckRight(transaction, ObjectKey{id, 0}, Meta::kRightRead)) return S_OK;
    return readable.Append(class_object);
  };
  if (const HRESULT added = add(root); FAILED(added)) return added;
  for (const ObjectId derived : store.GetDerivedClasses(root)) {
    if (const HRESULT added = add(derived); FAILED(added)) return added;
  }
  // Both results are assigned after the last append, so a failure leaves the caller's values as
  // they were.
  available = classes;
  allowed = readable;
  return S_OK;
}

CJuxValueArray GetAllowedClasses(const CJuxTransaction& transaction, const CJuxValue& place,
                                 const CJuxValue& attribute, std::int32_t) {
  const Store& store = Store::Get();
  const std::optional<ObjectKey> place_key = Store::KeyOf(place.Scalar());
  const std::optional<ObjectKey> attribute_key = Store::KeyOf(attribute.Scalar());
  // Stricter than GetAvailableClasses: the attribute must be an object attribute, and other kinds
  // give an empty list instead of falling back to kObject.
  if (!place_key || !store.Exists(transaction, *place_key) || !attribute_key ||
      !store.IsDerivedFrom(store.GetClass(transaction, *attribute_key), Meta::kObjectAttribute)) {
    return {};
  }
  const ObjectId target = TargetClass(attribute.Scalar());
  const ObjectId allowed = target != 0 ? target : Meta::kObject;
  if (!store.CheckRight(transaction, ObjectKey{allowed, 0}, Meta::kRightRead)) return {};
  // Names the target class alone, without the classes derived from it, so the result has one entry
  // at most.
  return CJuxValueArray::FromObject(store.MakeObject(allowed));
}

bool HasAvailableClasses(const CJuxTransaction& transaction, const CJuxValue& place,
                         const CJuxValue& attribute, std::int32_t mode, bool flag) {
  CJuxValue available;
  CJuxValue allowed;
  // For a missing place the answer is false, but the kernel error has been raised on the way.
  if (FAILED(GetAvailableClasses(transaction, place, attribute, mode, flag, available, allowed))) {
    return false;
  }
  return allowed.GetValueCount() > 0;
}

HRESULT IsAllowedClass(const CJuxTransaction& transaction, const CJuxValue& class_object,
                       const CJuxValue&, const CJuxValue& attribute, std::int32_t,
                       const CJuxValue&) {
  const Store& store = Store::Get();
  const std::optional<ObjectKey> key = Store::KeyOf(class_object.Scalar());
  const ObjectId target = TargetClass(attribute);
  // With no target class, any value that has an object key passes; otherwise it must derive from
  // the target.
  if (key && (target == 0 || store.IsDerivedFrom(key->id, target))) return S_OK;
  return RaiseKernelError(Meta::kErrInvalidValue,
                          {key ? store.GetReferenceName(transaction, key->id) : std::string()});
}

CJuxValueArray GetHierarchyAttributesForObjects(const CJuxTransaction& transaction,
                                                const CJuxValue&, const CJuxValue& objects) {
  const Store& store = Store::Get();
  std::vector<ObjectId> classes;
  for (std::uint32_t i = 0; i < objects.GetValueCount(); ++i) {
    const std::optional<ObjectKey> key = Store::KeyOf(GetListElement(objects, i));
    const ObjectId class_id = key ? store.GetClass(transaction, *key) : 0;
    // One entry that is no object, or has no class, empties the whole answer: an attribute must
    // hold for all the objects.
    if (class_id == 0) return {};
    classes.push_back(class_id);
  }
  if (classes.empty()) return {};
  std::vector<ObjectId> candidates;
  // The first class is enough to draw candidates from, because an attribute that every class
  // defines is also defined by the first.
  CollectClassAttributes(transaction, classes.front(), candidates);
  CJuxValueArray hierarchy;
  for (const ObjectId attribute : candidates) {
    const ObjectId target = TargetClass(store.MakeObject(attribute));
    const bool followed =
        target != 0 && std::all_of(classes.begin(), classes.end(), [&](ObjectId c) {
          // Each class must define the attribute and also fit its target, so that following it can
          // lead to objects of the same sort again. For letters and memos that both derive from a
          // document class, an attribute pointing to documents qualifies; one pointing to letters
          // does not, as a memo is no letter.
          return store.ClassDefines(c, attribute) && store.IsDerivedFrom(c, target);
        });
    // The function returns the list itself and has no way to report a failed append; that
    // attribute is then absent and the loop goes on.
    if (followed)
      DropResult("appending a hierarchy attribute", hierarchy.Append(store.MakeObject(attribute)));
  }
  return hierarchy;
}

// Reads the flags from the class of the given object. For a class passed in, that means the flags
// of its own class; IsCompoundClass is the one that reads them from the class itself.
std::int64_t GetClassFlags(const CJuxTransaction& transaction, const CJuxValue& object) {
  const std::optional<ObjectKey> key = Store::KeyOf(object);
  if (!key) return 0;
  const Store& store = Store::Get();
  const ObjectId class_id = store.GetClass(transaction, *key);
  if (class_id == 0) return 0;
  CJuxValue flags;
  if (FAILED(store.ReadElement(transaction, ObjectKey{class_id, 0}, Meta::kClassFlags, 0, flags))) {
    return 0;
  }
  // A flags value that is not an integer counts as no flags set.
  return flags.GetTag() == JuxTag::kInteger ? flags.ToInteger() : 0;
}

bool IsCompoundClass(const CJuxTransaction& transaction, const CJuxValue& class_object) {
  const std::optional<ObjectKey> key = Store::KeyOf(class_object);
  if (!key) return false;
  CJuxValue flags;
  if (FAILED(Store::Get().ReadElement(transaction, ObjectKey{key->id, 0}, Meta::kClassFlags, 0,
                                      flags)) ||
      flags.GetTag() != JuxTag::kInteger) {
    return false;
  }
  // Tests the one bit, so other flags set beside it make no difference.
  return (flags.ToInteger() & kCompoundClassFlag) != 0;
}

bool IsCompound(const CJuxTransaction& transaction, const CJuxValue& value) {
  // GetClassFlags gives 0 whenever it cannot read the flags, so such a value counts as not
  // compound.
  return (GetClassFlags(transaction, value) & kCompoundClassFlag) != 0;
}

}  // namespace JuxTools
