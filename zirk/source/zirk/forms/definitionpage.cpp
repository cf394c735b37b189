/*
 * Turns an object's list of item definitions into items on a page, with nested objects becoming
 * column children. BuildDefinitionPage sets caption and icon and passes on to AddDefinitionItems,
 * which runs SetupDefinitionItem for each definition; that one recurses through AddNestedColumns
 * when a definition names a nested object. The set-up is shared by the whole recursion: its base
 * names keep identifiers apart and its chain of expanding objects stops cycles. The first failing
 * HRESULT ends the loops, but an item is attached to its container even when its own set-up
 * failed.
 */
#include "forms/definitionpage.h"

#include "forms/cells/fieldorder.h"
#include "forms/columntree.h"
#include "forms/itemexpressions.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolstext.h"
#include "viewtree/explanations/explanationloader.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/tree/page.h"

#include <memory>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// Tells a switch that was not given from one given as false, which ToBoolean alone cannot do.
bool IsSetValue(const CJuxValue& value) { return !JuxLib::IsNullValue(value.Scalar()); }

// A true boolean, or a non-zero integer or enumeration.
bool IsTrue(const CJuxValue& value) { return value.ToBoolean(); }

// The definitions of `object`, in the order their predecessors give; none
// for an object whose list cannot be read. The list's failure.
HRESULT ReadItemDefinitions(const CJuxTransaction& transaction, const CJuxObject& object,
                            CJuxValueArray& definitions) {
  // Without the list this is a success that leaves `definitions` untouched, so callers pass a
  // fresh, empty array.
  if (!object.HasAttributeValue(transaction, *JuxRef_itemdefinitions()).ToBoolean()) {
    return S_OK;
  }
  // The read reports its failure inside the returned value, hence the check before the list is
  // used.
  const CJuxValue list = object.GetAttribute(transaction, *JuxRef_itemdefinitions());
  if (FAILED(list.GetResult())) return list.GetResult();
  CJuxValueArray read;
  if (const HRESULT hr = read.Assign(list); FAILED(hr)) return hr;
  definitions = OrderFieldsByPredecessor(read);
  return S_OK;
}

// The path's steps become the item's attribute path; the changeable flag
// runs false from the first step without its flag on.
HRESULT TakeDefinitionPath(Item& item, const CJuxValue& path, bool& changeable) {
  // Flags of true, false, true are recorded as true, false, false: the item can be changed only if
  // the whole way to its attribute can.
  for (const CJuxValue* step = CJuxValueArray::GetData(path); step != JuxLib::ValueArrayEnd(path);
       ++step) {
    const CJuxAggregate element = CJuxAggregate::FromValue(*step);
    // Once false, the flag is not read again, so a later true step cannot switch it back on.
    if (changeable) changeable = IsTrue(element.GetAttributeValue(*JuxRef_pathflag(), 0));
    const CJuxObject attribute =
        CJuxObject::FromValue(element.GetAttributeValue(*JuxRef_pathattribute(), 0));
    // A step without an attribute adds nothing to the path, but its flag has already counted
    // above.
    if (!JuxLib::HasValue(attribute)) continue;
    if (const HRESULT hr = item.attribute_path.Append(attribute, changeable, 0); FAILED(hr)) {
      return hr;
    }
  }
  const std::uint32_t count = item.attribute_path.GetCount();
  // An empty path is no error: the item keeps its blank definition, and `changeable` stays as the
  // caller set it.
  if (count == 0) return S_OK;
  ClassifySingleObject(item.attribute_path);
  item.definition = CJuxObject::FromValue(item.attribute_path.definitions[count - 1]);
  return S_OK;
}

// Names, caption, reference, switches and expressions of an item set up
// from `definition`; they are set whether or not its path could be read.
void DescribeDefinitionItem(ViewSetup& setup, Item& item, const CJuxAggregate& definition,
                            bool changeable) {
  // Runs after TakeDefinitionPath, since the fallbacks for caption, name and mandatory read the
  // path and the definition it left in the item.
  const CJuxTransaction& transaction = setup.transaction;
  AnsiStr caption = CJuxString::ToAnsiStr(definition.GetStr(transaction, *JuxRef_itemcaption()));
  // Noted before the fallback fills `caption`, else a caption borrowed from the attribute would
  // count as the definition's own.
  item.own_caption = !caption.IsEmpty();
  if (!item.own_caption) {
    caption =
        CJuxString::ToAnsiStr(GetNameOfLastObject(item.attribute_path.definitions, transaction));
  }
  AnsiStr name = CJuxString::ToAnsiStr(AggregateGetString_itemname(definition));
  if (name.IsEmpty()) {
    name = CJuxString::ToAnsiStr(ObjectGetString_langcode(item.definition, transaction));
  }
  item.SetNameAndIdentifier(name, setup.base_names, false);
  CJuxValue mandatory = definition.GetAttributeValue(*JuxRef_itemmandatory(), 0);
  // Asks whether a value is there, not whether it is true: a definition that says false must win
  // over an attribute that says true.
  if (!IsSetValue(mandatory)) {
    mandatory = item.definition.GetAttributeValue(transaction, *JuxRef_attrmandatory(), 0);
  }
  item.caption = caption;
  item.definition_reference = CJuxString::ToAnsiStr(item.definition.GetReference(false));
  item.search_item = setup.search_view;
  item.mandatory = !setup.search_view && IsTrue(mandatory);
  item.changeable = changeable;
  // A view that edits its items lets a changeable item be edited in place;
  // the preparation decides per request.
  item.definition_changeable = setup.editable_items && changeable;
  item.inline_capable = item.definition_changeable;
  ReadAttributeExpressions(item, transaction, setup.search_view, false);
}

// Marks `object` as being expanded for as long as it lives.
class NestedExpansion {
 public:
  NestedExpansion(ViewSetup& setup, const CJuxObject& object) : setup_(setup) {
    // The append can fail; `pushed_` remembers that, so the destructor does not cut off the entry
    // of an enclosing expansion.
    pushed_ = SUCCEEDED(setup_.expanding_objects.Append(object));
  }
  ~NestedExpansion() {
    JuxLib::CJuxValueArray& chain = setup_.expanding_objects;
    // Cutting the last entry is right because expansions are scoped objects that end in the
    // reverse order of their start.
    if (pushed_) DropResult("ending a nested expansion", chain.Trunc(chain.GetCount() - 1));
  }
  // A copy would cut the chain a second time when it ends.
  NestedExpansion(const NestedExpansion&) = delete;
  NestedExpansion& operator=(const NestedExpansion&) = delete;
  bool Pushed() const { return pushed_; }

 private:
  ViewSetup& setup_;
  bool pushed_ = false;
};

// One column child per definition of the nested object `nested`, each with
// its node in the item's first column tree.
HRESULT AddNestedColumns(ViewSetup& setup, Item& item, AppView& view, const CJuxObject& nested) {
  // Looks before the object itself is pushed, and only at the objects open at this moment. Two
  // sibling definitions may therefore name the same nested object, while one that leads back to
  // itself fails here instead of recursing without end.
  if (JuxLib::ValueArrayFindObject(setup.expanding_objects, nested, 0) != JuxLib::kNotFound) {
    return JuxTools::ErrorSub(*JuxRef_ErrRecursiveAttribute(),
                              CJuxString::ToAnsiStr(nested.GetName(setup.transaction)).View());
  }
  // Has to be a named local: it keeps `nested` on the chain through the recursion below and takes
  // it off on each return path.
  const NestedExpansion expansion(setup, nested);
  if (!expansion.Pushed()) return E_OUTOFMEMORY;
  CJuxValueArray definitions;
  HRESULT result = ReadItemDefinitions(setup.transaction, nested, definitions);
  for (std::uint32_t n = 0; n < definitions.GetCount() && SUCCEEDED(result); ++n) {
    // The particle allocator answers null when out of memory.
    auto column = std::make_unique<ColumnItem>(0);
    if (column == nullptr || !item.children.Append(column.get())) return E_OUTOFMEMORY;
    // The child list holds the column from here on, so the pointer gives it up; had the append
    // failed, the pointer would still have freed it.
    ColumnItem& child = *column.release();
    child.parent = &item;
    const CJuxAggregate definition = CJuxAggregate::FromValue(definitions[n]);
    // The column belongs to the nested object, not to the object of the page. This call may come
    // back into AddNestedColumns for a deeper level.
    result = SetupDefinitionItem(setup, child, view, nested, definition);
    CJuxAggregate node;
    // The node is built from the definition and caption that the set-up has just filled in. A
    // column whose set-up failed stays among the children but gets no node.
    if (SUCCEEDED(result)) result = CreateTreeNodeAggregate(child.definition, child.caption, node);
    if (SUCCEEDED(result)) result = AppendTreeNode(item, node, false);
  }
  return result;
}

// The page a per-attribute item goes to: a new page of `view` for a
// multi-valued object attribute outside a search view, else `page`.
HRESULT ChooseTargetPage(ViewSetup& setup, bool per_attribute_pages, AppView& view,
                         const CJuxValue& object, const Item& item, Page*& target) {
  const CJuxObject& definition = item.definition;
  // In these cases `target` is left alone and the item goes to the page the caller had preset.
  if (!per_attribute_pages || setup.search_view ||
      !definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() ||
      !JuxTools::IsMultipleAttribute(setup.transaction, definition)) {
    return S_OK;
  }
  // The page is completed before it joins the view; a caption that cannot be parsed leaves the
  // view as it was.
  auto own = std::make_unique<Page>(false, CJuxValue());
  if (own == nullptr) return E_OUTOFMEMORY;
  own->page_object = object;
  own->per_attribute = true;
  own->icon = GetAttributePageIcon(setup, item);
  if (const HRESULT hr = own->caption.Parse(item.caption); FAILED(hr)) return hr;
  if (!view.pages.Append(own.get())) return E_OUTOFMEMORY;
  // Changed only after the append has succeeded, so on failure the caller still holds a usable
  // page.
  target = own.release();
  return S_OK;
}

}  // namespace

HRESULT SetupDefinitionItem(ViewSetup& setup, Item& item, AppView& view, const CJuxValue& object,
                            const CJuxAggregate& definition) {
  const CJuxValue path = definition.GetAttribute(*JuxRef_pathelements());
  // A path failure is held back until the item has been described, so that the kept item still has
  // its names and caption.
  HRESULT result = path.GetResult();
  bool changeable = true;
  if (SUCCEEDED(result)) result = TakeDefinitionPath(item, path, changeable);
  item.object = object;
  DescribeDefinitionItem(setup, item, definition, changeable);
  if (FAILED(result)) return result;
  const CJuxObject nested = AggregateGetObject_nesteditems(definition);
  // Columns come after the description and before the explanations; a failure in them leaves the
  // explanations unloaded.
  if (JuxLib::HasValue(nested)) result = AddNestedColumns(setup, item, view, nested);
  if (FAILED(result)) return result;
  return LoadItemExplanations(setup, item, view);
}

HRESULT AddDefinitionItems(ViewSetup& setup, bool per_attribute_pages, AppView& view,
                           const CJuxValue& object, Page& page) {
  // Set even for an object that is no value; that case returns next, without marking the page as
  // built from definitions.
  page.page_object = object;
  if (!JuxLib::HasValue(object)) return S_OK;
  CJuxValueArray definitions;
  if (const HRESULT hr =
          ReadItemDefinitions(setup.transaction, CJuxObject::FromValue(object), definitions);
      FAILED(hr)) {
    return hr;
  }
  HRESULT result = S_OK;
  for (std::uint32_t n = 0; n < definitions.GetCount() && SUCCEEDED(result); ++n) {
    auto made = std::make_unique<Item>(0, 0);
    if (made == nullptr) return E_OUTOFMEMORY;
    Item& item = *made;
    result =
        SetupDefinitionItem(setup, item, view, object, CJuxAggregate::FromValue(definitions[n]));
    // Stays the given page when the set-up or the choice of a page fails, so the item always has a
    // place to go.
    Page* target = &page;
    if (SUCCEEDED(result)) {
      result = ChooseTargetPage(setup, per_attribute_pages, view, object, item, target);
    }
    // Appended whatever `result` says: a failed item is kept, and the loop condition then ends the
    // walk.
    if (!target->items.Append(made.get())) return E_OUTOFMEMORY;
    made.release();
  }
  // Reached after a failed item too, since the page may already hold items made from definitions.
  page.from_definitions = true;
  return result;
}

HRESULT BuildDefinitionPage(ViewSetup& setup, bool per_attribute_pages, AppView& view,
                            const CJuxValue& object, Page& page) {
  const CJuxTransaction& transaction = setup.transaction;
  // The object's name is object data: written as it stands.
  if (const HRESULT hr = page.caption.SetLiteral(
          CJuxString::ToAnsiStr(CJuxObject::FromValue(object).GetName(transaction)));
      FAILED(hr)) {
    return hr;
  }
  page.icon = JuxTools::GetObjectIcon(transaction, object);
  return AddDefinitionItems(setup, per_attribute_pages, view, object, page);
}

CJuxValue GetAttributePageIcon(const ViewSetup& setup, const Item& item) {
  const CJuxObject object_class =
      ObjectGetObject_attrobjectclass(item.definition, setup.transaction);
  // Either link may be missing, the attribute's class or the class's icon; both cases give a blank
  // value.
  if (!JuxLib::HasValue(object_class)) return {};
  const CJuxObject icon = ObjectGetObject_classicon(object_class, setup.transaction);
  return JuxLib::HasValue(icon) ? CJuxValue(icon) : CJuxValue();
}
