/*
 * Takes the entry's file object, or its component when that is null, and answers the chosen
 * object's simple reference.
 */
#include "viewtree/controlclientfiles/clientfilepath.h"

#include "h/juxrefs.h"

WytGuiBase::AnsiStr GetEntryReference(const JuxLib::CJuxAggregate& entry) {
  JuxLib::CJuxObject object = AggregateGetObject_fileobject(entry);
  if (JuxLib::IsNullValue(object)) object = AggregateGetObject_objcomponent(entry);
  if (JuxLib::IsEmptyValue(object)) return {};
  return JuxLib::CJuxString::ToAnsiStr(object.GetSimpleReference(false));
}
