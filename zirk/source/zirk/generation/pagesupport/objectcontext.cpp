/*
 * Fills a fresh record with the call's status, transaction and object, and reads the object's mark
 * once; the remaining members keep their defaults.
 */
#include "generation/pagesupport/objectcontext.h"

#include "h/juxrefs.h"

ObjectContext InitObjectContext(std::int32_t status, const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxValue& object) {
  ObjectContext record;
  record.status = status;
  record.transaction = transaction;
  record.object = object;
  // Without an object there is nothing to read, so flag stays false.
  if (JuxLib::HasValue(object)) {
    record.flag = JuxLib::CJuxObject::FromValue(object.Scalar())
                      .GetAttributeValue(transaction, *JuxRef_searchownpage())
                      .ToBoolean();
  }
  return record;
}
