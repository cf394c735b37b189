#include "juxlib/uictxparameters.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string_view TrimSpacesAndTabs(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The spelling of `name` in `names`; `name` itself without a list; empty
// when the list leaves it out.
std::string KeyOf(std::string_view name, const JuxLib::CJuxValue& names) {
  const std::uint32_t count = names.GetValueCount();
  if (count == 0) return std::string(name);
  const JuxLib::CJuxValue* listed = JuxLib::CJuxValueArray::GetData(names);
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* chars = JuxLib::CJuxString::GetChars(listed[i]);
    const std::string_view candidate = chars != nullptr ? chars : "";
    if (candidate.size() == name.size() &&
        strncasecmp(candidate.data(), name.data(), name.size()) == 0) {
      return std::string(candidate);
    }
  }
  return {};
}

// Whether the name text holds an option line or the dictionary an entry.
bool HasParameterSources(const WytGuiBase::AnsiStr& name,
                         const JuxLib::CJuxDictionary& parameters) {
  const char* chars = name.GetChars();
  if (chars != nullptr && std::strchr(chars, '=') != nullptr) return true;
  return parameters.GetTag() == JuxLib::JuxTag::kDictionary && parameters.GetEntryCount() > 0;
}

}  // namespace

JuxLib::CJuxDictionary UICtx::SetParameters(HRESULT, const JuxLib::CJuxTransaction&,
                                            const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                            const JuxLib::CJuxObject&,
                                            const JuxLib::CJuxValue& text,
                                            const JuxLib::CJuxValue& names) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  const char* chars = JuxLib::CJuxString::GetChars(text);
  std::string_view rest = chars != nullptr ? chars : "";
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = KeyOf(TrimSpacesAndTabs(line.substr(0, equals)), names);
    if (key.empty()) continue;
    const std::string value(line.substr(equals + 1));
    DropResult("setting an entry of parameters",
               parameters.SetEntryValue(key.c_str(), JuxLib::CJuxString::FromCStr(value.c_str())));
  }
  return parameters;
}

const JuxLib::CJuxDictionary& UICtx::GetCombinedParameters() {
  const bool changed = parameters_changed.GetTag() == JuxLib::JuxTag::kStatus &&
                       parameters_changed.GetResult() == S_FALSE;
  const bool built = combined_parameters.GetTag() == JuxLib::JuxTag::kDictionary;
  if (built && !changed) return combined_parameters;
  // Every operation marks the parameters changed, and most controls have
  // none: an empty dictionary built before serves again.
  if (!built || combined_has_entries || HasParameterSources(control_name, control_parameters)) {
    // The options of the control's name text ("Mode=hr"), then those of the
    // dictionary the control was given, which win; in a dictionary of the
    // context's own, so that callers never see the caller's dictionary change.
    combined_parameters =
        SetParameters(S_OK, JuxLib::CJuxTransaction(), JuxLib::CJuxValue(), JuxLib::CJuxValue(),
                      JuxLib::CJuxObject(), JuxLib::CJuxString::FromCStr(control_name.GetChars()),
                      JuxLib::CJuxValue());
    if (control_parameters.GetTag() == JuxLib::JuxTag::kDictionary) {
      for (std::uint32_t i = 0; i < control_parameters.GetEntryCount(); ++i) {
        const WytGuiBase::AnsiStr key = control_parameters.GetEntryKey(i);
        DropResult("copying an entry into the combined parameters",
                   combined_parameters.CopyEntry(control_parameters, key.GetChars()));
      }
    }
    combined_has_entries = combined_parameters.GetEntryCount() > 0;
  }
  parameters_changed = JuxLib::CJuxValue();
  return combined_parameters;
}
