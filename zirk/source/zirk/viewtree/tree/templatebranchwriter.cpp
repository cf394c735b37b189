#include "viewtree/tree/templatebranchwriter.h"

#include "h/engineerror.h"
#include "h/indexpath.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/setup/templatetext.h"
#include "viewtree/tree/viewmanager.h"
#include "wytgui/escape.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

using WytGuiBase::AnsiStr;

namespace {

// `own` unless it is empty, else the text of the pass-through `fallback`
// (none when not given).
const char* OrDefault(const AnsiStr& own, const JuxLib::CJuxValue* fallback) {
  if (!own.IsEmpty() || fallback == nullptr) return own.GetChars();
  const char* chars = JuxLib::CJuxString::GetChars(*fallback);
  return chars != nullptr ? chars : "";
}

// The texts that say where a branch leads: its target, id text, the two
// references and the link text.
struct BranchTargets {
  std::string target;
  std::string id;
  std::string first;
  std::string second;
  std::string link;
};

std::string TextOf(const JuxLib::CJuxValue* value) {
  const char* chars = value != nullptr ? JuxLib::CJuxString::GetChars(*value) : nullptr;
  return chars != nullptr ? chars : "";
}

std::string QuotedUnlessEmpty(const std::string& text) {
  return text.empty() ? text : WytGuiBase::ExtendedQuote(text, '\'', 0);
}

// A branch with fixed link texts leads nowhere the writer computes; an
// explicit target other than "!" and "c" is the target itself. Otherwise
// the display text is the target, or the references name the control (the
// context's index path) and the application object, the caller's second
// text as given for "!" and "c", else both quoted.
BranchTargets ComputeTargets(const TemplateText& branch, const ViewProcessContext& context,
                             const char* link_text, const BranchArguments& arguments,
                             std::string_view explicit_target) {
  BranchTargets targets;
  if (branch.fixed_link) return targets;
  const bool as_given = explicit_target == "!" || explicit_target == "c";
  if (!explicit_target.empty() && !as_given) {
    targets.target = explicit_target;
    return targets;
  }
  targets.id = std::to_string(branch.kind);
  if (branch.kind <= 5000 && link_text != nullptr) targets.link = link_text;
  targets.target = branch.display_text.View();
  if (!targets.target.empty()) return targets;
  const std::string control_id(
      FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_').View());
  const std::string second_text = TextOf(arguments.second);
  if (branch.application.GetTag() == JuxLib::JuxTag::kObject) {
    targets.first = control_id;
    // The address text lives as long as its string value: keep the value.
    const JuxLib::CJuxString address =
        JuxLib::CJuxObject::FromValue(branch.application).GetAddress();
    const char* chars = address.GetChars();
    targets.second = chars != nullptr ? chars : "";
  } else if (as_given) {
    targets.first = control_id;
    targets.second = second_text;
  } else {
    targets.first = QuotedUnlessEmpty(control_id);
    targets.second = QuotedUnlessEmpty(second_text);
  }
  return targets;
}

// The description, followed by the key hint when a key is written and both
// are set.
std::string DescriptionOf(const TemplateText& branch, const JuxLib::CJuxValue* fallback,
                          bool with_key) {
  std::string description = OrDefault(branch.description, fallback);
  if (with_key && !branch.description.IsEmpty() && !branch.key_hint.IsEmpty()) {
    description += branch.key_hint.View();
  }
  return description;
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
  scope.open_branch = writer;
  scope.open_flags = flags;
  const BranchTargets targets =
      ComputeTargets(branch, context, text, arguments, mode != nullptr ? mode : "");
  const std::string description = DescriptionOf(branch, arguments.fifth, with_key);
  return writer->WriteBranch(
      static_cast<std::int32_t>(flags), targets.target.c_str(), targets.id.c_str(),
      targets.first.c_str(), targets.second.c_str(), OrDefault(branch.caption, arguments.fourth),
      description.c_str(), with_key ? OrDefault(branch.access_key, arguments.sixth) : "",
      OrDefault(branch.icon_address, arguments.third), with_key ? branch.key_modifiers : 0,
      &branch.target_object, branch.target_name.GetChars(), targets.link.c_str());
}
