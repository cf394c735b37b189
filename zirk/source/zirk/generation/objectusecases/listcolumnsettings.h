// Where the current user's list settings live, and the choice of the one
// column setting (a display view, JUX.1.1.1.642) that applies to a list.
// Least form: the check of a setting's columns for objects gone is not made
// yet; the other stores come with the lists.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

// The list's settings dictionary in the user settings dictionary
// `settings`: settings[scope][identification][list name], or for the scope
// "ad" settings["ad"][list name]. Blank when a level is missing.
JuxLib::CJuxDictionary LoadListSettingsDictionary(const JuxLib::CJuxValue& settings,
                                                  std::string_view list_name,
                                                  std::string_view identification,
                                                  std::string_view scope);

// The setting of `settings_list` for the list attribute `attribute`. With a
// set `key`, the settings made for that key object (JUX.1.1.1.17766) are
// looked at first, then those without a key: among them the first whose
// JUX.1.1.1.674 is `attribute`, else the last that applies to any list
// attribute (JUX.1.1.1.5893). Else, with `take_single`, a list's only
// setting whatever it is for, unchanged. A chosen setting is a copy whose
// key is cleared; blank when none applies.
JuxLib::CJuxAggregate SelectColumnSetting(const JuxLib::CJuxValue& settings_list,
                                          const JuxLib::CJuxValue& attribute, bool take_single,
                                          const JuxLib::CJuxValue& key = JuxLib::CJuxValue());
