// The kernel's XML dump of an object, as a built-in action for every object:
//
//   DumpObjectXml (JUX.1.1.1.4251)  ten arguments: 3 the object to dump, 4
//       the path of the file to write (replaced whole); 5 and 7 are outputs
//       the stand-in leaves untouched, the rest are not read. Writes
//         <object address="JUX.a.b.c.d" class="JUX..." name="...">
//           <attribute address="JUX..." name="title"><value>...</value></attribute>
//         </object>
//       with every attribute the object's class defines that holds values,
//       in the order of the classes' lists (bases after), each value as its
//       text (empty for a value without one). An object that does not
//       exist fails with Meta::kErrNoObject, a file that cannot be written
//       with E_FAIL; a text that is no XML (wytxml/xmlwriter.h) with
//       E_INVALIDARG.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionDumpObjectXml = MakeId(1, 4251);

void RegisterDumpActions(ActionRegistry& registry);

}  // namespace JuxLib
