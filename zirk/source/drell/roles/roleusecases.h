// The portal library's use cases of the user's roles.
//
//   OVTDRELLGetUserRoleGroupName  1 a role group (object); out 2 its display
//       name: its JUX.1.1.1.325 when set, else its name; blank when no group
//       is given. The write's result.
#pragma once

#include "h/usecasedeclaration.h"

OVT_DRELL_USE_CASE(OVTDRELLGetUserRoleGroupName);
