// The kernel tools' sort framework. A sort orders its elements through items
// it makes for one run only: Sort asks CreateItem for an item per element,
// lets PrepareItem give each its key, orders the items by their Compare
// (stable: equal items keep their order, ascending and descending alike),
// takes the elements in the new order and gives every item back through
// DestroyItem.
//
//   JuxSortItem   base of the items; Compare against an item of the same sort
//   JuxSort       base of the sorts
//   JuxSortIndex  values ordered by integer keys. Its items are the
//                 foundation's JuxSortItemIndex (h/sortitem.h); the class is
//                 defined there with them (h/sortitem.cpp), whole in each
//                 library that sorts by index, since its type and virtual
//                 table must live in the one module that makes its items
//   JuxSortStr    values ordered by a text each: ASCII letter case ignored,
//                 then byte for byte. The text is the value's kernel text
//                 unless a derived sort says otherwise (GetText)
//   JuxSortEnumEntries
//                 enumeration entries (aggregates of Meta::kEnumEntry) ordered
//                 by their display text: the names in the current user's
//                 language, or the reference name when references are shown
//                 or the entry has no name
//
//   JuxSortIndex sort;
//   sort.Init(priorities, texts);   // two lists of one count
//   sort.Sort(true);
//   CJuxValueArray ordered = sort.GetSorted();
#pragma once

#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/particle.h"

#include <string>
#include <vector>

namespace JuxTools {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

class JuxSortItem : public WytGuiBase::ParticleAllocator {
 public:
  virtual ~JuxSortItem() = default;
  // <0, 0 or >0 against `other`, an item of the same sort.
  virtual int Compare(const JuxSortItem& other) const = 0;
  // The value word in which the sort gives the item its key; null for items
  // that hold none.
  virtual CJuxValue* GetKey() { return nullptr; }
};

class JuxSort {
 public:
  virtual ~JuxSort() = default;
  // A new item for `element`; null when out of memory.
  virtual JuxSortItem* CreateItem(void* element) = 0;
  // Frees an item of CreateItem; nothing for null.
  virtual void DestroyItem(JuxSortItem* item) = 0;

  // Orders the elements. E_OUTOFMEMORY, the order unchanged, when an item
  // cannot be made.
  HRESULT Sort(bool ascending);

 protected:
  // Gives a new item of `element` its key, before any comparison.
  virtual void PrepareItem(JuxSortItem& item, void* element) const;

  // The elements, in the order of the last Sort.
  std::vector<void*>& Elements() { return elements_; }
  const std::vector<void*>& Elements() const { return elements_; }

 private:
  std::vector<void*> elements_;
};

class JuxSortIndex : public JuxSort {
 public:
  JuxSortItem* CreateItem(void* element) override;
  void DestroyItem(JuxSortItem* item) override;

  // The values to sort and their keys, read with CJuxValue::ToInteger; both
  // counted as lists, of one count (E_INVALIDARG otherwise).
  HRESULT Init(const CJuxValue& keys, const CJuxValue& values);
  // The values in the order of the last Sort.
  CJuxValueArray GetSorted() const;

 protected:
  void PrepareItem(JuxSortItem& item, void* element) const override;

 private:
  struct Entry {
    CJuxValue key;
    CJuxValue value;
  };
  std::vector<Entry> entries_;
};

class JuxSortStr : public JuxSort {
 public:
  JuxSortItem* CreateItem(void* element) override;
  void DestroyItem(JuxSortItem* item) override;

  // The values to sort, counted as a list.
  HRESULT Init(const CJuxValue& values);
  // The values in the order of the last Sort; `texts`, when given, receives
  // their texts in the same order.
  CJuxValueArray GetSorted(CJuxValueArray* texts = nullptr) const;

 protected:
  // The text `value` is sorted by.
  virtual std::string GetText(const CJuxValue& value) const;

 private:
  struct Entry {
    CJuxValue value;
    std::string text;
  };
  std::vector<Entry> entries_;
};

class JuxSortEnumEntries : public JuxSortStr {
 public:
  // `transaction` is accepted as the kernel tools' callers pass it: an
  // entry's texts are its own.
  JuxSortEnumEntries(const JuxLib::CJuxTransaction& transaction, bool show_reference);

 protected:
  std::string GetText(const CJuxValue& entry) const override;

 private:
  bool show_reference_;
};

}  // namespace JuxTools
