// ItemProperty: one numbered property of an application view's definition
// (an id, a text or expression, its evaluated value and a flag byte), the
// target tests that restrict properties and branches to objects and items,
// and how an entry is applied to a view node.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

class AppView;
class Item;
class ViewManager;

struct ItemProperty : WytGuiBase::ParticleAllocator {
  // The parsed expression, else an expression of "true" or "false" after
  // the flag byte.
  JuxLib::CJuxExpression GetExpression() const;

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

// Loads targets, lines, text and id of `aggregate` and parses the entry.
// The status of the target list when it fails, else 0.
HRESULT LoadPropertyEntry(ItemProperty& entry, const JuxLib::CJuxValue& aggregate);
// Sets id, text or expression and the two bytes by the property rules.
HRESULT ParsePropertyEntry(ItemProperty& entry, const JuxLib::CJuxValue& id,
                           const WytGuiBase::AnsiStr& text, const JuxLib::CJuxValue& lines);

// ---- Target tests (a target applies to an object when its object list is
// empty or holds the object)
// Without targets, or some target applies to `object` and names no item.
bool TargetsApplyToView(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object);
// The first target applying to `object` whose name is `name` or
// `second_name`; with `out` its JUX.1.1001.1.32433 text is copied.
bool MatchNamedTarget(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object,
                      const char* name, const char* second_name, WytGuiBase::AnsiStr* out);
// Counts the named targets for an item: `plain` without a
// JUX.1.1001.1.32433 value, `with_text` with one (its text appended to
// `texts`). Whether either count is not 0.
bool CountNamedTargets(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object,
                       const char* name, const char* second_name, std::uint32_t* plain,
                       std::uint32_t* with_text, JuxLib::CJuxValueArray* texts);

// ---- Applying an evaluated entry
HRESULT ApplyPageProperty(AppView& view, ItemProperty& entry);
HRESULT ApplyItemProperty(Item& item, ItemProperty& entry);
// Ids 12, 13 and 60 go into the item's expression slots; any other entry is
// appended to the item's properties and applied.
HRESULT RouteItemProperty(Item& item, ItemProperty& entry);
