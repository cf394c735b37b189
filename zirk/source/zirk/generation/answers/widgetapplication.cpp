#include "generation/answers/widgetapplication.h"

#include "generation/answers/resultapplication.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxValue;

namespace {

// Copies `key` of `decoded` as `parameter` when it holds a value of `tag`.
HRESULT CopyPresent(const JuxLib::CJuxDictionary& decoded, const char* key,
                    JuxLib::CJuxDictionary& parameters, const char* parameter, JuxLib::JuxTag tag) {
  const CJuxValue value = decoded.GetEntryValue(key);
  if (value.GetTag() != tag) return S_OK;
  return SetParameterEntry(parameters, parameter, value);
}

}  // namespace

HRESULT ShowWidgetApplication(ViewProcessContext& context, const char* expression) {
  if (expression == nullptr || *expression == '\0') return S_OK;
  CJuxValue decoded_value;
  CJuxValue unused;
  const HRESULT decoded_result = ObjectCallAction_DecodeClientText(
      JuxLib::CJuxRuntime::GetCurrentUser(), context.transaction,
      JuxLib::CJuxString::FromCStr(expression), decoded_value, CJuxValue(), unused);
  if (FAILED(decoded_result)) return decoded_result;
  const JuxLib::CJuxDictionary decoded = JuxLib::CJuxDictionary::FromValue(decoded_value);
  const CJuxValue object = decoded.GetEntryValue("obj");
  const CJuxValue page = decoded.GetEntryValue("page");
  const CJuxValue attribute = decoded.GetEntryValue("attr");
  if (!JuxLib::HasValue(object) || (!JuxLib::HasValue(page) && !JuxLib::HasValue(attribute))) {
    return S_OK;
  }
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT set = SetParameterEntry(parameters, "mosk_object", object);
  if (SUCCEEDED(set)) set = SetParameterEntry(parameters, "mosk_page", page);
  if (SUCCEEDED(set)) set = SetParameterEntry(parameters, "mosk_attrdef", attribute);
  if (SUCCEEDED(set)) {
    set = CopyPresent(decoded, "ctrlidpfx", parameters, "mosk_ctrlidpfx", JuxLib::JuxTag::kString);
  }
  if (SUCCEEDED(set)) {
    set = CopyPresent(decoded, "widgetsize", parameters, "mosk_ctrlwidgetsize",
                      JuxLib::JuxTag::kInteger);
  }
  if (SUCCEEDED(set)) {
    set = CopyPresent(decoded, "widgetformaction", parameters, "mosk_ctrlwidgetformaction",
                      JuxLib::JuxTag::kObject);
  }
  if (FAILED(set)) return set;
  return StartResultApplication(context, *JuxRef_WidgetApplication(), parameters);
}
