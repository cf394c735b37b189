// Use cases the model calls about the columns a list shows.
//
//   OVTZIRKGetCurrentDisplayViewList
//                           1 a list attribute of the called object; out 2
//                           the display view the list shows (one-element
//                           list, JUX.1.1.1.642): the current user's stored
//                           one checked against the attributes of the list's
//                           value type, else a new one with the label
//                           column. A failure of reading it is returned and
//                           2 is left unwritten.
//   OVTZIRKGetQueryColumns  1 a search view's query text; out 2 the display
//                           views (JUX.1.1.1.642) of its columns: one whose
//                           columns are the paths the text compares by range
//                           or pattern, none when it compares none. The
//                           parse failure ("lexical error") is returned and
//                           2 is left unwritten.
#pragma once

#include "generation/usecase.h"

OVT_GENERATION_USE_CASE(OVTZIRKGetCurrentDisplayViewList);
OVT_GENERATION_USE_CASE(OVTZIRKGetQueryColumns);
