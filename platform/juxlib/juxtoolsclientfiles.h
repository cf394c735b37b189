// The kernel's actions of client-file preparation, built in:
//
//   ListControlClasses (JUX.1.1001.1.156477), called on a user with one out
//       parameter: the control classes whose client files a dispatcher
//       prepares: every control object (class JUX.1.1.1.8800 and derived
//       classes) with a value in its file list (JUX.1.1001.1.32517) or its
//       language parts (JUX.1.1.1.4598), in id order.
//   GetMimeType (JUX.1.1001.1.145701), called on a user with the extension
//       in parameter 1: parameter 2 becomes its MIME type from a small table
//       (the case of the extension does not matter; an unknown one is
//       "application/octet-stream"), parameter 3 the extension in lower case.
#pragma once

#include "juxlib/address.h"

#include <string>
#include <string_view>

namespace JuxLib {
class ActionRegistry;
}

namespace JuxTools {

inline constexpr JuxLib::ObjectId kActionListControlClasses = JuxLib::MakeId(1001, 156477);
inline constexpr JuxLib::ObjectId kActionGetMimeType = JuxLib::MakeId(1001, 145701);
inline constexpr JuxLib::ObjectId kControlObjectClass = JuxLib::MakeId(1, 8800);
inline constexpr JuxLib::ObjectId kLookFiles = JuxLib::MakeId(1001, 32517);
inline constexpr JuxLib::ObjectId kLanguageParts = JuxLib::MakeId(1, 4598);

// The table of GetMimeType.
std::string MimeTypeOf(std::string_view extension);

void RegisterClientFileActions(JuxLib::ActionRegistry& registry);

}  // namespace JuxTools
