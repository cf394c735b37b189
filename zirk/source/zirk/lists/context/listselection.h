// The selection of a list while it is prepared: read from the item's view
// variables (or from a selection a use case left on the request), matched
// with the rows and written back; ValueListContext::PrepareSelection and
// ResolveSelection (lists/context/valuelistcontext.h) do the matching.
// The variables are named by the item's identifier text and a suffix:
//   "_selection"        the selection (row indices, aggregates or objects)
//   "_selectionforce"   select and show the selection, once
//   "_selectioncolumn"  the column the selection belongs to
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class Item;
struct ViewProcessContext;

// A selection a use case leaves on the request for the next list, and the
// attribute definition of the list it is meant for (unset: any list).
struct PendingSelection {
  JuxLib::CJuxValueArray selection;
  JuxLib::CJuxObject attribute_definition;
};

// (lists/context/listselection.cpp)
// A copy of the pending selection when it is meant for the list of
// `attribute_definition`; empty otherwise and without one (null). The
// pending selection stays.
JuxLib::CJuxValueArray TakePendingSelection(const PendingSelection* pending,
                                            const JuxLib::CJuxObject& attribute_definition);

// The selection of `item` and whether it is forced. A set "_selectionforce"
// is taken from the request and scope dictionaries, so that it acts once;
// unforced, a pending selection for the item's list answers forced; else the
// item's "_selection" variable (Item::GetSelection), whose result answers.
[[nodiscard]] HRESULT ReadItemSelection(Item& item, ViewProcessContext& context,
                                        const PendingSelection* pending,
                                        JuxLib::CJuxValue& selection, JuxLib::CJuxValue& force);

// Sets the list of the call-context aggregate (variable 1 of
// JUX.1.1.1.637, its attribute JUX.1.1.1.3834) to `list` and writes the
// aggregate back. The result of writing it.
[[nodiscard]] HRESULT SetContextAggregateList(JuxLib::CJuxTransaction& transaction,
                                              const JuxLib::CJuxValue& list);

// Appends "row[#identification]" to `text`, ";" between entries.
void AppendSelectionEntry(WytGuiBase::AnsiStr& text, std::uint32_t row,
                          const JuxLib::CJuxString& identification);

// The first position from `start` whose element equals `value`
// (KernelValuesEqual); -1 without one.
std::int64_t FindEqualValue(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxValue& list, const JuxLib::CJuxValue& value,
                            std::uint32_t start);
