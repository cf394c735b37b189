// Whether a page is the one an object asks for.
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

using JuxLib::CJuxValue;

namespace {

bool IsAttributeDefinition(const CJuxValue& value) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
  return JuxLib::HasValue(object) && object.HasClass(*JuxRef_AttributeDefinition()).ToBoolean();
}

}  // namespace

// The page's own object matches first and is never rewritten. Items are searched only for a
// remembered object or for an attribute definition asked for by tab. With record set, a match on
// an item replaces the caller's object by the page object, unless the view explores.
bool Page::MatchesObject(const ViewProcessContext& context, CJuxValue& object, bool remember,
                         bool by_tab, bool record) const {
  if (JuxLib::HasValue(object) && object == page_object) return true;
  if (!remember && !(by_tab && IsAttributeDefinition(object))) return false;
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    if (!(node->element->object == object)) continue;
    // A context without a view counts as not exploring.
    const bool exploring = context.app_view != nullptr && context.app_view->explore;
    if (record && !exploring) object = page_object;
    return true;
  }
  return false;
}
