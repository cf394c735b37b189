// ItemProperty: one numbered property of an application view's definition
// (an aggregate of JUX.1.1001.1.32437): an id, a text or expression, its
// evaluated value and a flag byte. A property switches a feature of the
// view or of its items on or off, names a text or gives a value; its
// targets restrict it to objects and items (branchtargets.h).
//
// Entries are loaded once with the view record and shared by the view
// nodes that keep them in their property lists; a node applies every entry
// of its list again, in order, after each evaluation, so a later entry of
// an id overrides an earlier one.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "juxlib/transaction.h"
#include "viewtree/setup/branchtargets.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

class AppView;
class Item;
class ViewManager;

struct ItemProperty : WytGuiBase::ParticleAllocator {
  // The id as a number.
  std::int32_t Id() const { return static_cast<std::int32_t>(id.ToInteger()); }
  // The expression parsed without failure.
  bool IsParsed() const;
  // The parsed expression (sharing the parse), else an expression of
  // "true" or "false" after the flag byte.
  JuxLib::CJuxExpression GetExpression() const;
  // The evaluated value when the expression is parsed, else the text as a
  // string value.
  JuxLib::CJuxValue GetEffectiveValue() const;

  // ---- Targets (JUX.1.1001.1.32423)
  JuxLib::CJuxValueArray targets;
  std::uint32_t target_count = 0;
  // The property id (JUX.1.1001.1.32438), an enumeration.
  JuxLib::CJuxValue id;
  // Unparsed (E_POINTER) until the text or lines compile.
  JuxLib::CJuxExpression expression;
  // JUX.1.1001.1.32439; cleared when the expression came from lines.
  WytGuiBase::AnsiStr text;
  // The evaluated value; blank until evaluated.
  JuxLib::CJuxValue value;
  // The text is an expression to evaluate per request.
  bool dynamic = false;
  // The fixed answer of "true"/"false" texts and of entries without text.
  bool flag = true;
};

// The first entry of `id` in `properties`; null when there is none.
ItemProperty* FindProperty(const WytGuiBase::LinkedList<ItemProperty*>& properties,
                           std::int32_t id);

// Loads targets, expression lines (JUX.1.1001.1.156182), text and id of
// `aggregate` and parses the entry. The status of the target list when it
// fails (the entry is then left as it was), else 0.
[[nodiscard]] HRESULT LoadPropertyEntry(ItemProperty& entry, const JuxLib::CJuxValue& aggregate);

// An entry of each property aggregate of the view definition `definition`
// (JUX.1.1001.1.32437), in order, appended to `entries`. A definition
// without properties has none; a refused read of the list answers its
// status; the first entry that fails to load answers its failure, the
// entries before it kept.
[[nodiscard]] HRESULT LoadViewProperties(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& definition,
                                         WytGuiBase::PtrStore<ItemProperty>& entries);

// Sets id, text or expression, the dynamic byte and the flag byte of
// `entry` by the rules of the id. `lines` (a string list) are compiled as
// one kernel expression and then replace the text. Ids 3, 4, 15, 16 and 17
// keep their text; 6, 7 and 57 stop after their lines; 12 and 13 without
// expression and text answer false; 35, 45, 46 and 51 compile their text
// but are not dynamic; every other id answers true without text, reads
// "true" and "false" (any case) as fixed answers and is else dynamic, its
// text compiled (id 5 stays as it is). 0.
[[nodiscard]] HRESULT ParsePropertyEntry(ItemProperty& entry, const JuxLib::CJuxValue& id,
                                         const WytGuiBase::AnsiStr& text,
                                         const JuxLib::CJuxValue& lines);

// ---- Applying an evaluated entry (the entry's value: GetEffectiveValue)
// To an application view: ids 11, 18 and 65 set the view's bytes, 15 its
// first or second property-15 text, 45, 46 and 51 its values; any other id
// goes into the settings slot of its id (5 also sets base byte 0). 0.
[[nodiscard]] HRESULT ApplyPageProperty(AppView& view, ItemProperty& entry);
// To an item: ids 1, 2, 10, 11, 14, 18, 65 and 66 set the item's bytes
// (1, 10, 14 and 18 with their stored flag bits), 3 and 15 its texts, 9
// its mode, 23 stored flag 0x10000 (unless property 14 or the bit-49
// marker is set), 35 its value kind code; any other id as for views. An
// item that holds property 10 off keeps it off. 0.
[[nodiscard]] HRESULT ApplyItemProperty(Item& item, ItemProperty& entry);
// Ids 12 (changeable), 13 (visibility) and 60 (single-value setting) go
// into the item's expression slots; any other entry is appended to the
// item's properties and applied. 0.
[[nodiscard]] HRESULT RouteItemProperty(Item& item, ItemProperty& entry);
