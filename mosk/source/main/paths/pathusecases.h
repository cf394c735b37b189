// The use cases of the environment library that convert between texts,
// lists and property paths. Parameters are read leniently (a missing or
// mistyped one reads as blank or empty); outputs go out as lists with the
// parameter's type, a single text as a one-element list. Where the status
// of parameter 1 is the result (an error value its code, an unset or blank
// one OLE_E_BLANK), a failing status writes nothing.
//
//   OVTMOSKDelAmpersandFromString  1 text, in and out; 2 the text to remove
//       ("&" when empty): every occurrence removed. No text in 1:
//       OLE_E_BLANK, nothing written.
//   OVTMOSKGenStringFromArray  1 objects, 2 attribute definitions; out 3:
//       each present object that is no ghost, after ";" when it is not the
//       first of the list, followed along the attributes (the definition
//       JUX.1.1.1.2395 gives an object's identification), its string
//       appended; without attributes "[" the addresses joined by "," "]".
//       Nothing written for an empty text.
//   OVTMOSKGenStringFromStringList  1 texts, 3 separator (";"); out 2 the
//       texts joined, the separator before each but the first.
//   OVTMOSKGenStringListFromString  1 text, 3 separator (";"); out 2 the
//       slices between separators (an empty one blank).
//   OVTMOSKGetObjectsFromString  1 text, 3 separator (","), 4 prefix; out 2
//       the object of each slice's address, the prefix dropped where the
//       slice begins with it; nothing written for no text.
//   OVTMOSKGetPropertyPathFromString  1 addresses joined by "|", 2 indices
//       joined by "|"; out 3 a property path of one step per address, 4
//       the indices (letters read as 0). Always S_OK.
//   OVTMOSKGetValuesFromPath  1 property path, 2 index list; out 3 the
//       values at the path's end below the called object (h/pathvalue.h).
//   OVTMOSKSetAttrPathAndIndex  1 property path, 2 index list: the path
//       flattened (flattenpath.h) into the transaction variables 15 (the
//       attribute definitions) and 16 (the value indices) of JUX.1.1.1.8.
//       S_OK, without storing, for an empty list or a path that does not
//       flatten.
//   OVTMOSKCorrectPropertyDefinition  1 object, in and out; 2 property
//       path, 3 index list: 1 becomes the attribute definition of the
//       path's last step, when there is one; 1 is written back always.
//   OVTMOSKMergeUniqueObjectArrays  1 objects, in and out; 2 objects: 2's
//       objects that 1 lacks appended to 1 (JuxTools).
//   OVTMOSKGetModifiedErrorText  1 error object, 3 to 7 texts; out 2 the
//       error's text formatted with the texts.
//   OVTMOSKGetStateValueWithSizeJSON  1 dictionaries, 2 size limit (100
//       when not above 0); out 3 the JSON text the kernel makes of them
//       (JUX.1.1001.1.145737), its string values longer than the limit
//       replaced by their size (jsonvalues.h). Nothing written for no
//       text; the kernel's failure is returned.
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKDelAmpersandFromString);
OVT_MOSK_USE_CASE(OVTMOSKGenStringFromArray);
OVT_MOSK_USE_CASE(OVTMOSKGenStringFromStringList);
OVT_MOSK_USE_CASE(OVTMOSKGenStringListFromString);
OVT_MOSK_USE_CASE(OVTMOSKGetObjectsFromString);
OVT_MOSK_USE_CASE(OVTMOSKGetPropertyPathFromString);
OVT_MOSK_USE_CASE(OVTMOSKGetValuesFromPath);
OVT_MOSK_USE_CASE(OVTMOSKSetAttrPathAndIndex);
OVT_MOSK_USE_CASE(OVTMOSKCorrectPropertyDefinition);
OVT_MOSK_USE_CASE(OVTMOSKMergeUniqueObjectArrays);
OVT_MOSK_USE_CASE(OVTMOSKGetModifiedErrorText);
OVT_MOSK_USE_CASE(OVTMOSKGetStateValueWithSizeJSON);
