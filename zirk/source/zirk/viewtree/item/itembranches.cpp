// An item's template branches: which of them are written, in which order
// and how, each through the one writer of a branch (WriteTemplateBranch);
// and the texts of its branches that the page collects.
#include "h/juxrefs.h"
#include "viewtree/evaluation/controlcondition.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/templatebranchwriter.h"

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// An application branch whose application expression decides whether it
// is shown.
bool HasApplicationCondition(const TemplateBranch& branch) {
  const TemplateText& text = branch.text;
  return text.kind == TemplateText::kApplicationKind &&
         text.application.GetTag() == JuxLib::JuxTag::kObject &&
         SUCCEEDED(text.application_expression.GetStatus());
}

bool IsDefault(const TemplateBranch& branch) {
  return (branch.text.flags & TemplateText::kDefaultFlag) != 0;
}

bool TakesCallerIcon(const TemplateBranch& branch) {
  return (branch.text.flags & TemplateText::kCallerIconFlag) != 0;
}

// The icon every default branch written at once shows in place of its own.
AnsiStr DefaultBranchIconAddress() {
  const JuxLib::CJuxString address = JuxRef_DefaultBranchIcon()->GetAddress();
  const char* chars = address.GetChars();
  return AnsiStr(chars != nullptr ? chars : "");
}

// How a branch takes the walk's caller text: as its default icon, keeping
// its default flag, or not at all, losing that flag.
enum class CallerText { kIgnored, kDefaultIcon };

// Opens `branch` in the scope of `item` with its name as link text; it
// stays open. One the control fails to open is forgotten, not ended: the
// item is the cached view's, and would otherwise refuse every later branch
// as nested.
HRESULT OpenBranch(Item& item, ViewProcessContext& context, const TemplateBranch& branch,
                   const TemplateBranchWalk& walk, CallerText caller_text) {
  const bool takes_text = caller_text == CallerText::kDefaultIcon;
  const CJuxValue icon = JuxLib::CJuxString::FromAnsiStr(AnsiStr(walk.caller_text));
  BranchArguments arguments;
  if (takes_text) arguments.third = &icon;
  const bool open_before = item.open_branch != nullptr;
  const HRESULT opened = WriteTemplateBranch(item, context, branch.text, branch.name.GetChars(),
                                             arguments, "", takes_text, walk.with_key);
  if (FAILED(opened) && !open_before) {
    item.open_branch = nullptr;
    item.open_flags = 0;
  }
  return opened;
}

// Opens `branch` and ends it at once.
HRESULT WriteClosedBranch(Item& item, ViewProcessContext& context, const TemplateBranch& branch,
                          const TemplateBranchWalk& walk, CallerText caller_text) {
  const HRESULT opened = OpenBranch(item, context, branch, walk, caller_text);
  if (FAILED(opened)) return opened;
  return item.DetachControl(&context);
}

// A default branch written at once shows the default-branch icon in place
// of its own, and loses its default flag.
HRESULT WriteDefaultBranchNow(Item& item, ViewProcessContext& context, TemplateBranch& branch,
                              const TemplateBranchWalk& walk) {
  // The record is the cached view's: it gets its own icon back, so that a
  // later walk that defers it still sees that icon.
  const AnsiStr own_icon = branch.text.icon_address;
  branch.text.icon_address = DefaultBranchIconAddress();
  const HRESULT written = WriteClosedBranch(item, context, branch, walk, CallerText::kIgnored);
  branch.text.icon_address = own_icon;
  return written;
}

}  // namespace

HRESULT Item::WriteTemplateBranches(ViewProcessContext& context,
                                    const WytGuiBase::LinkedList<TemplateBranch*>& branches,
                                    const TemplateBranchWalk& walk) {
  TemplateBranch* deferred = nullptr;
  const auto* node = branches.GetHead();
  for (std::uint32_t n = branches.GetCount(); n > 0; --n, node = node->next) {
    TemplateBranch& branch = *node->element;
    if (!walk.query_mode && HasApplicationCondition(branch)) {
      const HRESULT evaluated = EvaluateControlCondition(branch, *this, context);
      if (FAILED(evaluated)) return evaluated;
    }
    if (!branch.shown || (walk.query_mode && branch.option16)) continue;
    HRESULT written = S_OK;
    if (IsDefault(branch) && deferred == nullptr) {
      if (walk.defer_default) {
        deferred = &branch;
        continue;
      }
      if (walk.skip_default) continue;
      written = WriteDefaultBranchNow(*this, context, branch, walk);
    } else if (TakesCallerIcon(branch)) {
      written = WriteClosedBranch(*this, context, branch, walk, CallerText::kDefaultIcon);
    } else {
      written = WriteClosedBranch(*this, context, branch, walk, CallerText::kIgnored);
    }
    if (FAILED(written)) return written;
  }
  if (deferred == nullptr) return S_OK;
  return OpenBranch(*this, context, *deferred, walk, CallerText::kDefaultIcon);
}

HRESULT Item::CollectBranchTexts(WytGuiBase::Queue& captions, WytGuiBase::Queue& icons,
                                 WytGuiBase::Queue& targets) const {
  const auto* node = application_branches.GetHead();
  for (std::uint32_t n = application_branches.GetCount(); n > 0; --n, node = node->next) {
    const TemplateBranch& branch = *node->element;
    if (!branch.shown) continue;
    for (std::uint32_t i = 0; i < branch.targets.GetCount(); ++i) {
      const AnsiStr target = JuxLib::CJuxString::ToAnsiStr(
          AggregateGetString_explanationtext(JuxLib::CJuxAggregate::FromValue(branch.targets[i])));
      if (!captions.Append(branch.text.caption) || !icons.Append(branch.text.icon_address) ||
          !targets.Append(target)) {
        return E_OUTOFMEMORY;
      }
    }
  }
  return S_OK;
}
