// An item's field on a search form: its current condition, written through
// the item's own control. Least form until search forms are built: an item
// with sub-items and no template, and an item with a kind value (an
// object-list field), write nothing; the condition is the one the query
// files under the item's reference path.
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/scopes/queryterms.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using JuxLib::CJuxValue;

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
          FormatIndexEntries(context.index_entries.data(), context.index_count, 0);
      return scope->EditQuery(condition.c_str(), field_name.GetChars());
    }
  }
  return ViewQuery(context, container, condition);
}

}  // namespace

HRESULT Item::WriteQueryField(ViewProcessContext& context, std::int32_t,
                              const QueryTextTerms& query) {
  if (HasChildrenWithoutText() || value_kind != 0) return S_OK;
  const std::string* filed = query.GetCondition(reference_path.View());
  const std::string condition = filed != nullptr ? *filed : std::string();
  // The field shows what the control can; its failure is not the form's.
  if (edit) {
    EditQuery(context, control_writer, condition);
  } else {
    ViewQuery(context, control_writer, condition);
  }
  return S_OK;
}
