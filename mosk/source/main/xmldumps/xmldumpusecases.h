// The use cases of the environment library that hand an object to the
// kernel's XML actions and answer a content.
//
//   OVTMOSKDumpToXMLCont  1 the object to dump, or its address text; out 2
//       a one-element list of a new content of the called object holding
//       the XML the kernel's dump action (JUX.1.1.1.4251) wrote. The file
//       is made in the base library's temporary directory, exclusively,
//       under a unique name and for its owner only, and the content takes
//       it over; when a step fails it is removed and 2 is not written.
//   OVTMOSKTransformToXML  1 the address of an object; out 2 the content
//       the kernel's transform action (JUX.1.1.1.6732) makes of the file of
//       the content in the object's content aggregate (JUX.1.1.1.332). No
//       address: OLE_E_BLANK before the action is called.
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKDumpToXMLCont);
OVT_MOSK_USE_CASE(OVTMOSKTransformToXML);
