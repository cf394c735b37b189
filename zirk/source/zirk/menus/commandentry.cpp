#include "menus/commandentry.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "menus/commandchecks.h"
#include "menus/menuentrydictionary.h"
#include "menus/menutreebuilder.h"
#include "menus/pasteentry.h"
#include "menus/unwantedhints.h"
#include "state/enginestatecache.h"
#include "state/explorebranch.h"
#include "wytgui/numbers.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

constexpr std::int64_t kContextAlternative = 6;
constexpr std::int64_t kContextNewTransaction = 8;
constexpr std::int64_t kModeSame = 0;
constexpr std::int64_t kModeNew = 1;
constexpr std::int64_t kModeByView = 2;
constexpr std::int64_t kWindowOpenTarget = 1;
constexpr std::int64_t kWindowDroppedByForce = 2;
constexpr std::int64_t kWindowForced = 4;

CJuxValue DecimalText(const CJuxValue& number) {
  if (!JuxLib::HasValue(number)) return CJuxValue();
  return CJuxString::FromCStr(WytGuiBase::Hyper2Str(number.ToInteger()).c_str());
}

CJuxValue Text(const WytGuiBase::AnsiStr& text) { return CJuxString::FromAnsiStr(text); }

bool IsSetCallback(const CJuxValue& callback) {
  return callback.IsArray() ||
         (callback.GetTag() == JuxLib::JuxTag::kString && JuxLib::HasValue(callback));
}

// "targetwindow" of an application: its own, else 1 when it opens a
// target; untouched when neither.
void ReadTargetWindow(const MenuBuilder& builder, const CJuxObject& application,
                      CJuxValue& target_window) {
  const CJuxValue own = application.GetAttributeValue(builder.transaction, *JuxRef_targetwindow());
  if (JuxLib::HasValue(own)) {
    target_window = own;
  } else if (application.GetAttributeValue(builder.transaction, *JuxRef_opentarget()).ToBoolean()) {
    target_window = JuxLib::CJuxEnum::FromInt64(kWindowOpenTarget);
  }
}

CJuxValue PrototypeOf(const MenuBuilder& builder, const CJuxObject& application) {
  return ObjectGetObject_startmode(application, builder.transaction).GetReference(false);
}

bool HasHintKind(const MenuBuilder& builder, const CJuxObject& application, std::int64_t kind) {
  return HasHint(application.GetAttribute(builder.transaction, *JuxRef_hintkinds()), kind);
}

}  // namespace

void ResolveFallbackCommand(const MenuBuilder& builder, const CJuxObject& command,
                            CJuxObject& fallback, CJuxObject& application,
                            const CJuxObject& other_class, const CJuxObject& other_aspect) {
  fallback = ObjectGetObject_fallbackcommand(command, builder.transaction);
  if (!JuxLib::HasValue(fallback)) return;
  const CJuxObject& aspect = JuxLib::HasValue(other_aspect) ? other_aspect : builder.menu_aspect;
  const CJuxObject& class_object = JuxLib::HasValue(other_class) ? other_class : builder.menu_class;
  application = FindClassApplication(builder, aspect, fallback);
  if (!JuxLib::HasValue(application))
    application = FindClassApplication(builder, class_object, fallback);
}

void DecideEntryTransaction(const MenuBuilder& builder, CJuxValue& new_transaction,
                            const CJuxObject& application, CJuxValue& same_transaction) {
  const CJuxValue mode =
      application.GetAttributeValue(builder.transaction, *JuxRef_transactionmode());
  const JuxLib::JuxTag tag = mode.Scalar().GetTag();
  const bool numeric =
      JuxLib::HasValue(mode) && (tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum ||
                                 tag == JuxLib::JuxTag::kBoolean);
  const std::int64_t value = numeric ? mode.ToInteger() : kModeSame;
  if (value == kModeSame) {
    new_transaction = JuxLib::CJuxBoolean::FromBool(false);
    if (JuxLib::HasValue(mode)) same_transaction = JuxLib::CJuxBoolean::FromBool(true);
  } else if (value == kModeNew) {
    new_transaction = JuxLib::CJuxBoolean::FromBool(true);
  } else if (value == kModeByView) {
    EngineState* state = GetEngineStateCache()->top;
    new_transaction =
        JuxLib::CJuxBoolean::FromBool(builder.MenuContext() == kContextNewTransaction ||
                                      (state != nullptr && CurrentViewHasBranchFlag(*state)));
  } else {
    new_transaction =
        application.GetAttributeValue(builder.transaction, *JuxRef_runsnewtransaction());
  }
}

bool CurrentViewHasBranchFlag(EngineState& state) { return IsExploreBranch(state); }

const CJuxValue& MenuTreeBuilder::AddressMemo::Of(const CJuxObject& object) {
  // The memo holds the object, so an equal word is the same object.
  if (!made_ || object.GetWord() != object_.GetWord()) {
    object_ = object;
    address_ = object.GetAddress();
    made_ = true;
  }
  return address_;
}

HRESULT MenuTreeBuilder::AddEntry(JuxLib::CJuxValueArray& entries, const CommandEntry& entry) {
  const CJuxObject& command = entry.command;
  const bool on_alternative =
      MenuContext() == kContextAlternative &&
      command.GetAttributeValue(transaction, *JuxRef_onalternativetarget()).ToBoolean();
  const CJuxObject& target = on_alternative ? alternative_target : menu_object;
  const CJuxObject& target_class = on_alternative ? alternative_class : menu_class;
  const CJuxObject& target_aspect = on_alternative ? alternative_aspect : menu_aspect;
  const CJuxObject other_class = on_alternative ? CJuxObject() : alternative_class;
  const CJuxObject other_aspect = on_alternative ? CJuxObject() : alternative_aspect;

  MenuEntryKeys keys{.menu_type = JuxLib::CJuxInteger::FromInt64(entry.kind.ToInteger()),
                     .menu_object = entry.menu_object,
                     .menu_text = Text(entry.text),
                     .menu_description = Text(entry.description),
                     .menu_display_effect = DecimalText(entry.display_effect),
                     .menu_check_mark = DecimalText(entry.check_mark),
                     .callback = entry.callback,
                     .condition = entry.condition,
                     .state_callback = entry.state_callback,
                     .act_obj = target_address_.Of(target),
                     .act_key = DecimalText(entry.act_key),
                     .act_view = view_address_.Of(on_alternative ? second_object : view),
                     .menu_icon = Text(entry.icon)};
  bool force = selection_created;
  bool add = true;
  CJuxObject application;
  if (!IsSetCallback(entry.callback)) {
    application = FindClassApplication(*this, target_aspect, command);
    if (!JuxLib::HasValue(application))
      application = FindClassApplication(*this, target_class, command);
    bool selection_required = false;
    bool show = true;
    const bool allowed =
        CheckMenuCommand(*this, command, application, on_alternative, selection_required, show);
    if (allowed || (selection_required && weighted_mode)) {
      keys.act_app = application.GetAddress();
      keys.act_prototype = PrototypeOf(*this, application);
      ReadTargetWindow(*this, application, keys.target_window);
      DecideEntryTransaction(*this, keys.new_transaction, application, keys.same_transaction);
      if (selection_required) keys.selection_required = selection_required_text_;
      add = show;
    } else {
      application = CJuxObject();
      keys.selection_required = disabled_text_;
      add = !entry.hide_disabled && show;
    }
    keys.act_act = command.GetAddress();
    const bool fallback_resolved = !JuxLib::HasValue(keys.target_window);
    CJuxObject fallback;
    CJuxObject fallback_application;
    if (fallback_resolved) {
      ResolveFallbackCommand(*this, command, fallback, fallback_application, other_class,
                             other_aspect);
      if (JuxLib::HasValue(fallback_application)) {
        ReadTargetWindow(*this, fallback_application, keys.target_window);
        DecideEntryTransaction(*this, keys.new_transaction, fallback_application,
                               keys.same_transaction);
      }
    }
    if (created && JuxLib::HasValue(application)) {
      if (!keys.new_transaction.ToBoolean() || weighted_mode || fallback_resolved) force = true;
      if (keys.new_transaction.ToBoolean() && !fallback_resolved) {
        ResolveFallbackCommand(*this, command, fallback, fallback_application, other_class,
                               other_aspect);
        if (!JuxLib::HasValue(fallback_application)) {
          force = true;
        } else {
          // The created object's command runs through its fallback instead.
          keys.act_app = fallback_application.GetAddress();
          keys.act_prototype = PrototypeOf(*this, fallback_application);
          keys.act_act = fallback.GetAddress();
        }
      }
    }
  }
  if (force) {
    if (keys.target_window.ToInteger() == kWindowDroppedByForce) keys.target_window = CJuxValue();
    keys.new_transaction = JuxLib::CJuxBoolean::FromBool(false);
  }
  if (JuxLib::HasValue(application) && HasHintKind(*this, application, kHintOpensTargetWindow4)) {
    keys.target_window = JuxLib::CJuxEnum::FromInt64(kWindowForced);
  }
  HRESULT hr = S_OK;
  if (add) {
    hr = AddPendingSeparator(entries);
    if (SUCCEEDED(hr)) {
      hr = AddMenuEntryDictionary(entries, keys, keys.target_window.ToInteger(), entry_lists_);
    }
  }
  if (SUCCEEDED(hr) && JuxLib::HasValue(application) && paste &&
      command == *JuxRef_PasteCommand()) {
    hr = AddClipboardPasteEntry(*this, entries);
  }
  separator_pending = false;
  entry_present = true;
  return hr;
}
