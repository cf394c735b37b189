/*
 * Holds the sub-menu and separator side of the builder. A separator request only raises a flag;
 * the separator itself is written when the next entry arrives. Opening a sub-menu clears both
 * flags, so its own list starts like an empty menu, and closing it leaves the parent with an entry
 * in place and no request.
 */
#include "menus/menutreebuilder.h"

#include "h/droppedresult.h"
#include "juxlib/juxruntime.h"
#include "menus/menuentrydictionary.h"
#include "menus/pasteentry.h"

// Leaves the request standing; for a sub-menu it is AddAggregationEntries that clears it.
HRESULT MenuTreeBuilder::AddPendingSeparator(JuxLib::CJuxValueArray& entries) {
  if (!separator_pending || !entry_present) return S_OK;
  return AddMenuSeparator(entries, entry_lists_);
}

HRESULT MenuTreeBuilder::SetStarted(JuxLib::CJuxValueArray&) {
  separator_pending = true;
  return S_OK;
}

HRESULT MenuTreeBuilder::AddDictionaryEntries(JuxLib::CJuxValueArray& entries,
                                              JuxLib::CJuxDictionary& sub_menu) {
  if (const HRESULT hr = AddPendingSeparator(entries); FAILED(hr)) {
    // The walk goes on without the sub-menu's own dictionary.
    DropResult("writing the separator before a sub-menu", hr);
    DropResult("appending the sub-menu", entries.Append(sub_menu));
    return S_OK;
  }
  sub_menu = JuxLib::CJuxRuntime::CreateDictionary();
  if (SUCCEEDED(sub_menu.GetResult())) DropResult("making the sub-menu its own", sub_menu.Split());
  // The dictionary joins the parent's list while still empty; its keys and entries are written
  // through `sub_menu` afterwards.
  DropResult("appending the sub-menu", entries.Append(sub_menu));
  return S_OK;
}

HRESULT MenuTreeBuilder::AddAggregationEntries(JuxLib::CJuxDictionary& sub_menu,
                                               const JuxLib::CJuxValue& text,
                                               const JuxLib::CJuxValue& description,
                                               const JuxLib::CJuxValue& icon,
                                               const JuxLib::CJuxValue& condition,
                                               const JuxLib::CJuxValue& menu_object) {
  const HRESULT hr =
      SetMenuEntryKeys(sub_menu,
                       {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeSubMenu),
                        .menu_object = task_mode ? menu_object : JuxLib::CJuxValue(),
                        .menu_text = text,
                        .menu_description = description,
                        .condition = condition,
                        .menu_icon = icon},
                       entry_lists_);
  // Cleared even when a key could not be written, so the parent's state never reaches the
  // sub-menu's first entry.
  separator_pending = false;
  entry_present = false;
  return hr;
}

HRESULT MenuTreeBuilder::GetMenuEntries(JuxLib::CJuxDictionary& dictionary,
                                        const JuxLib::CJuxValueArray& entries) {
  const HRESULT hr = dictionary.SetEntry("menuentries", entries);
  // Set whatever SetEntry returned, and also for an empty list: a sub-menu without entries still
  // counts as one in its parent.
  separator_pending = false;
  entry_present = true;
  return hr;
}

HRESULT MenuTreeBuilder::AddPasteEntry(JuxLib::CJuxValueArray& entries) {
  return AddClipboardPasteEntry(*this, entries);
}
