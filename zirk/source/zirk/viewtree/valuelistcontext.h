// ValueListContext: the list being written for an item (its objects, the
// item whose rows they are, the item's state and the counters of the
// list's keys), in the least form the item conditions need; the list views
// complete it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"
#include "wytgui/kvmap.h"

#include <cstdint>
#include <string_view>

class Item;
struct InplaceEditor;
struct ViewProcessContext;

class ValueListContext {
 public:
  // The text that keeps of "objects" those meeting every condition:
  // "NOCHECK EVALUATE $objects WHERE (A) AND (B)", each condition bracketed
  // so that an OR inside one does not reach the others. Empty conditions and
  // those that are no string add nothing. False when the text cannot be
  // made. (viewtree/valuelistcontext.cpp)
  static bool BuildQueryBasedCondition(const JuxLib::CJuxValueArray& conditions,
                                       WytGuiBase::AnsiStr& query);

  // Keeps of `objects` those that satisfy every condition of `conditions`
  // (kernel query conditions), searched in the context's transaction. No
  // condition that adds a text changes nothing; a text that cannot be made
  // or a search that fails empties the list (traced), so that no row the
  // conditions exclude is shown. 0 always.
  HRESULT EvalQueryBasedCondition(const Item& item, const JuxLib::CJuxValueArray& conditions,
                                  JuxLib::CJuxValueArray& objects);

  // Asks the item for its state (GetState) once: a state value that is
  // unset, an error or a null reference is read; a set one stays.
  void FetchItemState();

  // The editor of the cell of `target` that shows `attributeDefinition`
  // of `objectClass` along `path`: the model's answer
  // (viewtree/inplaceeditor.h) evaluated through the thread's expression
  // cache in the context's transaction, with "objclass", "attrdef" and
  // "path" in the global scope and `target` as this-object. An argument
  // that is no kernel object asks nothing and finds none. 0 always.
  // (viewtree/inplaceapplication.cpp)
  HRESULT GetInplaceApplication(ViewProcessContext& context, const JuxLib::CJuxValue& target,
                                const JuxLib::CJuxValue& object_class,
                                const JuxLib::CJuxValue& attribute_definition,
                                const JuxLib::CJuxValueArray& path, InplaceEditor& editor);

  ViewProcessContext* context = nullptr;
  // The item whose rows are written; not owned.
  Item* item = nullptr;
  JuxLib::CJuxValueArray objects;
  // The item's state dictionary (FetchItemState).
  JuxLib::CJuxValue state;
  // Counters of the list's keys (SetKeyCounter).
  WytGuiBase::KVMap key_counters;
  // A column has a text filter, a query condition.
  bool has_filter_texts = false;
  bool has_filter_conditions = false;
};

// Sets the counter of `key` in `counters`, adding the key when it is new.
// False, with the map unchanged, when memory runs out.
bool SetKeyCounter(WytGuiBase::KVMap& counters, std::string_view key, std::int64_t counter);
