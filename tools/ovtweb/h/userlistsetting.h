// Writing one of the user's named list values (JUX.1.1001.1.439265 in the
// list JUX.1.1001.1.439266: a list name, a list key, a setting name such as
// "sort" or "groups", and its texts), which FindUserListSetting of
// h/listcolumnsettings.h reads back. The list controls and the
// environment library keep a list's sort and groups through this one
// writer.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string_view>

// Keeps `values` as the value of the three texts: the entry that has them
// (byte for byte) takes them, else a new entry is appended, and the list
// goes back through JUX.1.1001.1.439156 in `transaction`. Nothing without
// a list name or a key (S_OK). The first failing kernel status, the
// entries then left as they were stored.
[[nodiscard]] HRESULT StoreUserListSetting(const JuxLib::CJuxTransaction& transaction,
                                           std::string_view list_name,
                                           std::string_view settings_key,
                                           std::string_view setting_name,
                                           const JuxLib::CJuxValue& values);
