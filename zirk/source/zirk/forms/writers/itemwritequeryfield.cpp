// An item's field on a search form: its current condition, written through
// the item's own control; an object-list field shows the stored terms the
// search configuration maps to it; an item with sub-items and no template
// writes them as a grid of search fields.
#include "forms/grid/invokecalls.h"
#include "forms/grid/layoutitem.h"
#include "forms/writers/entryparts.h"
#include "h/droppedresult.h"
#include "h/indexpath.h"
#include "lists/query/querytextbuilder.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/item/itemvaluecalls.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/scopes/mappedobjects.h"
#include "viewtree/scopes/queryterms.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Bit 5 of the layout word: the field shows no condition of the record.
constexpr std::uint32_t kNoFiledConditionBit = 0x20;

// IViewQuery::ViewQuery of the control of `container`, in its writer scope;
// a control without it shows nothing.
HRESULT ViewQuery(ViewProcessContext& context, VCControlWriter& container,
                  const std::string& condition) {
  const HRESULT created = container.EnsureCreated(context, 1);
  if (FAILED(created)) return created;
  if (!container.view_query) return S_OK;
  const WriterScope<IViewQuery> scope(context, container.view_query.Get(),
                                      container.template_itf.Get(), container.template_branch.Get(),
                                      created);
  return scope->ViewQuery(condition.c_str());
}

// IEditQuery::EditQuery as the posted field named by the context's index
// path; a control without it shows the condition read-only.
HRESULT EditQuery(ViewProcessContext& context, VCControlWriter& container,
                  const std::string& condition) {
  {
    const WriterScope<IEditQuery> scope = VC::EnterEditQueryScope(context, container);
    if (SUCCEEDED(scope.Result())) {
      const WytGuiBase::AnsiStr field_name =
          FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
      return scope->EditQuery(condition.c_str(), field_name.GetChars());
    }
  }
  return ViewQuery(context, container, condition);
}

bool IsObjectListSearchField(const Item& item) {
  return item.value_kind == Item::kObjectListKind && item.query;
}

// The stored terms the search configuration maps to the field, in the
// record's order, shown through the field's control; the mapped terms
// become the item's variable. The result of the collection or of the
// variable; the control's is not answered.
HRESULT WriteObjectListField(Item& item, ViewProcessContext& context, const QueryTextTerms& query) {
  CJuxValueArray mapped;
  const HRESULT collected = CollectMappedObjects(
      query.transaction, query.search_object, JuxLib::CJuxObject::FromValue(item.object), mapped);
  if (FAILED(collected)) return collected;
  CJuxValueArray chosen;
  for (std::uint32_t i = 0; i < query.terms.GetCount(); ++i) {
    if (JuxLib::ValueArrayFindObject(mapped, query.terms[i], 0) != JuxLib::kNotFound) {
      DropResult("choosing a stored term", chosen.Append(query.terms[i]));
    }
  }
  const HRESULT stored = item.SetVariable(&context, mapped);
  // The field shows what the control can; its failure is not the form's.
  if (item.edit) {
    const WytGuiBase::AnsiStr field_name =
        FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
    DropResult("an object-list search field",
               EditValue(context, item.control_writer, &chosen, field_name.GetChars()));
  } else {
    DropResult("an object-list search field",
               ShowValueReadOnly(context, item.control_writer, &chosen));
  }
  return stored;
}

HRESULT WriteConditionField(Item& item, ViewProcessContext& context, const QueryTextTerms& query) {
  if (!item.readable) return S_OK;
  std::string condition;
  HRESULT result = S_OK;
  if (item.text_search) {
    result = BuildTextSearchCondition(query, condition);
  } else if ((item.layout_word & kNoFiledConditionBit) == 0) {
    if (const std::optional<std::string> filed = query.GetCondition(item.reference_path.View())) {
      condition = *filed;
    }
  }
  // The field shows what the control can; its failure is not the form's.
  if (item.edit) {
    DropResult("a search field", EditQuery(context, item.control_writer, condition));
  } else {
    DropResult("a search field", ViewQuery(context, item.control_writer, condition));
  }
  return result;
}

// The sub-items' search fields, one below the field's index each (mirrors
// and layout cells take none).
HRESULT WriteSearchCells(Item& item, ViewProcessContext& context, GridWriter& grid,
                         std::int32_t level, const QueryTextTerms& query) {
  const std::uint32_t depth = context.index_count;
  std::uint32_t index = 0;
  HRESULT result = S_OK;
  for (auto* node = item.children.GetHead(); node != nullptr && SUCCEEDED(result);
       node = node->next) {
    Item& child = *node->element;
    if (!IsIncludedItem(child)) continue;
    if (!child.mirror && !child.IsLayoutOnly()) {
      result = PushPathIndex(context, depth, index++, &child);
    }
    if (SUCCEEDED(result)) {
      result = WriteGridItem(grid, context, item.flat_view, child, level, &query);
    }
  }
  return result;
}

}  // namespace

HRESULT Item::WriteQueryField(ViewProcessContext& context, std::int32_t level,
                              const QueryTextTerms& query) {
  // Controls that call back into the engine meet the item as their scope.
  const ViewPageScope current(context, this);
  if (HasChildrenWithoutText()) return WriteQueryFields(context, level, query);
  if (value_kind != 0) {
    return IsObjectListSearchField(*this) ? WriteObjectListField(*this, context, query) : S_OK;
  }
  return WriteConditionField(*this, context, query);
}

HRESULT Item::WriteQueryFields(ViewProcessContext& context, std::int32_t level,
                               const QueryTextTerms& query) {
  ItemPreparation preparation;
  preparation.inline_edit = edit;
  preparation.edit = edit;
  HRESULT result = PrepareSubItems(*this, context, preparation);
  const std::uint32_t depth = context.index_count;
  GridWriter grid;
  if (SUCCEEDED(result)) {
    result =
        BuildGridLayout(grid, context, children,
                        {.build = true, .layout = layout_flag, .columns = nested_column_count});
  }
  if (SUCCEEDED(result)) result = ListEnter(context, flat_view, 0, 0, layout_flag ? 1 : 0);
  if (SUCCEEDED(result)) {
    grid.grid->Rewind();
    result = InvokeViewEnter(context, flat_view, level, 0, 0, false, nullptr);
  }
  if (SUCCEEDED(result)) result = WriteEntryBranches(context, false);
  if (SUCCEEDED(result)) result = WriteSearchCells(*this, context, grid, level, query);
  if (SUCCEEDED(result)) result = CloseGridRow(grid, context, flat_view);
  if (SUCCEEDED(result)) result = InvokeViewLeave(context, flat_view, nullptr);
  if (SUCCEEDED(result)) {
    const WriterScope<IFlatViewWriter> scope = VC::EnterWriterScope(context, flat_view);
    result = FAILED(scope.Result()) ? scope.Result() : grid.WriteNamedCells(context, *scope.get());
  }
  if (SUCCEEDED(result)) result = CallWriter(context, flat_view, &IFlatViewWriter::ListLeave);
  context.index_count = std::min(context.index_count, depth);
  return result;
}
