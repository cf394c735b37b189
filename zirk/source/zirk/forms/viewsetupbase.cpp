/*
 * Fills the part of a view's set-up that comes from the request context and the definition, then
 * derives its switches. Context and guard list are kept as pointers, so both must outlive their
 * use through the set-up.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/multlangguard.h"
#include "viewtree/viewsetup.h"

namespace {

bool SwitchIsOn(const JuxLib::CJuxEnum& value) { return value.ToInteger() == 1; }

}  // namespace

void InitViewSetupBase(ViewSetup& setup, ViewProcessContext& context,
                       const JuxLib::CJuxValue& definition, GuardList* passed, bool force) {
  setup.context = &context;
  setup.transaction = context.transaction;
  DropResult("reading the view definition", setup.view_definition.Assign(definition));
  setup.passed = passed;
  const bool read = JuxLib::HasValue(definition);
  const JuxLib::CJuxObject& object = setup.view_definition;
  // With `force` the items are editable even without a definition; otherwise the definition's
  // value must be exactly 1, so 2 counts as off.
  setup.editable_items =
      force || (read && SwitchIsOn(ObjectGetEnum_viewediting(object, context.transaction)));
  setup.search_view = read && SwitchIsOn(ObjectGetEnum_viewperobject(object, context.transaction));
  setup.multilingual = ReadMultilingualSwitch(context);
}
