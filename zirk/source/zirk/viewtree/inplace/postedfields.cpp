#include "viewtree/inplace/postedfields.h"

#include "input/requestinput.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/namedcontrol.h"
#include "viewtree/inplace/postedfieldlist.h"

#include <algorithm>

using WytGuiBase::AnsiStr;

namespace {

// The fields of the form named `letter` and a digit, appended to `fields`;
// S_FALSE when the form has none.
HRESULT SelectFields(const RequestValueList& form, char letter, PostedFieldList& fields) {
  FieldValueSelection selection;
  form.SelectFieldValues(letter, selection);
  for (std::size_t i = 0; i < selection.names.size(); ++i) {
    if (!fields.Append(selection.names[i], selection.values[i], selection.original_values[i])) {
      return E_OUTOFMEMORY;
    }
  }
  return selection.names.empty() ? S_FALSE : S_OK;
}

}  // namespace

HRESULT SelectPostedFields(RequestInput* request, PostedFieldList& fields) {
  if (request == nullptr) return E_POINTER;
  if (const HRESULT loaded = request->LoadForm(); FAILED(loaded)) return loaded;
  const HRESULT selected = SelectFields(request->GetFormList(), 'f', fields);
  return FAILED(selected) ? selected : S_OK;
}

HRESULT SelectInplaceFields(RequestInput* request, PostedFieldList& fields, bool text_only) {
  if (request == nullptr) return E_POINTER;
  if (const HRESULT loaded = request->LoadForm(); FAILED(loaded)) return loaded;
  const RequestValueList& form = request->GetFormList();
  if (!text_only) {
    const HRESULT selected = SelectFields(form, 'i', fields);
    if (selected != S_FALSE) return selected;
  }
  const HRESULT selected = SelectFields(form, 't', fields);
  return FAILED(selected) ? selected : S_OK;
}

void SplitEventArgument(std::string_view text, AnsiStr& command, AnsiStr& argument) {
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) {
    command = AnsiStr(text);
    return;
  }
  command = AnsiStr(text.substr(0, bar));
  argument = AnsiStr(text.substr(bar + 1));
}

std::uint32_t FindNameIndex(const std::vector<AnsiStr>& names, std::string_view name) {
  const auto found = std::find_if(names.begin(), names.end(),
                                  [name](const AnsiStr& entry) { return entry.View() == name; });
  return found == names.end() ? 0 : static_cast<std::uint32_t>(found - names.begin()) + 1;
}

bool IsNameListed(const ViewProcessContext& context, const JuxLib::CJuxValue& value) {
  if (context.named_controls == nullptr) return false;
  const AnsiStr text = JuxLib::CJuxString::ToAnsiStr(value);
  return FindNameIndex(context.named_controls->texts, text.View()) != 0;
}

bool IsPrefixListed(const ViewProcessContext& context, std::string_view prefix) {
  if (context.named_controls == nullptr) return false;
  const std::vector<std::string>& names = context.named_controls->names;
  return std::any_of(names.begin(), names.end(),
                     [prefix](const std::string& name) { return name.starts_with(prefix); });
}
