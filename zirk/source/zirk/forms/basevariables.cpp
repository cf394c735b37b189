/*
 * Gathers attribute and variable lists for choosing a view's forms, appending to lists the caller
 * owns and never clearing them. A failed append does not stop either function, so a result may
 * lack entries without the caller being told.
 */
#include "forms/basevariables.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <vector>

bool CollectAspectChain(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& aspect, JuxLib::CJuxValueArray& list) {
  std::vector<std::int64_t> met;
  for (JuxLib::CJuxObject current = aspect; JuxLib::HasValue(current);
       current = ObjectGetObject_classbase(current, transaction)) {
    // Tested before the aspect's variables are read, so a chain 0, 1, 2, 0 adds three lists and
    // not a fourth.
    if (std::ranges::find(met, current.GetID()) != met.end()) {
      WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                            "the aspect chain of %s leads back to %s; it ends there",
                            JuxLib::CJuxString::GetChars(aspect.GetAddress()),
                            JuxLib::CJuxString::GetChars(current.GetAddress()));
      break;
    }
    met.push_back(current.GetID());
    const JuxLib::CJuxValueArray variables =
        ObjectGetObjectList_txvariablelist(current, transaction);
    for (std::uint32_t i = 0; i < variables.GetCount(); ++i) {
      DropResult("collecting an aspect's variable", list.Append(variables[i]));
    }
  }
  // Entries the caller put in the list beforehand count too: a set aspect without variables still
  // gives true if the list was not empty.
  return JuxLib::HasValue(aspect) && list.GetCount() != 0;
}

void AppendViewAttributes(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxObject& object, JuxLib::CJuxValueArray& attributes) {
  if (!object.HasAttribute(transaction, *JuxRef_viewattributes()).ToBoolean()) return;
  const JuxLib::CJuxValueArray own =
      JuxLib::CJuxValueArray::FromValue(object.GetAttribute(transaction, *JuxRef_viewattributes()));
  for (std::uint32_t i = 0; i < own.GetCount(); ++i) {
    DropResult("listing a view attribute", attributes.Append(own[i]));
  }
}
