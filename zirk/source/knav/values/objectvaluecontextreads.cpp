/*
 * Answers single questions about an object-valued field by calling kernel actions and turning what
 * they write back into a plain value. The functions share no state and need no order of calls. A
 * missing answer ends in a blank value or a default instead of an error, so callers have no result
 * code to check.
 */
#include "values/objectvaluecontextreads.h"

#include "h/juxrefs.h"
#include "references/objectdisplaytext.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

CJuxValue GetFieldAppearance(const JuxLib::CJuxTransaction& transaction, const CJuxValue& owner,
                             const CJuxValue& attribute) {
  CJuxValue appearance;
  ObjectCallAction_GetAttributeAppearance(CJuxObject::FromValue(owner), transaction, CJuxValue(),
                                          CJuxValue(), attribute, CJuxValue(), appearance);
  return appearance;
}

std::int32_t GetLocalObjectsLimit(const JuxLib::CJuxTransaction& transaction) {
  CJuxValue limit;
  ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction,
                                         *JuxRef_localobjectslimit(), limit);
  // The default replaces a blank setting; a number that is set is passed on without a range check.
  if (!JuxLib::HasValue(limit)) return kDefaultLocalObjectsLimit;
  return static_cast<std::int32_t>(limit.ToInteger());
}

CJuxValue GetOptionTimestamp(const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                             const CJuxValue& appearance) {
  // The appearance is tested first, so an option of a field with another appearance costs no
  // kernel call.
  if (appearance.ToInteger() != kMultiLineAppearance) return {};
  const CJuxObject shown = CJuxObject::FromValue(object);
  CJuxValue count;
  ObjectCallAction_GetObjectStateCount(shown, transaction, JuxLib::CJuxString::FromCStr("co"),
                                       count);
  if (count.ToInteger() <= 0) return {};
  const JuxLib::CJuxDateTime changed = ObjectGetDateTime_lookchanged(shown, transaction);
  // An object never changed is stamped 0.
  const std::string text =
      std::to_string(JuxLib::HasValue(changed) ? changed.GetPackedDateTime() : 0);
  return JuxLib::CJuxString::FromCStr(text.c_str());
}
