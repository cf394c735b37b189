/*
 * Turns a size number from the context's variables into one of three size codes.
 */
#include "viewtree/controldefinitions/controlwidgetsize.h"

#include "h/juxvalue.h"
#include "viewcache/viewprocesscontext.h"

std::int32_t ReadControlWidgetSize(const ViewProcessContext& context) {
  const JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(context.variables);
  // Matches exact values, not ranges: 9920 gives 6.
  switch (variables.GetEntryValue("sys_ctrlwidgetsize").ToInteger()) {
    case 11:
    case 110:
    case 9910:
      return 1;
    case 9940:
      return 15;
    default:
      return 6;
  }
}
