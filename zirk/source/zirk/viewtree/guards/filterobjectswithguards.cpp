/*
 * Narrows a list of objects in two stages and records the answers as guards in the setup. The
 * user-profile filter runs once over the whole list; what it leaves is then walked object by
 * object with an access check and, on request, the display expression. Granted access is recorded
 * among the passed guards and refused access among the failed ones, so each list can later be
 * checked against one expected answer. The walk works on its own list, which replaces the caller's
 * at the end.
 */
#include "viewtree/guards/filterobjectswithguards.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/guards/accessguard.h"
#include "viewtree/guards/userprofilefilterguard.h"
#include "viewtree/viewsetup.h"

namespace {

using JuxLib::CJuxValue;

constexpr std::uint32_t kExpressionKind = 2;

// Whether the object's display expression lets it be shown; an object
// without one, or whose expression does not parse or has no scope to run
// in, is shown.
bool IsShown(ViewProcessContext& context, const CJuxValue& owner,
             const JuxLib::CJuxObject& object) {
  const JuxLib::CJuxValueArray texts =
      ObjectGetStringList_displayexpression(object, context.transaction);
  // Of the texts only the first is parsed and run; an empty list means there is no condition to
  // fail.
  if (texts.GetCount() == 0) return true;
  const JuxLib::CJuxExpression expression =
      JuxLib::CJuxExpression::Parse(JuxLib::CJuxString::GetChars(texts[0]), kExpressionKind);
  if (FAILED(expression.GetStatus())) return true;
  CJuxValue scope;
  const ControlScopeOptions options{.with_value = false,
                                    .with_calc_cell_edit = true,
                                    .with_calc_widget = true,
                                    .with_dashboard = true};
  BuildControlScope(context, scope, nullptr, owner, CJuxValue(), CJuxValue(), options);
  if (!JuxLib::HasValue(scope)) return true;
  // Only a true boolean or a non-zero number shows it.
  return EvaluateInControlScope(context, expression, scope, context.caller_values[2],
                                context.object, CJuxValue())
      .ToBoolean();
}

}  // namespace

HRESULT FilterObjectsWithGuards(ViewSetup& setup, const CJuxValue& owner, CJuxValue& objects,
                                bool check_display_expressions) {
  if (FAILED(objects.GetResult())) return objects.GetResult();
  ViewProcessContext& context = *setup.context;
  CJuxValue filtered;
  // This guard exists only to run the filter, so its recorded result is left blank.
  const HRESULT filtering =
      CheckUserProfileFilterGuard(objects, CJuxValue()).Evaluate(context, &filtered);
  if (FAILED(filtering)) return filtering;
  // Records the unfiltered input along with its answer, so that a later check can repeat the same
  // question. It has to happen before `objects` is overwritten below.
  const HRESULT kept = setup.passed->Add<CheckUserProfileFilterGuard>(objects, filtered);
  if (FAILED(kept)) return kept;

  JuxLib::CJuxValueArray list;
  HRESULT result = list.Assign(filtered);
  // The index moves on only past an object that stays. After a deletion the next object has moved
  // into the same place: in A, X, Y, B with X and Y refused, both are deleted at index 1, and B is
  // then checked there too.
  for (std::uint32_t index = 0; index < list.GetCount() && SUCCEEDED(result);) {
    const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(list[index]);
    const JuxLib::CJuxObject& access_type = *JuxRef_AccessViewEntry();
    const HRESULT access = CheckAccessGuard(object, access_type).Check(context, nullptr);
    if (access == S_OK) {
      result = setup.passed->Add<CheckAccessGuard>(object, access_type);
      // The access guard is recorded before the expression is asked, so an object its expression
      // removes still leaves a passed guard behind.
      if (!check_display_expressions || IsShown(context, owner, object)) {
        ++index;
        continue;
      }
    } else if (access == S_FALSE) {
      result = setup.failed->Add<CheckAccessGuard>(object, access_type);
    } else {
      result = access;
    }
    // An object that stays for want of memory must not be shown: the
    // failure ends the walk.
    if (const HRESULT removed = list.Delete(index); FAILED(removed)) result = removed;
  }
  // Written back after a failed walk too. Objects behind the failing one are then still in the
  // list without an access check, so the caller must heed the result.
  objects = list;
  return result;
}
