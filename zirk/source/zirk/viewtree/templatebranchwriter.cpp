/*
 * Opens a branch element through the context's interface, filling texts the branch record leaves
 * empty from the control's own arguments. Both refusals come before the scope is changed, so a
 * refused nested call leaves the open branch's state as it was.
 */
#include "viewtree/templatebranchwriter.h"

#include "h/engineerror.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/templatetext.h"
#include "viewtree/viewmanager.h"

#include <fmt/format.h>

#include <string>

using WytGuiBase::AnsiStr;

namespace {

// `own` unless it is empty, else the text of the pass-through `fallback`
// (none when not given).
const char* OrDefault(const AnsiStr& own, const JuxLib::CJuxValue* fallback) {
  // The record's own text wins; a fallback without characters becomes "", so the result is not
  // null on that path.
  if (!own.IsEmpty() || fallback == nullptr) return own.GetChars();
  const char* chars = JuxLib::CJuxString::GetChars(*fallback);
  return chars != nullptr ? chars : "";
}

}  // namespace

HRESULT WriteTemplateBranch(ViewManager& scope, ViewProcessContext& context,
                            const TemplateText& branch, const char* text,
                            const BranchArguments& arguments, const char* mode,
                            bool keep_default_flag, bool with_key) {
  if (scope.open_branch != nullptr) {
    return ReportEngineError(
        AnsiStr(fmt::format("nested branch detected: caption \"{}\", description \"{}\"",
                            branch.caption.View(), branch.description.View())));
  }
  ITemplateBranch* writer = context.current_template_branch;
  if (writer == nullptr) {
    return ReportEngineErrorText("template branch interface is not available");
  }
  std::uint32_t flags = branch.flags;
  if (!keep_default_flag) flags &= ~TemplateText::kDefaultFlag;
  // The scope is marked before the call, and the masked flags are kept, because EndBranch has to
  // get the same flags the element was opened with. With flags 5 and no `keep_default_flag`, both
  // see 1.
  scope.open_branch = writer;
  scope.open_flags = flags;
  const std::string id = std::to_string(branch.kind);
  const char* target = !branch.display_text.IsEmpty() ? branch.display_text.GetChars()
                                                      : (mode != nullptr ? mode : "");
  // Without `with_key`, the key and its modifiers are dropped together. The link text goes along
  // only for kinds up to 5000, so an application branch of kind 5013 passes "" there.
  return writer->WriteBranch(
      static_cast<std::int32_t>(flags), target, id.c_str(), "", "",
      OrDefault(branch.caption, arguments.fourth), OrDefault(branch.description, arguments.fifth),
      with_key ? OrDefault(branch.access_key, arguments.sixth) : "",
      OrDefault(branch.icon_address, arguments.third), with_key ? branch.key_modifiers : 0,
      &branch.target_object, branch.target_name.GetChars(),
      branch.kind <= 5000 && text != nullptr ? text : "");
}
