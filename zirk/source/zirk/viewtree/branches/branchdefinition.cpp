// Setting a template branch up from its branch definition aggregate.
#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsexpression.h"
#include "language/expressions/kernelbooleanexpression.h"
#include "language/texts/objectdisplaytext.h"
#include "state/acceleratorcache.h"
#include "state/acceleratorcachelookup.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/branches/accesskeys.h"
#include "viewtree/records/explanations.h"
#include "viewtree/records/objectexplanations.h"
#include "viewtree/setup/branchtargets.h"
#include "viewtree/templatebranch.h"
#include "wytgui/cleanstr.h"

#include <string>
#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The display kinds of JUX.1.1001.1.32414 that change the branch.
constexpr std::int64_t kShowTemplateText = 3;
constexpr std::int64_t kDefaultKind = 6;
constexpr std::int64_t kFlag20Kind = 7;
constexpr std::int64_t kKind8 = 8;
// Option 14: the icon is shown next to the caption too.
constexpr std::uint32_t kIconWithCaptionFlag = 0x100;
// The dispatcher option that asks for icons.
constexpr std::int64_t kIconsOption = 3;
// Without a configured key the access key goes with Alt.
constexpr std::int32_t kAccessKeyModifiers = 2;

constexpr std::string_view kOptionOn = "true || zirkoptbranch == ";
constexpr std::string_view kOptionOff = "false && zirkoptbranch == ";

AnsiStr Str(const JuxLib::CJuxString& text) { return AnsiStr(text.GetChars()); }

AnsiStr Display(const CJuxTransaction& transaction, const CJuxObject& object, bool with_menu) {
  if (!JuxLib::HasValue(object)) return AnsiStr();
  return AnsiStr(GetObjectDisplayText(transaction, object, with_menu));
}

// Where the options of the definition go: a byte of the record or a flag
// of its text block.
struct OptionEffect {
  std::int64_t option;
  bool TemplateBranch::*byte;
  std::uint32_t flag;
};

constexpr OptionEffect kOptions[] = {
    {1, &TemplateBranch::option1, 0},
    {3, &TemplateBranch::option3, 0},
    {5, &TemplateBranch::option5, 0},
    {6, &TemplateBranch::option6, 0},
    {7, &TemplateBranch::option7, 0},
    {13, nullptr, 0x4},
    {14, nullptr, kIconWithCaptionFlag},
    {15, &TemplateBranch::option15, 0},
    {16, &TemplateBranch::option16, 0},
    {17, nullptr, 0x10},
    {18, nullptr, 0x1},
    {19, nullptr, 0x2},
    {20, &TemplateBranch::option20, 0},
    {21, nullptr, 0x80},
    {22, &TemplateBranch::option22, 0},
};

void ApplyOptions(TemplateBranch& branch, const JuxLib::CJuxValueArray& options) {
  for (std::uint32_t i = 0; i < options.GetCount(); ++i) {
    const std::int64_t option = options[i].ToInteger();
    for (const OptionEffect& effect : kOptions) {
      if (effect.option != option) continue;
      if (effect.byte != nullptr) branch.*effect.byte = true;
      branch.text.flags |= effect.flag;
    }
  }
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() == word.size() && AnsiStr::Compare(text, word, true) == 0;
}

// The object a "zirkoptbranch" condition names after `prefix`; blank when
// none.
CJuxValue OptionObject(std::string_view condition, std::string_view prefix) {
  const std::string rest(condition.substr(prefix.size()));
  if (rest.empty()) return CJuxValue();
  const CJuxObject object = JuxLib::CJuxRuntime::GetObject(rest.c_str(), true);
  return JuxLib::HasValue(object) ? CJuxValue(object) : CJuxValue();
}

void ClassifyCondition(TemplateBranch& branch) {
  const std::string_view condition = branch.condition_text.View();
  branch.has_condition = false;
  branch.default_state = true;
  if (condition.empty() || EqualsIgnoringCase(condition, "true")) return;
  if (EqualsIgnoringCase(condition, "false")) {
    branch.default_state = false;
  } else if (condition.starts_with(kOptionOn)) {
    branch.branch_option = OptionObject(condition, kOptionOn);
    branch.branch_option_sense = true;
    branch.has_condition = true;
  } else if (condition.starts_with(kOptionOff)) {
    branch.branch_option = OptionObject(condition, kOptionOff);
    branch.branch_option_sense = false;
    branch.has_condition = true;
    branch.default_state = false;
  } else {
    branch.has_condition = true;
    if (branch.condition.GetStatus() == E_POINTER &&
        IsKernelBooleanExpression(branch.condition_text.GetChars())) {
      branch.condition = JuxLib::CJuxExpression::Parse(condition, JuxLib::kParseCompile);
    }
  }
  if (branch.has_condition) {
    branch.uses_row_value = branch.condition_text.Find("juxrowvalue") != AnsiStr::npos;
  }
}

// Removes every `marker` from `caption`; `flag` when there was one.
std::uint32_t TakeMarker(AnsiStr& caption, std::string_view marker, std::uint32_t flag) {
  return caption.Replace(marker, "") != 0 ? flag : 0;
}

}  // namespace

HRESULT TemplateBranch::ApplyDefinition(ViewProcessContext& context,
                                        const CJuxTransaction& transaction,
                                        const CJuxValue& context_value,
                                        const CJuxValue& definition_value, std::int32_t id,
                                        AccessKeys& keys, const CJuxValue& entry_object,
                                        const CJuxValue& help_roots) {
  const CJuxAggregate aggregate = CJuxAggregate::FromValue(definition_value);
  template_text = Str(AggregateGetString_templatetext(aggregate));
  definition = definition_value;
  name = Str(AggregateGetString_stepname(aggregate));
  text.kind = id;

  AnsiStr caption = Display(transaction, AggregateGetObject_captionobject(aggregate), false);
  if (caption.IsEmpty()) caption = Str(aggregate.GetStr(transaction, *JuxRef_objcaption()));
  AnsiStr description = Display(transaction, AggregateGetObject_descriptionobject(aggregate), true);
  if (description.IsEmpty()) {
    description = Str(aggregate.GetStr(transaction, *JuxRef_descriptiontext()));
  }
  const CJuxObject icon = AggregateGetObject_iconobject(aggregate);
  if (description.IsEmpty() && caption.IsEmpty() && JuxLib::HasValue(icon)) {
    description = Str(icon.GetStr(transaction, *JuxRef_objcaption()));
  }

  ApplyOptions(*this, AggregateGetEnumList_branchoptions(aggregate));

  const CJuxValue lines = aggregate.GetAttribute(*JuxRef_conditionarguments());
  if (lines.GetValueCount() > 0) {
    condition = JuxTools::GetKernelExpression(lines, JuxLib::kParseCompile);
    condition_text = AnsiStr(JuxTools::GetKernelExpressionText(lines));
  } else {
    condition_text = Str(AggregateGetString_conditiontext(aggregate));
  }
  ClassifyCondition(*this);

  HRESULT hr = LoadBranchTargets(targets, target_count, definition);
  if (SUCCEEDED(hr)) {
    hr = CollectObjectExplanations(explanations, context, help_roots, definition, entry_object,
                                   CJuxValue(), false);
    if (SUCCEEDED(hr)) {
      hr = BuildExplanationAggregates(explanations, transaction, CJuxValue(), CJuxValue(),
                                      context_value);
    }
  }

  boolean_option = AggregateGetBoolean_branchdefault(aggregate).ToBoolean();

  text.flags |= TakeMarker(caption, "<<<", 0x1) | TakeMarker(caption, ">>>", 0x2) |
                TakeMarker(caption, "[]", 0x4);
  caption = AnsiStr(WytGuiBase::CleanStr(caption.View()));
  if (description.IsEmpty()) description = caption;

  switch (AggregateGetEnum_branchkind(aggregate).ToInteger()) {
    case kShowTemplateText:
      text.display_text = template_text;
      break;
    case kDefaultKind:
      text.flags |= TemplateText::kDefaultFlag;
      break;
    case kFlag20Kind:
      text.flags |= 0x20;
      break;
    case kKind8:
      display_kind8 = true;
      break;
    default:
      break;
  }

  if (SUCCEEDED(hr)) hr = caption_template.Parse(caption);
  if (SUCCEEDED(hr)) hr = description_template.Parse(description);
  if (SUCCEEDED(hr)) hr = display_template.Parse(template_text);

  text.caption = caption;
  text.description = description;
  const CJuxObject target = AggregateGetObject_branchtargetobject(aggregate);
  if (JuxLib::HasValue(target)) {
    text.target_object = target;
    const JuxLib::CJuxString name_value = target.GetName(transaction);
    const std::string_view target_name = name_value.GetChars();
    text.target_name = AnsiStr(target_name.substr(0, target_name.find('&')));
  }

  const bool icon_asked = caption.IsEmpty() || (text.flags & kIconWithCaptionFlag) != 0 ||
                          context.HasDispatcherOption(kIconsOption);
  if (icon_asked && JuxLib::HasValue(icon)) text.icon_address = Str(icon.GetAddress());

  const CJuxObject combination = AggregateGetObject_branchkeycombination(aggregate);
  if (!option5) {
    if (JuxLib::HasValue(combination)) {
      const AcceleratorEntry& entry =
          AcceleratorCacheLookup(*GetAcceleratorCache(), transaction, combination);
      text.access_key = entry.key_name;
      text.key_modifiers = entry.modifiers;
      text.key_hint = entry.display_text;
      text.fixed_key = !entry.key_name.IsEmpty();
    }
    if (!text.fixed_key) text.key_modifiers = kAccessKeyModifiers;
  }
  text.Build(option5, &keys);

  shown = default_state && (text.HasContent() || HasTargetText(targets));
  return hr;
}
