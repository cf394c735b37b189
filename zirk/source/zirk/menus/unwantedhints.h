// Unwanted hints: values of the kernel's hint enumeration that a menu does
// not want. An application lists its hint kinds (JUX.1.1001.1.32530); a
// command whose application has a kind the menu does not want is refused,
// hidden for the kinds of HintHidesEntry, shown disabled for the others.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>

// What a menu request tells about itself, from which the builder's own
// hints follow (AppendRequestHints).
struct MenuRequestFacts {
  bool creation_allowed = true;
  bool no_access_manage = false;  // the user lacks JUX.1.1.1.1911 on the menu object
  std::int64_t menu_context = 0;  // the menu context enumeration as an integer
  bool client_clipboard = false;  // the client keeps the clipboard itself
  std::uint32_t selected = 0;     // how many objects are selected
  bool search_mode = true;
  bool mobile_phone = false;             // client flag "IsMobilePhone"
  bool mobile_app_or_teams = false;      // "IsQuorvaneMobileApp" or "IsMSTeamsClient"
  bool address_differs = false;          // an address text differs from its identification
  bool edit_object_pointer_256 = false;  // flag 256 and the edit-object-pointer flag
};

inline constexpr std::int64_t kHintNoChangeAccess = 1;
inline constexpr std::int64_t kHintNoMethod = 4;
inline constexpr std::int64_t kHintNotCreatable = 6;
inline constexpr std::int64_t kHintNoManageAccess = 17;
inline constexpr std::int64_t kHintOpensTargetWindow4 = 15;

// Appends to `hints`, in this order and by these rules:
//    6  creation is not allowed (once: not when 6 is there already)
//   17  the user lacks the access JUX.1.1.1.1911 on the menu object
//    9  the menu context is not 6
//   10  the client does not keep the clipboard
//   11  more than one object is selected
//   12  fewer than two are
//   19  not in search mode
//   13  the client is a mobile phone
//   16  the client is the mobile app or runs inside a chat client
//   10  the same again
//   14  an address text differs from its identification
//   18  flag 256 with the edit-object-pointer flag
void AppendRequestHints(JuxLib::CJuxValueArray& hints, const MenuRequestFacts& facts);

// Whether `hints` holds `hint` (compared as integers).
bool HasHint(const JuxLib::CJuxValue& hints, std::int64_t hint);

// Kinds 10 to 14 and 16 hide a refused entry; every other kind disables it.
bool HintHidesEntry(std::int64_t kind);
