// Expanding one node of an explore tree: the pages and items of the tree's
// explore view become node entries for the node's object, and an item the
// objects it holds.
//
// A group entry (a page or an item) is a dictionary made with flags 9 with
// "sx" the caption, "bx" the page's icon, "ix" its position (from 0), "vx"
// the attribute definition (of a page: of its first item; blank for a page
// without items) and, when its expansion succeeded, "cx" its object
// entries. An object entry holds "ox" the object, "vx" the attribute
// definition of the item that holds it and "ix" its position.
//
//   ExploreNodeRequest request;            // compound objects, versions
//   HRESULT hr = ExploreNode(use_case, node, request, entries, tree_object);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/lookup/viewusecase.h"
#include "wytgui/ansistr.h"

class AppView;
class Item;
struct ViewProcessContext;

// What the tree asks of one expansion.
struct ExploreNodeRequest {
  // Only compound objects the user may read (JUX.1.1.1.336) are answered.
  bool compound_only = true;
  // 0 the kernel's order, 2 by name descending, another value ascending;
  // unset: the item's sort order (JUX.1.1.1.5974), else ascending.
  JuxLib::CJuxValue sort_order;
  // Each object is replaced by the version the view shows.
  bool versions = true;
  // The client's dictionaries: the call's values and variables.
  JuxLib::CJuxValue first_dictionary;
  JuxLib::CJuxValue second_dictionary;
};

// The entries of `node` in the explore view `use_case` names (the cached
// view of its view definition) into `entries`, and the tree object of the
// last item expanded into `tree_object`. Telemetry event 218. The view's
// failure, else that of the expansion.
[[nodiscard]] HRESULT ExploreNode(const ViewUseCase& use_case, const JuxLib::CJuxObject& node,
                                  const ExploreNodeRequest& request,
                                  JuxLib::CJuxValueArray& entries, JuxLib::CJuxValue& tree_object);

// The expansion over the prepared pages of `view`: a view of one page (its
// condition met, no page kind) answers the objects of its only active item
// directly, else a group entry per shown item, each counted in "ix" whether
// shown or not; a view of several pages answers a group entry per page met
// and not hidden by the user (dispatcher option 15), the first acceptable
// item's objects as its "cx", or, when one page is met, those objects
// directly. The first failure; the entries made before it stay.
[[nodiscard]] HRESULT ExpandViewNodes(AppView& view, ViewProcessContext& context,
                                      const ExploreNodeRequest& request,
                                      JuxLib::CJuxValueArray& entries,
                                      JuxLib::CJuxValue& tree_object);

// The objects `item` holds of the context's object, as object entries
// appended to `children`: filtered, resolved to their versions and sorted as
// `request` says, then handed to the definition's preparation method
// (JUX.1.1.1.12602) and the tree object's filter (JUX.1.1.1.6607) when the
// item's state reads. The tree object is the filter (JUX.1.1.1.7241) of the
// item's first column tree, else of the list settings GetNodeTreeObject
// finds. Runs under the item's call context. Telemetry event 247. The first
// failure.
[[nodiscard]] HRESULT ExploreItemNode(Item& item, ViewProcessContext& context,
                                      const ExploreNodeRequest& request,
                                      JuxLib::CJuxValueArray& children,
                                      JuxLib::CJuxValue& tree_object);

// A new group entry into `entry`. The first failure of setting its keys,
// which leaves the keys after it unset.
[[nodiscard]] HRESULT FillNodeEntry(JuxLib::CJuxValue& entry, const WytGuiBase::AnsiStr& caption,
                                    const JuxLib::CJuxValue& icon,
                                    const JuxLib::CJuxValue& definition, std::int64_t index);

// With `compound_only`, keeps of `list`, in order, the compound objects
// (JuxTools::IsCompound) the user may read (JUX.1.1.1.336); without, the
// list stays as it is.
void FilterCompoundObjects(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValueArray& list,
                           bool compound_only);

// The object (JUX.1.1.1.7241) of the list settings aggregate of
// `definition` on `object` in `state`; blank without an aggregate.
JuxLib::CJuxValue GetNodeTreeObject(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxValue& object,
                                    const JuxLib::CJuxObject& definition,
                                    const JuxLib::CJuxValue& state);
