// The checks and attributes of a page that come from its items, the view,
// the request and the user.
#include "generation/pagesupport/pagesound.h"
#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

namespace {

// The view mode whose pages answer in mode 20 and sound for titles.
constexpr std::int64_t kDialogMode = 5;
constexpr std::int32_t kDialogAnswerMode = 20;
constexpr std::int32_t kZoomInAnswerMode = 40;
constexpr std::int32_t kReadErrorSound = 2;
constexpr std::int32_t kTitleSound = 3;

// Null when the context has no adapter, and otherwise whatever the adapter returns, so callers
// test the pointer before use.
CZIRKControl* RequestControl(const ViewProcessContext& context) {
  return context.adapter != nullptr ? context.adapter->GetControl() : nullptr;
}

bool HasElement(const JuxLib::CJuxValue& list) { return list.GetValueCount() > 0; }

}  // namespace

// Answers 1 when no item fails, 0 at the first one that does, or the error of an item's
// preparation. Both 1 and 0 count as success for FAILED, so callers have to compare the number.
HRESULT Page::CheckRequiredItems(ViewProcessContext& context, bool edit, bool restrict,
                                 bool final) {
  if (!conditional) return 1;
  ItemPreparation preparation;
  preparation.check = !construction;
  preparation.inline_edit = edit;
  preparation.edit = edit;
  preparation.restrict = restrict;
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    if (item.excluded || item.IsDoublySuppressed()) continue;
    const HRESULT prepared = item.PrepareItem(context, preparation, false);
    if (FAILED(prepared)) return prepared;
    // The final check needs both of the first two marks to fail an item; otherwise the third mark
    // alone decides.
    const bool fails =
        final ? item.required_checks[0] && item.required_checks[1] : item.required_checks[2];
    if (fails) return 0;
  }
  return 1;
}

std::int32_t AppView::GetAnswerMode(const ViewProcessContext& context) const {
  // The view's own value comes first, then the request's, then 20 for a view of mode 5. With none
  // of them the blank value reads as 0.
  JuxLib::CJuxValue mode = answer_value;
  if (!JuxLib::HasValue(mode)) {
    CZIRKControl* request = RequestControl(context);
    mode = request != nullptr ? request->AnswerValue() : JuxLib::CJuxValue();
  }
  if (!JuxLib::HasValue(mode) && mode_value.ToInteger() == kDialogMode) {
    mode = JuxLib::CJuxEnum::FromInt64(kDialogAnswerMode);
  }
  // Tested last so that it overrides the rest: a view with its own answer 7 still answers 40 while
  // a zoom target is set.
  if (JuxLib::HasValue(context.zoom_target)) return kZoomInAnswerMode;
  return static_cast<std::int32_t>(mode.ToInteger());
}

std::int32_t GetPageSound(const AppView& view, ViewProcessContext& context) {
  CZIRKControl* request = RequestControl(context);
  const JuxLib::CJuxValue requested = request != nullptr ? request->Sound() : JuxLib::CJuxValue();
  std::int32_t sound = 0;
  if (JuxLib::HasValue(requested)) {
    sound = static_cast<std::int32_t>(requested.ToInteger());
    // A requested 0 is a choice of silence and ends here, so read errors or titles cannot bring a
    // sound back.
    if (sound == 0) return 0;
  } else if (HasElement(context.read_errors_a) && HasElement(context.read_errors_b)) {
    sound = kReadErrorSound;
  } else if (view.mode_value.ToInteger() == kDialogMode && view.titles.GetCount() != 0 &&
             context.first_flag == 0) {
    sound = kTitleSound;
  } else {
    return 0;
  }
  // The user's setting is applied last and to the request's sound too: a requested 4 becomes 0
  // when it is off.
  return UserEnvironmentGetBoolean_envclientdebug(context.transaction) ? sound : 0;
}
