// The two steps of an item's preparation for a request: its evaluations
// (options, properties, access, rules, zoom, its own control's container and
// its mode), then the settings of a view-mode item that depend on its
// control.
#include "viewtree/item/itempreparation.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/result.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/evaluation/viewhint.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemstate.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/appview.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The view's option word: bit 1 leaves the mandatory rules unevaluated.
constexpr std::uint32_t kNoMandatoryRulesOption = 0x2;
// The layout word of a prepared container: bit 1 the item is a container,
// bit 2 the control decides the mode, bit 3 a list shown complex.
constexpr std::uint32_t kLayoutContainer = 0x2;
constexpr std::uint32_t kLayoutControlDecides = 0x4;
constexpr std::uint32_t kLayoutComplexList = 0x8;
// The item's kind flags word: bit 1 a view item, shown in view mode unless
// it is edited.
constexpr std::int32_t kViewItemKind = 0x2;
constexpr char kStaticProgId[] = "RIDUZI.XMLStatic";
// The option that keeps a line-display attribute under a zoom path.
constexpr std::int64_t kKeepLineDisplayOption = 30;

bool HasClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_object) {
  return JuxLib::HasValue(object) && object.HasClass(*class_object).ToBoolean();
}

// The answer of a rule that gave one: its customised value when it has one.
bool RuleAnswer(const BooleanItemState& state) {
  return state.customised ? state.customised_result : state.expression_result;
}

bool HasOption(const JuxLib::CJuxValueArray& options, std::int64_t option) {
  for (std::uint32_t i = 0; i < options.GetCount(); ++i) {
    if (options[i].ToInteger() == option) return true;
  }
  return false;
}

// The first attribute of the item's path: the one access is granted for.
CJuxObject FirstPathAttribute(const Item& item) {
  if (item.attribute_path.GetCount() == 0) return item.definition;
  return CJuxObject::FromValue(item.attribute_path.definitions[0]);
}

bool PathHasClass427(const Item& item) {
  const JuxLib::CJuxValueArray& definitions = item.attribute_path.definitions;
  for (std::uint32_t i = 0; i < definitions.GetCount(); ++i) {
    if (HasClass(CJuxObject::FromValue(definitions[i]), JuxRef_AggregateAttribute())) return true;
  }
  return false;
}

bool HasProgId(const Item& item, std::string_view prog_id) {
  for (auto* node = item.control_definitions.GetHead(); node != nullptr; node = node->next) {
    if (node->element->prog_id.View() == prog_id) return true;
  }
  return false;
}

// A control of the item serves `display_mode`; a list view alone never does.
bool HasControlForMode(const Item& item, std::int32_t display_mode) {
  if (!item.HasNonListViewControl()) return false;
  for (auto* node = item.control_definitions.GetHead(); node != nullptr; node = node->next) {
    if (HasIntegerOption(*node->element, display_mode)) return true;
  }
  return false;
}

// The container's layout word: its control's, else its multiple-value mark.
std::uint32_t ContainerLayout(const VC& container) {
  std::uint32_t word = 0;
  if (container.layout && SUCCEEDED(container.layout->GetLayout(&word))) return word;
  return container.multiple;
}

std::uint32_t ContainerDataLayout(const VC& container) {
  std::uint32_t word = 0;
  if (container.data_layout && SUCCEEDED(container.data_layout->GetDataLayout(&word))) return word;
  return container.data_layout_word;
}

// The item's evaluation for one request; the running result is the first
// failure, and the steps that need success are skipped after it.
class ItemEvaluation {
 public:
  ItemEvaluation(Item& item, ViewProcessContext& context, const ItemPreparation& preparation)
      : item_(item), context_(context), preparation_(preparation) {}

  HRESULT Run() {
    Reset();
    EvaluateOptions();
    ApplyProperties();
    CheckAccess();
    ApplyCallerSwitches();
    HideExcludedAttribute();
    EvaluateRules();
    if (FAILED(CheckZoom())) return result_;
    ShowAttributeOnce();
    HideLineDisplayUnderZoom();
    PrepareContainers();
    PrepareBars();
    ChooseMode();
    if (item_.inline_edit_capable && item_.edit) context_.inline_edit = true;
    item_.effective_mandatory = item_.mandatory || item_.mandatory_override;
    return result_;
  }

 private:
  void Keep(HRESULT hr) {
    if (SUCCEEDED(result_)) result_ = hr;
  }

  // The preparation starts from the definition: nothing laid out, the
  // value editable as the definition says.
  void Reset() {
    item_.layout_word = 0;
    item_.container = false;
    item_.layout_bit0 = item_.layout_bit4 = false;
    item_.data_layout_bit0 = item_.inline_edit_capable = false;
    item_.mandatory_override = false;
    item_.excluded_by_view = false;
    item_.edit_mode = preparation_.display_mode == 2 || preparation_.display_mode == 3;
    item_.editable = item_.definition_changeable;
    item_.readable = true;
    item_.restricted = preparation_.restrict;
    if (preparation_.check && item_.definition_changeable && preparation_.restrict &&
        !item_.unrestricted) {
      item_.editable = false;
    }
  }

  // A read-back evaluates with the fallback variables.
  bool Fallback() const { return !preparation_.output; }

  // The option setting replaces the options when it gives a list; without
  // an answer the item keeps the options its set-up gave it.
  void EvaluateOptions() {
    ListItemState state;
    const HRESULT evaluated =
        EvaluateItemListSetting(state, context_, item_, CJuxValue(), Fallback());
    Keep(evaluated);
    if (!state.found || FAILED(result_)) return;
    const JuxLib::CJuxValueArray& options =
        state.customised_values.GetCount() != 0 ? state.customised_values : state.values;
    Keep(item_.AssignOptions(options, context_.transaction));
  }

  // The item's dynamic properties are evaluated again and applied.
  void ApplyProperties() {
    JuxLib::SetStatusValue(item_.value_setting, S_FALSE);
    const CJuxValue scope = context_.app_view != nullptr ? context_.app_view->object : CJuxValue();
    for (auto* node = item_.properties.GetHead(); node != nullptr && SUCCEEDED(result_);
         node = node->next) {
      ItemProperty& entry = *node->element;
      Keep(EvaluatePropertyHint(entry, context_, scope, &item_));
      if (SUCCEEDED(result_)) Keep(ApplyItemProperty(item_, entry));
    }
  }

  // A refused set access makes the item read-only; it stays readable when
  // the user may read the attribute.
  void CheckAccess() {
    const bool fixed = JuxLib::HasValue(item_.fixed_value);
    if (fixed || item_.same_object || item_.property14) {
      access_ = true;
    } else if (item_.property11 && preparation_.check) {
      const CJuxObject current = CJuxObject::FromValue(context_.object.Scalar());
      const CJuxObject attribute = FirstPathAttribute(item_);
      access_ = current.CheckSetAccess(context_.transaction, attribute);
      if (!access_) item_.editable = false;
      if (item_.readable && !item_.editable) {
        item_.readable = current.CheckGetAccess(context_.transaction, attribute);
      }
    }
    if (item_.editable && CurrentObjectStopsEdit()) item_.editable = false;
  }

  // The current object is read-only (JUX.1.1.1.3765), or checked out
  // (JUX.1.1.1.3763) while the item shows a content or dictionary
  // attribute.
  bool CurrentObjectStopsEdit() const {
    const CJuxObject current = CJuxObject::FromValue(context_.object.Scalar());
    if (!JuxLib::HasValue(current)) return false;
    if (ObjectGetBoolean_objectreadonly(current, context_.transaction).ToBoolean()) return true;
    const CJuxValue checkout =
        current.GetAttributeValue(context_.transaction, *JuxRef_objectcheckout(), 0);
    return checkout.Scalar().GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(checkout) &&
           JuxTools::IsContentOrDictionaryAttribute(context_.transaction,
                                                    FirstPathAttribute(item_));
  }

  void SetEditable(bool changeable) {
    item_.changeable = changeable;
    item_.editable = preparation_.edit && changeable;
    item_.edit = preparation_.inline_edit && item_.inline_capable && item_.editable;
  }

  void ApplyCallerSwitches() { SetEditable(item_.editable); }

  bool ViewExcludesAttributes() const {
    return context_.app_view != nullptr && context_.app_view->ExcludesAttributes();
  }

  void HideExcludedAttribute() {
    if (!ViewExcludesAttributes()) return;
    const CJuxValue attribute = item_.definition;
    if (JuxLib::ValueArrayFindObject(context_.excluded_attributes, attribute, 0) ==
        JuxLib::kNotFound) {
      return;
    }
    item_.excluded_by_view = true;
    item_.shown = false;
  }

  // A column item without aggregate path attributes is shown without its
  // rules.
  void EvaluateRules() {
    if (item_.construction_kind == Item::kColumnKind && !PathHasClass427(item_) && !Excluded()) {
      item_.shown = true;
      return;
    }
    if (access_ && !ViewExcludesAttributes()) EvaluateChangeable();
    EvaluateMandatory();
    EvaluateVisible();
  }

  void EvaluateChangeable() {
    BooleanItemState rule;
    Keep(EvaluateItemChangeable(rule, context_, item_, Fallback(), false, CJuxValue()));
    if (!rule.has_result) return;
    SetEditable(RuleAnswer(rule));
    DropResult("recording the changeable step",
               SetValueForLastObject(item_.attribute_path, item_.definition,
                                     JuxLib::CJuxBoolean::FromBool(item_.changeable)));
  }

  void EvaluateMandatory() {
    const AppView* view = context_.app_view;
    if (item_.no_mandatory || (view != nullptr && (view->options & kNoMandatoryRulesOption) != 0)) {
      return;
    }
    BooleanItemState rule;
    Keep(EvaluateItemMust(rule, context_, item_, Fallback(), false, CJuxValue()));
    if (!rule.has_result) return;
    item_.mandatory_override = RuleAnswer(rule);
    item_.mandatory = rule.expression_result;
  }

  void EvaluateVisible() {
    if (!IsParsed(item_.expressions[Item::kVisible]) || Excluded()) return;
    BooleanItemState rule;
    Keep(EvaluateItemVisible(rule, context_, item_, Fallback(), false, item_.object, CJuxValue()));
    item_.shown = rule.has_result ? RuleAnswer(rule) : true;
  }

  bool Excluded() const { return item_.excluded || item_.excluded_by_view; }

  // Zooming into an attribute shows its item alone; a hidden item of the
  // zoomed attribute fails the preparation with the kernel error
  // JUX.1.1001.1.116750 naming the attribute.
  HRESULT CheckZoom() {
    if (!preparation_.check || item_.mirror || item_.IsLayoutOnly()) return S_OK;
    const CJuxValue& zoomed = context_.zoom_attribute.Scalar();
    if (JuxLib::IsNullValue(zoomed)) return S_OK;
    if (!(CJuxValue(item_.definition) == zoomed)) {
      item_.shown = false;
      return S_OK;
    }
    if (item_.shown) return S_OK;
    const std::string name =
        JuxLib::CJuxString::GetChars(item_.definition.GetName(context_.transaction));
    JuxLib::CJuxResult error;
    result_ = error.SetError(*JuxRef_ErrNotChangeable(), {name});
    return result_;
  }

  // On a view that shows each attribute once, a checked item whose
  // attribute was shown before is hidden; a static text is never counted.
  void ShowAttributeOnce() {
    AppView* view = context_.app_view;
    if (view == nullptr || !view->unique_attributes || !preparation_.check) return;
    if (item_.mirror || item_.IsLayoutOnly() || !item_.shown || Zooms()) return;
    if (HasProgId(item_, kStaticProgId)) return;
    const CJuxValue attribute = item_.definition;
    if (JuxLib::ValueArrayFindObject(view->shown_attributes, attribute, 0) != JuxLib::kNotFound) {
      item_.shown = false;
      return;
    }
    Keep(view->shown_attributes.Append(attribute));
  }

  bool Zooms() const { return !JuxLib::IsNullValue(context_.zoom_attribute.Scalar()); }

  void HideLineDisplayUnderZoom() {
    if (!HasClass(item_.definition, JuxRef_LineDisplayAttribute())) return;
    if (!JuxLib::HasValue(context_.zoom_path)) return;
    if (!HasOption(item_.options, kKeepLineDisplayOption)) item_.shown = false;
  }

  void TakeLayout(const VC& container) {
    item_.layout_word = ContainerLayout(container);
    item_.container = (item_.layout_word & kLayoutContainer) != 0;
    item_.layout_bit0 = (item_.layout_word & 0x1) != 0;
    item_.layout_bit4 = (item_.layout_word & 0x10) != 0;
    const std::uint32_t data = ContainerDataLayout(container);
    item_.data_layout_bit0 = (data & 0x1) != 0;
    item_.inline_edit_capable = (data & 0x2) != 0;
  }

  // A tree preparation of the item's containers, its result kept or, for
  // the own control, left in the container's state.
  HRESULT PrepareTree(VC& container, std::uint32_t generation) {
    return PreparePageTree(container, context_, preparation_.output, generation);
  }

  std::uint32_t DisplayGeneration() const {
    return static_cast<std::uint32_t>(preparation_.display_mode);
  }

  void PrepareContainers() {
    const bool own_control = HasControlForMode(item_, preparation_.display_mode);
    if (JuxLib::HasValue(item_.fixed_value)) {
      if (own_control) PrepareOwnControl();
      return;
    }
    if (!own_control && item_.children.GetCount() > 0) {
      item_.container = true;
      Keep(PrepareTree(item_.list_view, 1));
      TakeLayout(item_.list_view);
      if (JuxLib::HasValue(context_.zoom_path) && SUCCEEDED(result_)) {
        Keep(PrepareTree(item_.flat_view, 1));
      }
      return;
    }
    if (item_.edit_mode && own_control) ParseEditExpressions();
    PrepareOwnControl();
    if (item_.container && SUCCEEDED(result_)) Keep(PrepareTree(item_.base_list, 1));
  }

  void ParseEditExpressions() {
    static constexpr std::array<JuxLib::CJuxObjectCache* (*)(), 2> kRules = {JuxRef_controlstyle,
                                                                             JuxRef_controloptions};
    for (std::size_t i = 0; i < kRules.size(); ++i) {
      JuxLib::CJuxExpression& expression = item_.edit_expressions[i];
      if (IsParsed(expression)) continue;
      expression = JuxTools::GetKernelExpression(context_.transaction, item_.definition,
                                                 *kRules[i](), JuxLib::kParseCompile);
    }
  }

  // The menu bar and the task pane; their failures stay in their states.
  void PrepareBars() {
    if (JuxLib::HasValue(item_.menubar.control_object)) {
      DropResult("preparing the item's menu bar", PrepareTree(item_.menubar, 1));
    }
    if (item_.task_values.GetCount() != 0) {
      DropResult("preparing the item's task pane", PrepareTree(item_.task, 1));
    }
  }

  void PrepareOwnControl() {
    if (item_.control_definitions.GetCount() == 0) return;
    const HRESULT prepared = PrepareTree(item_.control_writer, DisplayGeneration());
    if (SUCCEEDED(prepared)) TakeLayout(item_.control_writer);
    DropResult("preparing the item's own control", prepared);
  }

  void ChooseMode() {
    const bool list = item_.control_writer.control_id.View() == kListViewWriterProgId ||
                      item_.IsMandatoryList(context_);
    const bool plain_list = HasClass(item_.definition, JuxRef_StringAttribute()) &&
                            !HasClass(item_.definition, JuxRef_LineDisplayAttribute()) &&
                            item_.multiple;
    const bool html_text =
        CJuxValue(item_.control_writer.control_object) == CJuxValue(*JuxRef_ControlHtmlText());
    const bool layout_decides = (item_.layout_word & kLayoutControlDecides) != 0;
    const bool control_decides = !list && layout_decides &&
                                 JuxLib::HasValue(item_.control_writer.control_object) &&
                                 !(html_text && plain_list);
    if (!list && (item_.item_mode & kViewItemKind) != 0 && !item_.edit_mode) {
      item_.prepared_mode = Item::kViewMode;
      return;
    }
    item_.prepared_mode = list ? Item::kMandatoryListMode : Item::kEditMode;
    if (control_decides) {
      item_.prepared_mode = Item::kViewMode;
    } else if ((item_.container || plain_list) && item_.edit_mode) {
      if (item_.candidate || HasClass(item_.definition, JuxRef_StringAttribute())) {
        item_.prepared_mode = Item::kOwnFormMode;
      }
    } else if (layout_decides && !list) {
      item_.prepared_mode = Item::kViewMode;
    }
  }

  Item& item_;
  ViewProcessContext& context_;
  const ItemPreparation& preparation_;
  HRESULT result_ = S_OK;
  bool access_ = true;
};

// The context's current item is the prepared one while it is prepared.
class CurrentItemScope {
 public:
  CurrentItemScope(ViewProcessContext& context, const Item& item)
      : context_(context), saved_(context.current_item) {
    context.current_item = {true, item.object, item.edit, item.query};
  }
  ~CurrentItemScope() { context_.current_item = saved_; }
  CurrentItemScope(const CurrentItemScope&) = delete;
  CurrentItemScope& operator=(const CurrentItemScope&) = delete;

 private:
  ViewProcessContext& context_;
  ViewProcessContext::CurrentItem saved_;
};

// The view state's "complex" entry reads true.
bool StateSaysComplex(Item& item, ViewProcessContext& context) {
  CJuxValue state;
  if (FAILED(item.GetState(&context, &state))) return false;
  const CJuxValue entry = JuxLib::CJuxDictionary::FromValue(state).GetEntry("complex");
  return entry.Scalar().ToBoolean();
}

std::uint32_t IncludedChildren(const Item& item) {
  std::uint32_t count = 0;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    if (node->element->active) ++count;
  }
  return count;
}

}  // namespace

HRESULT Item::PrepareItem(ViewProcessContext& context, const ItemPreparation& preparation,
                          bool force) {
  if (!NeedsPreparation(context, force) || mirror) return S_OK;
  const HRESULT result = PrepareItemEvalOnly(context, preparation, force);
  const HRESULT prepared = PrepareItemControl(context, preparation, force);
  return SUCCEEDED(result) && FAILED(prepared) ? prepared : result;
}

HRESULT Item::PrepareItemEvalOnly(ViewProcessContext& context, const ItemPreparation& preparation,
                                  bool force) {
  TimedEvent timed = TimeEngineOperation<kEventItemPrepareItemEvalOnly>();
  if (timed.Wanted()) {
    const JuxLib::CJuxObject shown_object = JuxLib::CJuxObject::FromValue(object);
    timed.BeginParams({shown_object.GetClass().GetID(), shown_object.GetID(), name.GetChars()});
  }
  if (!NeedsPreparation(context, force) || mirror) return S_OK;
  HRESULT result = PrepareItem(context, force);
  ResetPosition();
  const HRESULT caption_rendered = RenderCaption(context, caption_template);
  if (SUCCEEDED(result)) result = caption_rendered;
  const HRESULT text_rendered = RenderAttributeText(context);
  if (SUCCEEDED(result)) result = text_rendered;
  const CurrentItemScope current(context, *this);
  ItemEvaluation evaluation(*this, context, preparation);
  const HRESULT evaluated = evaluation.Run();
  if (SUCCEEDED(result)) result = evaluated;
  const CJuxValue& zoomed = context.zoom_attribute.Scalar();
  if ((!JuxLib::IsNullValue(zoomed) && zoomed == CJuxValue(definition) && layout_bit4) ||
      context.HasValue()) {
    context.zoom_found = true;
  }
  return result;
}

HRESULT Item::PrepareItemControl(ViewProcessContext& context, const ItemPreparation&, bool) {
  TimedEvent timed = TimeEngineOperation<kEventItemPrepareItemControl>();
  if (timed.Wanted()) {
    const JuxLib::CJuxObject shown_object = JuxLib::CJuxObject::FromValue(object);
    timed.BeginParams({shown_object.GetClass().GetID(), shown_object.GetID(), name.GetChars()});
  }
  if (prepared_mode != kViewMode) return S_OK;
  if (readable && complex_capable &&
      (!JuxLib::HasValue(context.zoom_path) || !HasUnreadZoomEntry(context.zoom) ||
       context.HasValue() || always_complex)) {
    complex = !StateSaysComplex(*this, context) && !context.HasValue();
  }
  HRESULT result = S_OK;
  const bool list_item =
      (children.GetCount() > 0 && control_writer.control_id.IsEmpty()) || HasFeededListControl();
  if (list_item && readable && (list_flag || HasClass(definition, JuxRef_AggregateAttribute()))) {
    result = PrepareColumnItems(context);
  }
  if ((layout_word & kLayoutComplexList) != 0 &&
      (FAILED(result) || IncludedChildren(*this) < 2 || HasUnreadZoomEntry(context.zoom))) {
    layout_word &= ~kLayoutComplexList;
  }
  return result;
}
