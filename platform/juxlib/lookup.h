// Finding kernel objects by the texts that name them, and making new
// values: the members of CJuxRuntime (juxlib/juxruntime.h) that stand on
// the store.
//
//   GetObjectA, GetObject(text, resolve)
//       "JUX.a.b.c.d" (with "@yyyy-mm-ddThh:mm:ss": the version valid then,
//       with "@v<n>", an identification: version n), or a model reference
//       ("COMP@a.b:name", "COMP:name"). With `resolve`
//       only objects that exist count; without, any well-formed address
//       gives its handle (which reads nothing when nothing is there).
//       Anything else, and texts from requests that name nothing, give blank.
//   GetObjects(transaction, "a+b+c", resolve)
//       the objects GetObjectA finds for each address, as an object list;
//       addresses that name nothing are left out
//   GetComponentObject(kind, reference, resolve)
//       the object of the reference whose class is `kind` or derives from
//       it; blank when none
//   GetLanguage(reference, resolve)
//       the language (Meta::kLanguage) the reference names; blank when none
//   GetSoftwareComponent("NAME@a.b" or "NAME", resolve)
//       the component object; unset when none
//   GetAttributeDefinition(reference or simple reference, resolve)
//       an attribute definition; blank when none
//   GetObjectClass(reference, resolve)
//       a class; blank when none
//   GetDerivedObjectClasses(class)
//       every class deriving from it, directly or not, as an object list
//   GetBaseObjectClass(class)
//       its first base class; blank for none
//   CreateDictionary(flags), CreateAggregate(type or attribute definition),
//   CreateContent(owner)
//       new values, as CJuxDictionary::Create, CJuxAggregate::Create and
//       CJuxContent::Create make them
#pragma once

#include "juxlib/juxruntime.h"
