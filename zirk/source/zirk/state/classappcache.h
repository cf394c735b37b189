// The thread's class applications: for each class, the applications its
// lines (JUX.1.1001.1.32513) assign to keys, with what it inherits from
// its parent classes. A class and each of its parents are read once per
// cache life.
//
//   EngineCacheRef<ClassAppCache> cache = GetClassAppCache();
//   const ClassAppEntry* entry = cache->Find(transaction, class_object);
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "juxlib/transaction.h"
#include "state/enginecacheregistry.h"

#include <cstdint>
#include <map>
#include <string_view>

// Three parallel lists: applications[i] and flags[i] belong to keys[i].
struct ClassAppEntry {
  JuxLib::CJuxValueArray keys;
  JuxLib::CJuxValueArray applications;
  JuxLib::CJuxValueArray flags;

  // The application (and, when asked, the flag) of the first position of
  // `key`; both blank when the key is absent or is no value to look up
  // (blank, an error, empty). S_OK either way.
  [[nodiscard]] HRESULT Lookup(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxValue& key, JuxLib::CJuxValue& application,
                               JuxLib::CJuxValue* flag) const;
};

class ClassAppCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "ClassAppCache!ClassAppCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("ClassAppCache");

  // The entry of `class_object`, filled on its first lookup from the class
  // and its parent's entry (JUX.1.1.1.217, found the same way); null for a
  // value that is no object, and for a class whose entry could not be filled
  // (which is then not kept).
  const ClassAppEntry* Find(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxValue& class_object);

  // Fills `entry` from the lines of `class_object`: the parent's lists
  // first, then each line's key, application and flag, a line whose key is
  // already there replacing that position's application and flag. A class
  // without lines gets the parent's lists; a list of lines that cannot be
  // read leaves the entry empty, without them. A failed edit of the lists
  // ends the fill with its code.
  [[nodiscard]] static HRESULT FillEntry(ClassAppEntry& entry,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& class_object,
                                         const ClassAppEntry* parent);

 private:
  // By the class's object id.
  std::map<std::int64_t, ClassAppEntry> entries_;
};

EngineCacheRef<ClassAppCache> GetClassAppCache();
