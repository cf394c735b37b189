// Use cases the model calls while a user explores objects and creates new
// ones.
//
//   OVTZIRKExploreNode            called on the explore tree's view: 1 the
//                                 request object, 3 the node, 5 compound
//                                 only and 7 versions (true when unset), 6
//                                 the sort order, 8 and 9 dictionaries; out 4
//                                 the node's entries (ExploreNode), 10 a
//                                 one-element list of the tree object.
//                                 Without a running request "cannot access
//                                 control"; on a failure nothing is written
//   OVTZIRKCheckNodeName          2 pattern, 3 name, 4 object; out 1 whether
//                                 the name (the object's own when 3 is
//                                 empty) fits the pattern (MatchNodeName)
//   OVTZIRKCalculateAvailableClasses
//                                 1 place (an object attribute of the called
//                                 object), 2 kind, 3 flag; out 4 the classes
//                                 that may be created (kind 1) or searched
//                                 there, filtered by the user's rights
//                                 (JUX.1.1.1.13725). A failing filter is
//                                 returned and 4 stays unwritten
//   OVTZIRKGetApplication         1 key object; out 2 the application the
//                                 called class assigns to it, 3 its flag.
//                                 E_FAIL without a class entry; nothing is
//                                 written when no application is found
//   OVTZIRKObjectAccessTypesGet   1 access types (in and out), 2 whether the
//                                 called object is a class; adds the theme
//                                 access type (JUX.1.1001.1.32595) to web
//                                 applications and dispatchers (or their
//                                 classes) once
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKExploreNode(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKCheckNodeName(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKCalculateAvailableClasses(JuxLib::CJuxObject* object,
                                                              JuxLib::CJuxTransaction* transaction,
                                                              JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetApplication(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKObjectAccessTypesGet(JuxLib::CJuxObject* object,
                                                         JuxLib::CJuxTransaction* transaction,
                                                         JuxLib::CJuxMethod* method);
