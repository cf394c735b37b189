// The kernel use cases of the controls library that serve the model and the
// browser client directly, without a page being generated. Each has the
// kernel's use-case signature and reads and writes its method's parameters
// by index.
//
//   OVTKNAVAttrGetDictSelDisp  1 the attribute read; out 2 the display text
//                              of the called object's aggregate value: its
//                              field named second by the attribute's type
//                              (blank when there is none)
//   OVTKNAVGetButtonBarMode    out 1 the called object's button-bar switch
//                              for the current key (JUX.1.1001.1.156480):
//                              its setting's switch, else whether the key
//                              is 2. The key action's failure is returned,
//                              1 unwritten
//   OVTKNAVSetButtonBarMode    1 the switch, written into the key's setting
//                              (a new one at the end when there is none);
//                              the first failure, nothing written
//   OVTKNAVGetObjectActivity   1 objects (addresses or references joined by
//                              ";"); out 2 the JSON document of their
//                              activity entries
//   OVTKNAVGetPluginInfo       1 the version key the client holds; out 2 the
//                              JSON document of the plug-in configuration
//                              and strings. E_UNEXPECTED, 2 unwritten, when
//                              the client's key is current
//   OVTKNAVGetStrings          1 references joined by ";", each optionally
//                              "reference|argument"; out 2 the texts of the
//                              strings, error messages or named objects they
//                              resolve to, joined by ";"
#pragma once

#include "h/usecasedeclaration.h"

OVT_KNAV_USE_CASE(OVTKNAVAttrGetDictSelDisp);
OVT_KNAV_USE_CASE(OVTKNAVGetButtonBarMode);
OVT_KNAV_USE_CASE(OVTKNAVSetButtonBarMode);
OVT_KNAV_USE_CASE(OVTKNAVGetObjectActivity);
OVT_KNAV_USE_CASE(OVTKNAVGetPluginInfo);
OVT_KNAV_USE_CASE(OVTKNAVGetStrings);
