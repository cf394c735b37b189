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

struct StoredObject;

struct JuxObjectImp {
  std::int32_t refs;  // first: the value word's counted-block rule
  ObjectKey key;
  // The object's class when known at creation (classes never change); 0
  // lets the store answer.
  ObjectId class_id;
  // Where the store keeps the object while this is the store's own record
  // of it; null otherwise. Set and cleared under the store's exclusive lock
  // whenever stored objects come, go or move, read under its shared lock.
  const StoredObject* stored = nullptr;

  // A record with count 1 for `key`; null when out of memory.
  static JuxObjectImp* New(const ObjectKey& key, ObjectId class_id = 0);
};

// The handle (tag 8) taking over the caller's reference to `imp`.
CJuxObject AdoptObject(JuxObjectImp* imp);
// The record a value holds (scalar); null for other values.
JuxObjectImp* GetObjectImp(const CJuxValue& value);

}  // namespace JuxLib
