// The groups of the task pane: a menu the use case answered for a task
// object, as a TaskPane or as entries of the element open, with its
// sub-menus, separators, entries and the guided-tour mark.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "juxlib/valueconvert.h"
#include "references/xmltask.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// The modes whose groups are written without key and caption.
constexpr std::int64_t kModeTextsOnly = 1;
constexpr std::int64_t kModeIconsOnly = 2;
// The mode whose groups show no icons but keep key and caption.
constexpr std::int64_t kModeCaptionedTexts = 3;

std::string TaskAddress(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return std::string();
  return CJuxString::ToString(CJuxObject::FromValue(value.Scalar()).GetAddress());
}

std::string TaskIdentification(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return std::string();
  return CJuxString::ToString(CJuxObject::FromValue(value.Scalar()).GetIdentification());
}

AnsiStr TaskEntryText(const CJuxDictionary& entry, const char* key) {
  return CJuxString::ToAnsiStr(entry.GetEntryValue(key));
}

// The texts of the dynamic sub-menu, which the parent object names for the
// first selected object: its text and, when given, its description.
void ReadDynamicTexts(const JuxLib::CJuxTransaction& transaction,
                      const CXMLTask::GroupContext& group, AnsiStr& text, AnsiStr& description) {
  // Without a selection the action is still called, with a blank value for the object.
  const CJuxValue first =
      group.objects.selected.GetCount() > 0 ? group.objects.selected[0] : CJuxValue();
  CJuxValue result1;
  // Starts as an empty list, so when the action answers nothing the caller's text and description
  // stay as they were.
  CJuxValue texts = CJuxValueArray();
  CJuxValue result5;
  CJuxValue result6;
  CJuxValue result7;
  DropResult("asking for the dynamic sub-menu's texts",
             ObjectCallAction_GetDynamicMenuTexts(
                 CJuxObject::FromValue(group.objects.parent.Scalar()), transaction,
                 *JuxRef_taskmode(), first, result1, texts, result5, result6, result7));
  if (texts.GetValueCount() > 0) text = CJuxString::ToAnsiStr(JuxLib::GetListElement(texts, 0));
  // An answer with one text replaces only the caption; the entry's own description is kept.
  if (texts.GetValueCount() > 1) {
    description = CJuxString::ToAnsiStr(JuxLib::GetListElement(texts, 1));
  }
}

}  // namespace

// A menu whose object is of the TaskGroup class becomes a TaskPane of its own; any other menu adds
// its entries to the element already open. Sub-menus come back here through WriteTaskEntries, so
// the two methods recurse as deep as the menus are nested.
HRESULT CXMLTask::WriteTaskGroup(const CJuxDictionary& menu, const GroupContext& group,
                                 bool show_text, bool show_icon) {
  CMenuCtx writer(*this, true);
  const CJuxObject menu_object = CJuxObject::FromValue(menu.GetEntryValue("menuobject").Scalar());
  const CJuxValue entries = menu.GetEntry("menuentries");
  const bool grouped =
      JuxLib::HasValue(menu_object) && menu_object.HasClass(*JuxRef_TaskGroup()).ToBoolean();
  if (!grouped) return WriteTaskEntries(writer, entries, group, show_text, show_icon);
  // A group without entries leaves no empty pane behind. The return also skips WriteTaskEntries,
  // and with it the guided-tour mark.
  if (entries.GetValueCount() == 0) return S_OK;
  // The element values point into these texts.
  const std::string parent_text = TaskIdentification(group.objects.parent);
  const std::string view_text = TaskAddress(group.view);
  const ElementValue parent = ElementValue::FromText(parent_text);
  const ElementValue selection = ElementValue::FromText(group.selection_text);
  const ElementValue view = ElementValue::FromText(view_text);
  HRESULT status = S_OK;
  // In these two modes the mode alone decides what the entries show, whatever flags the caller
  // passed: mode 1 gives text without icons, mode 2 icons without text. The pane has no key, so no
  // collapsed state is looked up for it.
  if (group.mode == kModeTextsOnly || group.mode == kModeIconsOnly) {
    DropResult("opening a group",
               WriteTaskPane({}, ElementValue::Int32(0), {}, parent, selection, view, {}));
    status = WriteTaskEntries(writer, entries, group, group.mode != kModeIconsOnly,
                              group.mode != kModeTextsOnly);
  } else {
    // The menu object's address is the key under which the collapsed state is looked up, and
    // HandleRequest likewise accepts only an address as key.
    const std::string key = TaskAddress(menu_object);
    const std::string caption = CJuxString::ToString(menu.GetEntryValue("menutext"));
    DropResult("opening a group",
               WriteTaskPane(ElementValue::FromText(key), ElementValue::Int32(0),
                             ElementValue::FromText(caption), parent, selection, view, {}));
    // Has to stand between opening the pane and writing its entries, while the pane is still the
    // element that takes attributes.
    DropResult("marking a collapsed group", WriteCollapsedState(key));
    // Mode 3 drops the icons here; the remaining modes show text and icon.
    status = WriteTaskEntries(writer, entries, group, true, group.mode != kModeCaptionedTexts);
  }
  // The pane is closed even when its entries failed, which keeps the elements balanced; the
  // entries' status is returned afterwards.
  DropResult("closing a group", CmGen::CloseSchemaElement(*this));
  return status;
}

// The first entry that fails ends the loop, but the guided-tour mark below is still tried. Entries
// of a type not handled here are passed over without an error.
HRESULT CXMLTask::WriteTaskEntries(CMenuCtx& writer, const CJuxValue& entries,
                                   const GroupContext& group, bool show_text, bool show_icon) {
  HRESULT status = S_OK;
  for (std::uint32_t i = 0; i < entries.GetValueCount() && SUCCEEDED(status); ++i) {
    // A copy: the use case may keep its answer (its menu cache), which the
    // texts and icons left out must not change.
    CJuxDictionary entry = CJuxDictionary::FromValue(JuxLib::GetListElement(entries, i)).Copy();
    const std::int64_t type = entry.GetEntryValue("menutype").ToInteger();
    if (type == CMenuCtx::kTypeSubMenu) {
      // Tested before BeginSubMenu, so that a sub-menu with nothing in it is never opened.
      if (entry.GetEntryValueCount("menuentries") == 0) continue;
      AnsiStr text = TaskEntryText(entry, "menutext");
      AnsiStr description = TaskEntryText(entry, "menudescription");
      // The dynamic sub-menu takes its texts from the parent object; those of the entry serve when
      // it names none.
      if (CJuxObject::FromValue(entry.GetEntryValue("menuobject").Scalar()) ==
          CJuxObject::FromValue(*JuxRef_DynamicSubMenu())) {
        ReadDynamicTexts(GetTransaction(), group, text, description);
      }
      status = writer.BeginSubMenu(text, TaskEntryText(entry, "menumicon"), description);
      // The sub-menu is itself a menu dictionary, so it goes through the same choice between pane
      // and plain entries, with the flags of this level. The closing call runs only after its
      // content succeeded.
      if (SUCCEEDED(status)) status = WriteTaskGroup(entry, group, show_text, show_icon);
      if (SUCCEEDED(status)) status = CmGen::WriteElementAttr17AndClose(writer, nullptr);
    } else if (type == CMenuCtx::kTypeBranchEx) {
      status = WriteTaskEntry(writer, entry, show_text, show_icon);
    } else if (type == CMenuCtx::kTypeSeparator) {
      status = writer.AddSeparator();
    }
  }
  // The mark is an element of its own after the entries, closed only if it could be opened. A
  // failure here does not change the returned status.
  if (IsTourStop()) {
    CRpcCtx<CmGen::CommonSchema> tour(*this);
    if (SUCCEEDED(tour.WriteElement(
            CmGen::CommonSchema::Element::kGuidedTour, nullptr,
            {{CmGen::CommonSchema::Attribute::kTourstop, ElementValue::Boolean(true)}}))) {
      DropResult("closing the guided-tour mark", CmGen::CloseSchemaElement(tour));
    }
  }
  return status;
}

// Clears fields in the entry it is given, so the caller must pass a copy of its own, as
// WriteTaskEntries does.
HRESULT CXMLTask::WriteTaskEntry(CMenuCtx& writer, CJuxDictionary& entry, bool show_text,
                                 bool show_icon) {
  // An entry without an action text is left out, and S_OK lets the loop go on to the next one.
  if (TaskEntryText(entry, "actact").View().empty()) return S_OK;
  if (!show_icon) DropResult("leaving out the icon", entry.ClearEntry("menumicon"));
  if (!show_text) DropResult("leaving out the text", entry.ClearEntry("menutext"));
  const CJuxObject object = CJuxObject::FromValue(GetCurrentObject().Scalar());
  const CJuxObject menu_object = CJuxObject::FromValue(entry.GetEntryValue("menuobject").Scalar());
  // Without a current object the list stays empty and nothing is evaluated. With one, a failed
  // count is not checked here: its status value goes on to WriteMenuEntry in place of the list.
  CJuxValue activities = CJuxValueArray();
  if (JuxLib::HasValue(object)) {
    activities = EvaluateTaskBubbleCount(GetTransaction(), object, object.GetClass(), menu_object);
  }
  return WriteMenuEntry(writer, entry, AnsiStr(), 0, activities);
}
