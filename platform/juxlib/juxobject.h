// Kernel objects (CJuxObject, declared with the value word in h/juxvalue.h):
// the rules of the operations the kernel provides. An object handle is a
// value word of tag 8; every operation reads the handle's scalar, so a
// one-element list works as the object. Operations on a handle that holds no
// object answer blank (or false, or an empty text).
//
// Identity
//   GetID                      the packed id (address.h); 0 for no object
//   GetDomainMajorID ... GetObjID   the four numbers a, b, c, d
//   GetAddress                 "JUX.a.b.c.d"; blank for no object
//   GetIdentification          "JUX.a.b.c.d[@v<version>]" (address.h)
//   GetReference(withVersion)  "COMP@a.b:name" / "COMP:name"; blank without
//                              a reference name
//   GetSimpleReference         the reference name alone for objects of the
//                              system component, else as GetReference
//   operator==                 the same object (and version)
//
// Attributes, through a transaction (a null one reads the committed state)
//   GetAttribute               all values as a list
//   GetAttributeValue          value `index`; blank past the end. A missing
//                              attribute (the class does not define it), a
//                              missing object and refused access answer the
//                              kernel errors of store.h, never OLE_E_BLANK or
//                              DISP_E_BADINDEX
//   GetAttributeValueCount     the number of values; 0 on any failure
//   SetAttribute               replaces the list (an empty list clears)
//   SetAttributeValue          writes value `index`: the count appends, a
//                              blank value removes that element
//   HasAttribute               boolean: the object's class defines it
//   HasAttributeValue          boolean: value `index` is set
//   GetStr                     the text of the attribute: a string, or a
//                              multilingual list in the user's language; any
//                              other kind gives the empty text
//   GetName                    the display name in the user's language, else
//                              the reference name; empty when unreadable
//
// Classes
//   GetClass                   the class object; blank for none
//   GetAspect                  the object its attribute Meta::kObjAspect
//                              names, as committed; blank for none
//   HasClass(class or list)    boolean: an instance of any given class,
//                              base classes included
//   IsClass(base)              on a class object: derived from `base`
//
// Versions
//   GetVersNr                  integer; 0 for the object itself
//   GetVersDate                the version's date; blank for the object
//   A version object refuses SetAttribute unless the attribute definition
//   allows changes in versions (Meta::kAttrVersionChange).
//
// Access (store.h tells where rights come from)
//   CheckAccess(right)         boolean value: the current user holds `right`;
//                              with reportError a refusal also sets the
//                              kernel error Meta::kErrNoReadAccess
//   CheckAccessEx(right, subject)  `subject` holds `right`
//   CheckGetAccess(attribute)  the user may read the attribute: the read
//                              right on the object and the class defines it
//   CheckSetAccess(attribute)  the user may change it: the change right, a
//                              settable attribute, and for a version object
//                              one that may change in versions
//   CheckAggregateSetAccess    as CheckSetAccess, for an aggregate attribute
//
// The runtime's CallActionEx and the methods live with the runtime.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
