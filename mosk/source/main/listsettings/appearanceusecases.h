// The use cases through which the list views and their column menus read
// and save a list's appearance: which view a list has now, which sources
// hold settings the user could load, where the user may save, and the
// saving and resetting of the columns, their sort and their source. Each
// reads and writes its parameters by index and returns the first failing
// step, later outputs then unset.
//
// Reading (nothing is written to the user environment):
//
//   OVTMOSKReadCurrentView  out 1 the view (JUX.1.1.1.642), out 2 its
//       columns with the search result's extra columns appended, in/out 3
//       the list name (derived from the path's last steps joined by "_",
//       else the list attribute's JUX.1.1.1.126), 4 the caller's source
//       choices (key -> list name -> "columnsource", "columntempl"), 5 the
//       list attribute (the path's, when 10 and 11 hold one), 6 the object
//       of source 5, out 7 the sort texts (each sorted column once), out 8
//       the view's companion object (JUX.1.1.1.7241), 9 the list key, 10
//       and 11 a property path and its indices. The view is the cascade's
//       of h/listcolumnsource.h over the user's stored settings.
//   OVTMOSKLoadDisplayColumnListWeb  1 the list attribute, in/out 2 the
//       List settings dictionary computed from (written back when it held
//       one), 3 the list name, 4 the companion object, out 5 the columns,
//       7 the column source, 8 the column template.
//   OVTMOSKLoadColumnSpecificAttributes  1 the objects, 2 the list's columns,
//       3 true: no fixed attributes: the kernel loads the attributes the
//       listed objects show (h/listedattributeload.h) and those at the end
//       of the columns' paths. Success whatever the kernel answers.
//   OVTMOSKGetColumnLoadStates  1 the list attribute, out 2..5 whether
//       sources 0 (the user's "ox"), 1 ("oc" of the class), 2 (the object's
//       JUX.1.1.1.5116) and 3 (the classes' defaults) hold a setting, 6
//       the list name, 7 the key, 8 the caller's source choices (the source
//       in use reads false unless 9 is true), 10 and 11 a path, out 12 a
//       step of the path names a line attribute (sources 2 and 3 are then
//       not looked at). A state is true, false or left blank.
//   OVTMOSKGetFeededColumnLoadStates  1 the attribute of a feeded list, out
//       2..6 sources 0 (the user's display view entry of the object and
//       the list), 1 (the class's entry), 2, 3 and 4 (the column template's
//       JUX.1.1.1.5118, the template the entry names); 7 false: the source
//       in use reads false (source 0 when the entry names none).
//   OVTMOSKGetColumnSaveStates  out 2, 3 true; out 4 the object's default
//       may be written (read access to it and write access to its
//       JUX.1.1.1.5116), out 5 the class's (its JUX.1.1.1.679); out 6 no
//       line step in the path 7, 8; out 9 the opposite.
//
// Saving (an own transaction writes through h/usersettingswrite.h):
//
//   OVTMOSKPrepareSaveAppearance  1 the view, in/out 2 the caller's copy
//       (key -> list name -> entries), out 3 the list's entries, 4 the list
//       name, 5 the key (else the method's object's identification), 6
//       reset: "columns" becomes a list of one blank value. Otherwise
//       "columns" holds the view and "sort" its sort texts, which are also
//       kept as the user's sort record (JUX.1.1001.1.439266) of the list in
//       the caller's transaction.
//   OVTMOSKSaveAppearanceSource  in/out 1 the caller's copy, 2 the list
//       name, 3 the key, 4 the column source (0 to 5), 5 the column template
//       (an object): stored under "ox" of the user's settings and in the
//       copy. A source that is no number from 0 to 5 or a template that is
//       no object: E_INVALIDARG, nothing stored.
//   OVTMOSKResetAppearanceSource  in/out 1 the caller's copy, 2 the list
//       name, 3 the key, 4 the scope: the source and template of the list
//       removed; in scope 1 also of every list of the same name, under the
//       key of an object of the method's object's class, that took its
//       columns from the class (source 1).
//   OVTMOSKSaveFeededAppearanceSource  1 the attribute of a feeded list, 2
//       the column source, 3 the template, 4 and 5: clear the source or
//       the template when none is given. Kept in the user's display view
//       entry of the object and the list, one per pair, in the caller's
//       transaction; the first failing kernel status is answered. Bad
//       source or template: E_INVALIDARG, nothing stored.
//   OVTMOSKSaveDisplayColumns  1 the view, 2 the target source: 2 the
//       object's default, 3 its class's, 4 the column template's (4), 3 the
//       list attribute. Without read access to the holder or write access
//       to its default attribute: E_ACCESSDENIED and nothing written.
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKReadCurrentView);
OVT_MOSK_USE_CASE(OVTMOSKLoadDisplayColumnListWeb);
OVT_MOSK_USE_CASE(OVTMOSKLoadColumnSpecificAttributes);
OVT_MOSK_USE_CASE(OVTMOSKGetColumnLoadStates);
OVT_MOSK_USE_CASE(OVTMOSKGetFeededColumnLoadStates);
OVT_MOSK_USE_CASE(OVTMOSKGetColumnSaveStates);
OVT_MOSK_USE_CASE(OVTMOSKSaveFeededAppearanceSource);
OVT_MOSK_USE_CASE(OVTMOSKPrepareSaveAppearance);
OVT_MOSK_USE_CASE(OVTMOSKSaveAppearanceSource);
OVT_MOSK_USE_CASE(OVTMOSKResetAppearanceSource);
OVT_MOSK_USE_CASE(OVTMOSKSaveDisplayColumns);
