// The implementation record of a kernel object handle: the key of the object
// it names and a reference count. The store keeps one record per stored
// object and hands out references to it, so handles read from attributes
// and from lookups share it; a handle for a key that names nothing gets a
// record of its own. Handles compare by key, never by record. The store
// pins the records of its model objects (Store::PinModelObjects).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/store.h"

namespace JuxLib {

struct JuxObjectImp {
  std::int32_t refs;  // first: the value word's counted-block rule
  ObjectKey key;
  // The object's class when known at creation (classes never change); 0
  // lets the store answer.
  ObjectId class_id;

  // A record with count 1 for `key`; null when out of memory.
  static JuxObjectImp* New(const ObjectKey& key, ObjectId class_id = 0);
};

// The handle (tag 8) taking over the caller's reference to `imp`.
CJuxObject AdoptObject(JuxObjectImp* imp);
// The record a value holds (scalar); null for other values.
JuxObjectImp* GetObjectImp(const CJuxValue& value);

}  // namespace JuxLib
