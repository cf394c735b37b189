// The list view's binding: what the control keeps from its attribute
// definition, the web configuration and the enterprise search's
// configuration for the rest of its life.
#include "framework/quellbrooksearch.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/transaction.h"
#include "lists/xmllistview.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kLayoutMultiple = 2;

// A web-configuration number: an integer or enumeration its number, a
// boolean 0 or 1, another kind 0; `number` kept when the setting holds none.
void ReadSetting(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObjectCache& setting,
                 std::int64_t& number) {
  CJuxValue value;
  // An unreadable setting keeps the default.
  DropResult("list view: web configuration setting",
             ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction,
                                                    setting, value));
  if (JuxLib::HasValue(value)) number = value.ToInteger();
}

// The enterprise search's own configuration says it is embedded: a true
// boolean or a number other than 0.
bool IsSearchEmbedded(const JuxLib::CJuxTransaction& transaction) {
  CJuxValue value;
  // An unreadable switch leaves the search apart.
  DropResult("list view: embedded search",
             ObjectCallAction_GetConfigurationValue(*JuxRef_EnterpriseSearchConfiguration(),
                                                    transaction, *JuxRef_searchembedded(), value));
  return JuxLib::HasValue(value) && value.ToBoolean();
}

}  // namespace

HRESULT CXMLListView::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const bool bound = SUCCEEDED(CXMLListViewBase::BindAttribute(attribute, name, reserved));
  const auto definition = CJuxObject::FromValue(attribute_definition);
  attribute_type = definition.GetAttribute(transaction, *JuxRef_attrtype());
  layout_word_ = JuxTools::IsMultipleAttribute(transaction, attribute_definition, attribute_type)
                     ? kLayoutMultiple
                     : 0;
  if (bound) is_object_list = definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() ? 1 : 0;
  ReadSetting(transaction, *JuxRef_listlimita(), config_limit_a);
  ReadSetting(transaction, *JuxRef_listlimitb(), config_limit_b);
  ReadSetting(transaction, *JuxRef_rowsperpage(), rows_per_page);
  if (is_object_list == 0) return S_OK;
  ReadSetting(transaction, *JuxRef_columnmenulimit(), column_menu_limit);
  bool available = false;
  // A check that fails offers no search.
  DropResult("list view: search availability",
             IsQuellbrookSearchAvailable(*GetContextNumber(), transaction, &available));
  qbk_search = available ? 1 : 0;
  if (available) qbk_embedded = IsSearchEmbedded(transaction) ? 1 : 0;
  return S_OK;
}
