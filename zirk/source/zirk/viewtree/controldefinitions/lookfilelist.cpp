/*
 * Works out the files of a look as they apply to a start object: the look's own list with override
 * entries merged over it. EffectiveLookFileList gets the start object and its bases from
 * BaseChain, goes through them from the farthest base back to the start, and merges the first
 * override found for each with MergeFileEntries. A file is identified by its name and object
 * together.
 */
#include "viewtree/controldefinitions/lookfilelist.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValueArray;

std::string FileName(const CJuxAggregate& entry) {
  return JuxLib::CJuxString::GetChars(AggregateGetString_filename(entry));
}

bool SameFile(const CJuxAggregate& a, const CJuxAggregate& b) {
  if (FileName(a) != FileName(b)) return false;
  const CJuxObject a_object = AggregateGetObject_fileobject(a);
  const CJuxObject b_object = AggregateGetObject_fileobject(b);
  // An entry without an object matches only another one without an object, even when the names are
  // equal.
  if (JuxLib::IsEmptyValue(b_object)) return JuxLib::IsEmptyValue(a_object);
  return a_object == b_object;
}

// The index of the first entry of `list` for the same file; -1 when none.
std::int64_t FindFile(const CJuxValueArray& list, const CJuxAggregate& entry) {
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (SameFile(CJuxAggregate::FromValue(list[i]), entry)) return i;
  }
  return -1;
}

bool GoesFirst(std::string_view name) { return name == "helpers.scss" || name == "sizes.scss"; }

// The file list of the first override of `overrides` for `object`; null
// when none is for it.
const JuxLib::CJuxValue* FirstOverride(const CJuxValueArray& overrides, const CJuxObject& object) {
  for (std::uint32_t i = 0; i < overrides.GetCount(); ++i) {
    if (AggregateGetObject_dispatcher(CJuxAggregate::FromValue(overrides[i])) == object) {
      // Points into the caller's array, so it is usable only while that array exists unchanged.
      return &overrides[i];
    }
  }
  return nullptr;
}

}  // namespace

std::vector<CJuxObject> BaseChain(const JuxLib::CJuxTransaction& transaction, CJuxObject start,
                                  BaseReader base) {
  std::vector<CJuxObject> chain;
  for (CJuxObject current = std::move(start); !JuxLib::IsEmptyValue(current);
       current = base(current, transaction)) {
    // Ends the walk when the bases form a loop: A with base B and B with base A give {A, B}. An
    // empty start gives an empty chain.
    for (const CJuxObject& met : chain) {
      if (met == current) return chain;
    }
    chain.push_back(current);
  }
  return chain;
}

void MergeFileEntries(CJuxValueArray& accumulated, const CJuxValueArray& entries) {
  if (accumulated.GetCount() == 0) {
    // Taken over as a whole, so entries are neither matched against each other nor moved to the
    // front.
    accumulated = entries;
    return;
  }
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    const std::int64_t found = FindFile(accumulated, entry);
    if (found >= 0) {
      const auto index = static_cast<std::uint32_t>(found);
      // Replaced at the same index, so an override does not change the order of the files.
      HRESULT replaced = accumulated.Delete(index);
      if (SUCCEEDED(replaced)) replaced = accumulated.Insert(index, entry);
      DropResult("replacing a look file entry", replaced);
    } else if (GoesFirst(FileName(entry))) {
      // Each such file goes to the very front: adding helpers.scss and then sizes.scss to {a.scss}
      // gives sizes.scss, helpers.scss, a.scss.
      DropResult("adding a look file entry first", accumulated.Insert(0, entry));
    } else {
      DropResult("adding a look file entry", accumulated.Append(entry));
    }
  }
}

CJuxValueArray EffectiveLookFileList(const JuxLib::CJuxTransaction& transaction,
                                     const CJuxObject& look, const CJuxObject& start,
                                     JuxLib::CJuxValue* change_time) {
  CJuxValueArray files = ObjectGetAggregateList_lookfiles(look, transaction);
  const CJuxValueArray overrides = ObjectGetAggregateList_lookoverrides(look, transaction);
  if (overrides.GetCount() > 0) {
    const std::vector<CJuxObject> chain =
        BaseChain(transaction, start, ObjectGetObject_dispatcherbase);
    // Runs from the farthest base to the start object, so the entries merged last, those nearest
    // to the start, win for the same file.
    for (auto object = chain.rbegin(); object != chain.rend(); ++object) {
      if (const JuxLib::CJuxValue* found = FirstOverride(overrides, *object)) {
        MergeFileEntries(files,
                         AggregateGetAggregateList_lookfiles(CJuxAggregate::FromValue(*found)));
      }
    }
  }
  // The time is that of the look itself, whichever overrides were merged; a caller that does not
  // need it passes null.
  if (change_time != nullptr) *change_time = ObjectGetDateTime_lookchanged(look, transaction);
  return files;
}
