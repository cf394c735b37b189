/*
 * Moves a date-time parameter by the seconds that an object holds. MakeIntervalBuiltIn copies the
 * attribute's ID into the handler it returns, so the handler does not depend on the caller's
 * variables, and each call reads both parameters anew.
 */
#include "juxlib/intervalactions.h"

#include "juxlib/method.h"
#include "juxlib/store.h"
#include "wytgui/datetime.h"

namespace JuxLib {

namespace {

HRESULT IntervalDate(ActionContext& call, ObjectId attribute) {
  const CJuxValue date_time = GetParameterValue(call.method, 1);
  if (date_time.Scalar().GetTag() != JuxTag::kDateTime) return S_OK;
  const CJuxObject interval = CJuxObject::FromValue(GetParameterValue(call.method, 2));
  const std::int64_t seconds =
      interval.GetAttributeValue(call.transaction, Store::Get().MakeObject(attribute)).ToInteger();
  WytGuiBase::DateTime moved;
  CJuxDateTime::Unpack(date_time, moved);
  WytGuiBase::AddSeconds(moved, seconds);
  const CJuxDateTime answer = CJuxDateTime::FromDateTime(moved);
  // Checked before parameter 1 is written, so that a move that cannot be represented leaves the
  // old date-time in place.
  if (FAILED(answer.GetResult())) return answer.GetResult();
  return SetParameter(call.method, 1, CJuxObject(), answer);
}

}  // namespace

std::optional<ActionHandler> MakeIntervalBuiltIn(std::string_view name, ObjectId attribute) {
  if (name != "IntervalDate") return std::nullopt;
  return [attribute](ActionContext& call) { return IntervalDate(call, attribute); };
}

}  // namespace JuxLib
