// Which display view (JUX.1.1.1.642) a list of an object shows. Least form
// of the column source cascade: the user's own setting for the object, else
// a new setting for the list; the class, template and owner sources come
// with the lists.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

// The list's settings key and the other object whose columns it may take,
// as the model prepares them for a list of `owner`. Least form: the model
// prepares neither yet, so both become blank.
void PrepareListSource(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& owner,
                       const JuxLib::CJuxValue& attribute, JuxLib::CJuxValue& settings_key,
                       JuxLib::CJuxValue& other);

struct ListColumnRequest {
  JuxLib::CJuxObject owner;
  // The list's attribute definition and its name.
  JuxLib::CJuxValue attribute;
  std::string_view list_name;
  // Where the user's settings of the owner's lists are filed: the list's
  // settings key when it has one, else this text (the owner's address).
  std::string_view identification;
  JuxLib::CJuxValue settings_key;
  JuxLib::CJuxValue other;
  // No label column is added to a setting without columns.
  bool default_off = false;
  // A stored setting is checked against the visible attributes of the
  // list's value type (ValidateColumnSettings).
  bool validate = false;
  // The user's own settings are skipped.
  bool personal_off = false;
};

// The display view of the list `request` names, from the user settings
// dictionary `settings` ("ox" scope; the list's "columnssimple" entry when
// it has "usesimplecolumns", else "columns"), else a new one for the list
// attribute. Unless `default_off`, a view without columns gets the label
// column (path [JUX.1.1.1.84]). S_OK, or the first failure of making or
// checking the view.
[[nodiscard]] HRESULT ReadListColumnSettings(const JuxLib::CJuxTransaction& transaction,
                                             const ListColumnRequest& request,
                                             const JuxLib::CJuxValue& settings,
                                             JuxLib::CJuxAggregate& display_view);
