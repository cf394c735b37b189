#include "lists/checks/allowedobjects.h"

#include "h/juxrefs.h"

bool IsObjectInAllowedList(AllowedObjects& record, const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& object) {
  if (!record.loaded) {
    record.loaded = true;
    JuxLib::CJuxValueArray allowed;
    const JuxLib::CJuxValue nodes =
        record.object.GetAttribute(transaction, *JuxRef_allowedobjects());
    for (const JuxLib::CJuxValue* node = JuxLib::CJuxValueArray::GetData(nodes);
         node != JuxLib::ValueArrayEnd(nodes); ++node) {
      const JuxLib::CJuxValue named =
          JuxLib::CJuxAggregate::FromValue(*node).GetAttributeValue(*JuxRef_nodeobject(), 0);
      // A node whose object cannot be kept allows nothing more.
      if (JuxLib::HasValue(named) && FAILED(allowed.Append(named))) break;
    }
    record.allowed = allowed;
  }
  if (record.allowed.GetValueCount() == 0) return true;
  return JuxLib::ValueArrayFindObject(record.allowed, object, 0) != JuxLib::kNotFound;
}
