/*
 * Turns a menu object into the nested dictionaries of a menu. BuildMenu writes the menu's own
 * title, description and icon, gathers its computed and listed entries and hands them to
 * AddMenuEntries, which chooses the entries, lets the kernel filter them, writes them one by one
 * and then drops stray separators. An entry that is itself a menu leads back into BuildMenu, so
 * the walk goes down the tree by recursion. The builder is passed through every step and carries
 * the transaction, the selection, the object and the modes. In weighted mode BuildWeightedMenu
 * takes over and feeds AddMenuEntries by groups.
 */
#include "menus/menuwalker.h"

#include "h/dictionaryblock.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuorder.h"
#include "h/scoperule.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsmethod.h"
#include "menus/menuentrydictionary.h"
#include "menus/menutreebuilder.h"
#include "wytgui/fmtargs.h"
#include "wytgui/trace.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

// The boolean transaction variable of the controls' component: a context
// menu without selection is titled "nothing selected".
constexpr std::uint32_t kNothingSelectedVariable = 31;
// WriteCommand uses these two only when it is given a list of marked entries: 4 for an entry in
// that list, 5 for one outside it.
constexpr std::int64_t kMenuTypeMarkedIn = 4;
constexpr std::int64_t kMenuTypeMarkedOut = 5;
constexpr std::int64_t kMenuTypeApplication = 6;
constexpr std::int64_t kFirstWeightGroup = 1;
// The parameters of a menu's entries method.
constexpr std::uint32_t kComputedSelection = 1;
// The method's output; parameters 1 and 3 are set before the call and this one is read after it.
constexpr std::uint32_t kComputedEntries = 2;
constexpr std::uint32_t kComputedMenu = 3;

std::span<const CJuxValue> ValuesOf(const CJuxValue& list) {
  return {CJuxValueArray::GetData(list), list.GetValueCount()};
}

// A value with the object tag but a null reference does not count, so what passes here can be
// asked for its class or attributes. AsObject turns all else into a blank object.
bool IsObject(const CJuxValue& value) {
  return value.Scalar().GetTag() == JuxLib::JuxTag::kObject && !value.Scalar().IsNullReference();
}

CJuxObject AsObject(const CJuxValue& value) {
  return IsObject(value) ? CJuxObject::FromValue(value) : CJuxObject();
}

bool Contains(const CJuxValue& list, const CJuxValue& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

AnsiStr AddressOf(const CJuxObject& object) { return CJuxString::ToAnsiStr(object.GetAddress()); }

bool IsInline(const MenuBuilder& builder, const CJuxObject& entry) {
  return entry.GetAttributeValue(builder.transaction, *JuxRef_menuinline()).ToBoolean();
}

AnsiStr SourceText(const MenuBuilder& builder, const CJuxObject& source,
                   const CJuxObject& attribute) {
  return CJuxString::ToAnsiStr(source.GetStr(builder.transaction, attribute));
}

// A menu's texts come from an aggregate (what a menu method answered) or
// from the menu object itself.
AnsiStr SourceText(const MenuBuilder& builder, const CJuxValue& source,
                   const CJuxObject& attribute) {
  if (source.Scalar().GetTag() == JuxLib::JuxTag::kAggregate) {
    return CJuxString::ToAnsiStr(
        CJuxAggregate::FromValue(source).GetStr(builder.transaction, attribute));
  }
  return SourceText(builder, CJuxObject::FromValue(source), attribute);
}

AnsiStr SourceIcon(const MenuBuilder& builder, const CJuxValue& source) {
  if (source.Scalar().GetTag() != JuxLib::JuxTag::kAggregate) {
    return GetEntryIconAddress(builder.transaction, AsObject(source), builder.show_icons);
  }
  // An aggregate holds the icon as an object, whose address is the text wanted. With icons
  // switched off the result is an empty text, even if the aggregate names one.
  const CJuxObject icon =
      AsObject(CJuxAggregate::FromValue(source).GetAttributeValue(*JuxRef_objicon(), 0));
  return builder.show_icons && JuxLib::HasValue(icon) ? AddressOf(icon) : AnsiStr();
}

// A context menu is titled by what is selected.
AnsiStr ContextMenuTitle(const MenuBuilder& builder) {
  // One selected object gives its own name and several give their number, so three read as the
  // count text filled with "3". With none, the transaction variable decides between the "nothing
  // selected" text and the name of the menu's object.
  const std::uint32_t count = CountSelected(builder.selection);
  if (count == 1) {
    const CJuxObject selected = AsObject(ValuesOf(builder.selection).front());
    return CJuxString::ToAnsiStr(selected.GetName(builder.transaction));
  }
  if (count > 1) {
    const std::string number = std::to_string(count);
    return AnsiStr(
        WytGuiBase::FmtArgs(JuxStringRef_StrObjectCount()->GetChars(), {std::string_view(number)}));
  }
  if (builder.transaction
          .GetVariableValue(*JuxRef_TxVarControls(), kNothingSelectedVariable, *JuxRef_Boolean())
          .ToBoolean()) {
    return AnsiStr(JuxStringRef_StrNothingSelected()->GetChars());
  }
  return CJuxString::ToAnsiStr(builder.menu_object.GetName(builder.transaction));
}

// The entries of one group of the menu, from `index`: an inline entry's own
// section, else the run up to the next inline entry.
CJuxValueArray ExpansionGroup(const MenuBuilder& builder, const CJuxValueArray& entries,
                              std::int64_t index) {
  CJuxValueArray group;
  // Checked on the signed value before the cast below, which would turn -1 into a huge position.
  // An index outside the list gives an empty group, not an error.
  if (index < 0 || index >= entries.GetCount()) return group;
  const auto first = static_cast<std::uint32_t>(index);
  if (IsInline(builder, AsObject(entries[first]))) {
    DropResult("keeping the inline entry", group.Append(entries[first]));
    return group;
  }
  for (std::uint32_t i = first; i < entries.GetCount(); ++i) {
    if (i > first && IsInline(builder, AsObject(entries[i]))) break;
    DropResult("keeping an entry of the group", group.Append(entries[i]));
  }
  return group;
}

// The order matters to the expansion index, which counts through this joined list: with two
// computed entries, the first listed one has index 2. The widget's own menu comes last and is
// counted too.
CJuxValueArray MenuEntriesOf(const MenuBuilder& builder, const CJuxObject& menu,
                             const MenuWalkOptions& options) {
  CJuxValueArray entries;
  AppendObjects(entries, GetComputedEntries(builder, menu));
  AppendObjects(entries, menu.GetAttribute(builder.transaction, *JuxRef_menuentries()));
  if (options.widget_task) DropResult("adding the widget's own menu", entries.Append(menu));
  if (options.expansion_index) return ExpansionGroup(builder, entries, *options.expansion_index);
  return entries;
}

// An inline entry's section: its computed and listed entries, between
// separators unless it stands inside another section already.
CJuxValueArray InlineSection(const MenuBuilder& builder, const CJuxObject& entry,
                             const CJuxObject& separator, bool in_section) {
  CJuxValueArray listed;
  AppendObjects(listed, GetComputedEntries(builder, entry));
  AppendObjects(listed, entry.GetAttribute(builder.transaction, *JuxRef_menuentries()));
  CJuxValueArray section;
  if (!in_section) DropResult("opening the inline section", section.Append(separator));
  for (const CJuxValue& element : ValuesOf(listed)) {
    // Separators the entry lists itself are left out, so a section has none but those at its ends.
    // With a blank separator nothing is compared, since a blank is no separator to look for.
    if (JuxLib::HasValue(separator) && AsObject(element) == separator) continue;
    DropResult("adding to the inline section", section.Append(element));
  }
  if (!in_section) DropResult("closing the inline section", section.Append(separator));
  return ReorderByLinkAttribute(builder.transaction, section);
}

// What the walk asks of an entry's class, asked of the kernel once for a
// run of entries of one class: a menu's entries mostly share theirs.
class ClassAnswers {
 public:
  bool IsApplication(const CJuxObject& class_object) {
    Remember(class_object);
    return application_;
  }

  // Whether `entry`, of `class_object`, may have a method computing its
  // entries.
  bool DefinesEntriesMethod(const MenuBuilder& builder, const CJuxObject& entry,
                            const CJuxObject& class_object) {
    // Without a class there is nothing to share the answer with.
    if (!JuxLib::HasValue(class_object)) return DefinesEntriesMethod(builder, entry);
    Remember(class_object);
    // Asked only when an entry first needs it, since pass 1 wants nothing but the application
    // answer. The answer found for one entry then serves the entries after it, as long as their
    // class is the same.
    if (defines_entries_method_ == Answer::kNotAsked) {
      defines_entries_method_ = DefinesEntriesMethod(builder, entry) ? Answer::kYes : Answer::kNo;
    }
    return defines_entries_method_ == Answer::kYes;
  }

 private:
  enum class Answer { kNotAsked, kNo, kYes };

  static bool DefinesEntriesMethod(const MenuBuilder& builder, const CJuxObject& entry) {
    return entry.HasAttribute(builder.transaction, *JuxRef_menuentriesmethod()).ToBoolean();
  }

  // Holds the answers for one class only. Entries of classes N, N, S, N cause three rounds of
  // questions, because S pushes N out.
  void Remember(const CJuxObject& class_object) {
    // The memo holds the class, so an equal word is the same class.
    if (made_ && class_object.GetWord() == class_.GetWord()) return;
    class_ = class_object;
    application_ = class_object.IsClass(*JuxRef_WebApplication());
    // The answer belonged to the former class and has to be forgotten with it, or an entry of the
    // new class would inherit it.
    defines_entries_method_ = Answer::kNotAsked;
    made_ = true;
  }

  CJuxObject class_;
  bool application_ = false;
  Answer defines_entries_method_ = Answer::kNotAsked;
  // Tells a remembered blank class from the blank that class_ starts with. Without it an entry
  // with no class could match before anything had been asked.
  bool made_ = false;
};

// The entries pass 1 chose, and the class of each.
struct ChosenEntries {
  // The two members run in parallel: classes[i] is the class of list[i]. If choosing the positions
  // failed, classes is empty, and readers have to check its size before they index it.
  CJuxValueArray list;
  std::vector<CJuxObject> classes;
};

// The places of the chosen entries in the work list, and their classes.
struct Choice {
  std::vector<std::uint32_t> places;
  std::vector<CJuxObject> classes;

  // The only place that adds to either list, which keeps them equally long. The caller goes
  // through the work list forwards, so the places rise and no place occurs twice.
  void Choose(std::uint32_t place, const CJuxObject& class_object) {
    places.push_back(place);
    classes.push_back(class_object);
  }

  // Most menus keep every entry: the work list is then the choice, shared.
  ChosenEntries Take(const CJuxValueArray& work) {
    ChosenEntries chosen;
    // With rising places and none repeated, equal counts can only mean that each element was
    // chosen in its order. Handing over the same list also lets AddMenuEntries see later whether
    // the filter changed it.
    if (places.size() == work.GetCount()) {
      chosen.list = work;
    } else if (const HRESULT hr = chosen.list.AssignPositions(work, places); FAILED(hr)) {
      DropResult("choosing the entries", hr);
      return chosen;
    }
    chosen.classes = std::move(classes);
    return chosen;
  }
};

// Pass 1: the entries, their inline sections expanded in place, that the
// user may read and that are in scope.
ChosenEntries ChooseEntries(const MenuBuilder& builder, const CJuxValue& entries,
                            const CJuxObject& separator, ClassAnswers& answers) {
  CJuxValueArray work = ReorderByLinkAttribute(builder.transaction, entries);
  // Which elements of `work` are the menu's own: an object among them needs
  // no search of `entries` to know that it ends a section.
  std::vector<bool> own(work.GetCount(), true);
  Choice choice;
  choice.places.reserve(work.GetCount());
  choice.classes.reserve(work.GetCount());
  CJuxValueArray visited;
  bool in_section = false;
  for (std::uint32_t i = 0; i < work.GetCount(); ++i) {
    const CJuxValue element = work[i];
    // One of the menu's own entries ends the section before it. An element that came from a
    // section may be listed by the menu as well, so for those the entries are searched.
    if ((own[i] && IsObject(element)) || Contains(entries, element)) in_section = false;
    const CJuxObject entry = AsObject(element);
    if (!JuxLib::HasValue(entry) ||
        !entry.CheckAccess(builder.transaction, *JuxRef_AccessRead()).ToBoolean()) {
      continue;
    }
    const CJuxObject class_object = entry.GetClass();
    // Applications are taken as soon as they may be read; neither scopes nor the inline mark is
    // asked of them.
    if (answers.IsApplication(class_object)) {
      choice.Choose(i, class_object);
      continue;
    }
    // An inline entry out of scope takes its whole section with it, because it is left before
    // anything is expanded.
    if (!IsInScope(builder, entry)) continue;
    const bool is_inline = IsInline(builder, entry);
    if (!is_inline) {
      // An inline entry is expanded only the first time it is met. Two inline entries that list
      // each other would otherwise go on inserting without end.
      choice.Choose(i, class_object);
    } else if (!Contains(visited, entry)) {
      DropResult("marking an inline entry", visited.Append(entry));
      // An inline entry with a menu method stays in the list as itself, since WriteEntry later
      // gives the method the chance to make the entries.
      if (JuxLib::HasValue(ObjectGetObject_menumethod(entry, builder.transaction))) {
        choice.Choose(i, class_object);
      } else {
        const CJuxValueArray section = InlineSection(builder, entry, separator, in_section);
        for (std::uint32_t k = 0; k < section.GetCount(); ++k) {
          // Inserted behind the inline entry, so the loop comes to the section next and treats its
          // elements like any others, nested inline entries included.
          const HRESULT hr = work.Insert(i + 1 + k, section[k]);
          // Kept in step with `work`: own[i] must speak of work[i], so a flag goes in only where
          // an element did.
          if (SUCCEEDED(hr)) own.insert(own.begin() + i + 1 + k, false);
          DropResult("expanding an inline section", hr);
        }
      }
    }
    // Set only after the section was built, because InlineSection has to know whether this entry
    // itself stood inside another one.
    if (is_inline) in_section = true;
  }
  return choice.Take(work);
}

// The kernel's own filter of the chosen entries; its answer is the list it
// leaves, whatever it returns.
HRESULT FilterChosen(const MenuBuilder& builder, CJuxValue& chosen) {
  DropResult("filtering the menu's entries",
             ObjectCallAction_FilterObjectList(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                               builder.transaction, chosen, builder.filter_kind,
                                               builder.menu_object, builder.view, builder.selection,
                                               CJuxValue()));
  return chosen.GetResult();
}

// An application is written as an entry of its own kind that points at the application itself. No
// command is looked up or checked, and no text is given here.
HRESULT WriteApplication(MenuBuilder& builder, JuxLib::CJuxValueArray& output,
                         const CJuxObject& application) {
  return AddMenuEntryDictionary(output,
                                {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeApplication),
                                 .state_callback = builder.menu_object.GetAddress(),
                                 .act_obj = application.GetAddress(),
                                 .act_prototype = builder.view.GetAddress(),
                                 .menu_icon = CJuxString::FromAnsiStr(GetEntryIconAddress(
                                     builder.transaction, application, builder.show_icons))},
                                0);
}

// A menu object created in this transaction is checked by its class, and
// the selected objects' classes join the selection.
HRESULT CheckCommand(const MenuBuilder& builder, const CJuxObject& command, bool check_flag) {
  if (!builder.created) {
    return JuxTools::CheckMethod(builder.transaction, command, builder.menu_object,
                                 builder.unwanted_hints, builder.selection, check_flag, false);
  }
  // Works on a copy, so the builder's selection stays as it is. Two selected notes of one class
  // give note, note and that class once, since a class already present is not added again.
  CJuxValueArray selection;
  AppendObjects(selection, builder.selection);
  for (const CJuxValue& selected : ValuesOf(builder.selection)) {
    const CJuxObject class_object = AsObject(selected).GetClass();
    if (JuxLib::HasValue(class_object) && !Contains(selection, class_object)) {
      DropResult("adding a selected object's class", selection.Append(class_object));
    }
  }
  return JuxTools::CheckMethod(builder.transaction, command, builder.menu_class,
                               builder.unwanted_hints, selection, check_flag, true);
}

// True when an entries method is set, or when at least one entry is listed. Listed entries are
// counted before rights and scopes are looked at, so the walk into the submenu may still find
// nothing to show.
bool IsSubMenu(const MenuBuilder& builder, const CJuxObject& entry, bool defines_entries_method) {
  if (defines_entries_method &&
      JuxLib::HasValue(entry.GetAttributeValue(builder.transaction, *JuxRef_menuentriesmethod()))) {
    return true;
  }
  return entry.GetAttributeValueCount(builder.transaction, *JuxRef_menuentries()) > 0;
}

struct WriteOptions {
  bool check_flag = false;
  bool hide_disabled = false;
  // Must be set, because WriteEntry dereferences it without asking. Both pointers only borrow from
  // the caller of AddMenuEntries and must not be kept beyond the walk.
  const CJuxValue* arguments = nullptr;
  // Null for an ordinary menu, whose entries then get the plain entry kind.
  const CJuxValue* marked = nullptr;
};

// The dictionary made here is filled already when BuildMenu receives it, which is how BuildMenu
// knows that it is not at the top. The expansion index, the context title and the widget flag are
// not passed down. With the widget flag a menu is its own last entry, so passing it on would add
// the menu inside itself again and again.
HRESULT WriteSubMenu(MenuBuilder& builder, JuxLib::CJuxValueArray& output, const CJuxObject& entry,
                     const CJuxValue& text_source, const WriteOptions& options) {
  CJuxDictionary sub_menu;
  if (const HRESULT hr = builder.AddDictionaryEntries(output, sub_menu); FAILED(hr)) return hr;
  return BuildMenu(builder, sub_menu, entry,
                   {.check_flag = options.check_flag, .hide_disabled = options.hide_disabled},
                   text_source);
}

HRESULT WriteCommand(MenuBuilder& builder, JuxLib::CJuxValueArray& output, const CJuxObject& entry,
                     const WriteOptions& options) {
  const CJuxObject command = ObjectGetObject_menucommand(entry, builder.transaction);
  // An entry without a submenu and without a command ends up as a separator. Stray ones are
  // cleared away after the walk.
  if (!JuxLib::HasValue(command)) return AddMenuSeparator(output);
  // A refused command is no error for the menu: the entry is left out and the walk goes on.
  // Without hide_disabled the entry is written whatever the check would say, so a menu named in
  // the request keeps its creating command even after "[create:0]".
  if (options.hide_disabled && FAILED(CheckCommand(builder, command, options.check_flag))) {
    return S_OK;
  }
  std::int64_t kind = kMenuTypeEntry;
  if (options.marked != nullptr) {
    kind = Contains(*options.marked, entry) ? kMenuTypeMarkedIn : kMenuTypeMarkedOut;
  }
  return builder.AddEntry(
      output, {.kind = JuxLib::CJuxInteger::FromInt64(kind),
               .text = SourceText(builder, entry, *JuxRef_objcaption()),
               .description = SourceText(builder, entry, *JuxRef_menudescription()),
               .icon = GetEntryIconAddress(builder.transaction, entry, builder.show_icons),
               .command = command,
               .hide_disabled = options.hide_disabled,
               .menu_object = GetMethodMenuObject(builder, entry)});
}

// The order of the questions decides what an entry becomes: an application, then what its menu
// method makes of it, then a submenu, and a plain command last. An entry with both a command and
// listed entries is therefore written as a submenu.
HRESULT WriteEntry(MenuBuilder& builder, JuxLib::CJuxValueArray& output, const CJuxObject& entry,
                   const CJuxObject& class_object, ClassAnswers& answers,
                   const WriteOptions& options) {
  if (answers.IsApplication(class_object)) {
    return WriteApplication(builder, output, entry);
  }
  CJuxValue aggregates;
  bool handled = false;
  bool go_on = false;
  if (const HRESULT hr = builder.AddMethodEntry(
          entry, ObjectGetObject_menumethod(entry, builder.transaction), output, aggregates,
          handled, go_on, options.check_flag, options.hide_disabled, *options.arguments);
      FAILED(hr)) {
    return hr;
  }
  // The method has done all the work here. If it also asks to go on, the entry may still become a
  // submenu, titled from the method's first aggregate when there is one.
  if (handled && !go_on) return S_OK;
  if (IsSubMenu(builder, entry, answers.DefinesEntriesMethod(builder, entry, class_object))) {
    const CJuxValue text_source =
        go_on && aggregates.GetValueCount() > 0 ? ValuesOf(aggregates).front() : CJuxValue();
    return WriteSubMenu(builder, output, entry, text_source, options);
  }
  // The method handled the entry and asked to go on, but there is no submenu to go into. Writing
  // the command as well would show the entry a second time.
  if (handled) return S_OK;
  return WriteCommand(builder, output, entry, options);
}

// Whether `entry` is a written separator: "menutype" 3, which writers store
// first, where it is read without a look-up.
bool IsSeparatorEntry(const CJuxValue& entry) {
  static const JuxLib::CJuxEntryKey kMenuType("menutype");
  const CJuxValue* list = JuxLib::PeekHintedEntry(entry, kMenuType, 0);
  const CJuxValue type = list != nullptr
                             ? (list->GetValueCount() > 0 ? ValuesOf(*list).front() : CJuxValue())
                             : CJuxDictionary::FromValue(entry).GetEntryValue("menutype");
  return type.ToInteger() == kMenuTypeSeparator;
}

// Pass 3: a separator only between two entries, never two in a row. The
// list is made again only when a separator goes.
HRESULT DropStraySeparators(JuxLib::CJuxValueArray& output) {
  const std::span<const CJuxValue> entries = ValuesOf(output);
  std::vector<std::uint32_t> kept;
  std::optional<std::uint32_t> held;
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    if (IsSeparatorEntry(entries[i])) {
      if (!held) held = i;
      continue;
    }
    if (held && !kept.empty()) kept.push_back(*held);
    held.reset();
    kept.push_back(i);
  }
  if (kept.size() == entries.size()) return S_OK;
  // Built aside, so a failure leaves the output as it was. The span above looks into the output,
  // which is why it is replaced only once the span is no longer needed.
  CJuxValueArray result;
  if (const HRESULT hr = result.AssignPositions(output, kept); FAILED(hr)) return hr;
  output = result;
  return S_OK;
}

// The weighted entries that are not in the first group, in the menu's own
// order first, then those the menu does not list.
CJuxValueArray OrderRest(const MenuBuilder& builder, const CJuxObject& menu,
                         const CJuxValueArray& rest) {
  CJuxValueArray remaining = rest;
  CJuxValueArray ordered;
  for (const CJuxValue& listed :
       ValuesOf(menu.GetAttribute(builder.transaction, *JuxRef_menuentries()))) {
    const std::uint32_t at = JuxLib::ValueArrayFindObject(remaining, listed, 0);
    if (at == JuxLib::kNotFound) continue;
    // Copied over before the deletion below, which moves the later elements forward.
    DropResult("ordering a weighted entry", ordered.Append(remaining[at]));
    DropResult("taking a weighted entry", remaining.Delete(at));
  }
  for (const CJuxValue& left : ValuesOf(remaining)) {
    DropResult("ordering a weighted entry", ordered.Append(left));
  }
  return ordered;
}

}  // namespace

HRESULT BuildMenu(MenuBuilder& builder, CJuxDictionary& dictionary, const CJuxObject& menu,
                  const MenuWalkOptions& options, const CJuxValue& text_source) {
  // The mode belongs to the builder and not to the options, so submenus reached from a weighted
  // menu are built as weighted menus too.
  if (builder.weighted_mode) {
    return BuildWeightedMenu(builder, dictionary, menu, options.hide_disabled, options.arguments);
  }
  // A blank dictionary marks the outermost menu. This has to be read before one is created below,
  // since the title and the paste entry depend on it.
  const bool top = !dictionary.IsDictionary();
  if (top) {
    dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    if (const HRESULT hr = dictionary.Split(); FAILED(hr)) return hr;
  }
  // A submenu whose method answered an aggregate takes its title, description and icon from there.
  // The entries still come from the menu object.
  const CJuxValue source = JuxLib::HasValue(text_source) ? text_source : CJuxValue(menu);
  AnsiStr title;
  // An outermost menu that is neither a context menu nor in task mode keeps an empty title;
  // submenus always get a caption unless the context title applies.
  if (options.context_menu) {
    title = ContextMenuTitle(builder);
  } else if (!top || builder.task_mode) {
    title = SourceText(builder, source, *JuxRef_objcaption());
  }
  HRESULT hr = builder.AddAggregationEntries(
      dictionary, CJuxString::FromAnsiStr(title),
      CJuxString::FromAnsiStr(SourceText(builder, source, *JuxRef_menudescription())),
      CJuxString::FromAnsiStr(SourceIcon(builder, source)), CJuxValue(), menu);
  CJuxValueArray output;
  // A blank menu is no failure. It adds no entries, but the steps below still run, so the caller
  // gets a complete dictionary.
  if (SUCCEEDED(hr) && JuxLib::HasValue(menu)) {
    hr = AddMenuEntries(builder, MenuEntriesOf(builder, menu, options), output, options.check_flag,
                        options.hide_disabled, options.arguments);
  }
  // Added once, at the top, and after AddMenuEntries has removed stray separators, so the paste
  // entry takes no part in that pass.
  if (SUCCEEDED(hr) && top) hr = builder.AddPasteEntry(output);
  if (SUCCEEDED(hr)) hr = builder.GetMenuEntries(dictionary, output);
  return hr;
}

// Appends to `output`, which may hold entries already: a weighted menu calls this once for each
// group. The closing separator pass then looks at the whole output, so a separator at the start of
// the second group survives if the first group wrote an entry.
HRESULT AddMenuEntries(MenuBuilder& builder, const CJuxValue& entries,
                       JuxLib::CJuxValueArray& output, bool check_flag, bool hide_disabled,
                       const CJuxValue& arguments, const JuxLib::CJuxValue* marked) {
  // Shared by choosing and writing, so an answer got for a class in the first pass can still serve
  // the last one.
  ClassAnswers answers;
  const ChosenEntries chosen = ChooseEntries(builder, entries, builder.MenuSeparator(), answers);
  // A copy that shares its block with the chosen list. The filter works on this one, and comparing
  // the two words afterwards shows whether it changed anything.
  CJuxValue filtered = chosen.list;
  if (const HRESULT hr = FilterChosen(builder, filtered); FAILED(hr)) return hr;
  // A list the filter changed is a block of its own (the chosen one stays
  // shared); the same block holds the entries as chosen.
  const bool as_chosen = filtered.GetWord() == chosen.list.GetWord();
  const WriteOptions options{.check_flag = check_flag,
                             .hide_disabled = hide_disabled,
                             .arguments = &arguments,
                             .marked = marked};
  const std::span<const CJuxValue> elements = ValuesOf(filtered);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const CJuxObject entry = AsObject(elements[i]);
    if (!JuxLib::HasValue(entry)) continue;
    // Keeps the class alive for the reference below when it has to be asked anew. After a change
    // by the filter the positions no longer match, so the remembered classes cannot be used.
    CJuxObject asked;
    const CJuxObject& class_object =
        as_chosen && i < chosen.classes.size() ? chosen.classes[i] : (asked = entry.GetClass());
    if (const HRESULT hr = WriteEntry(builder, output, entry, class_object, answers, options);
        FAILED(hr)) {
      return hr;
    }
  }
  return DropStraySeparators(output);
}

HRESULT BuildWeightedMenu(MenuBuilder& builder, CJuxDictionary& dictionary, const CJuxObject& menu,
                          bool hide_disabled, const CJuxValue& arguments) {
  if (!dictionary.IsDictionary()) {
    dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    if (const HRESULT hr = dictionary.Split(); FAILED(hr)) return hr;
  }
  // Leaves the new dictionary without "menuentries", unlike a menu that exists but has no entries
  // to show, which gets an empty list further down.
  if (!JuxLib::HasValue(menu)) return S_OK;
  CJuxValueArray output;
  CJuxValue aggregates;
  bool handled = false;
  bool go_on = false;
  HRESULT hr =
      builder.AddMethodEntry(menu, ObjectGetObject_menuobjectsource(menu, builder.transaction),
                             output, aggregates, handled, go_on, false, hide_disabled, arguments);
  // When the method handled the menu and does not ask to go on, its output is the whole menu and
  // the weights are not read. The status text and the entries are set in either case.
  if (SUCCEEDED(hr) && !(handled && !go_on)) {
    CJuxValueArray first;
    CJuxValueArray rest;
    for (const CJuxValue& weight :
         ValuesOf(menu.GetAttribute(builder.transaction, *JuxRef_menuweights()))) {
      const CJuxAggregate aggregate = CJuxAggregate::FromValue(weight);
      // Only group 1 goes to the front; all other group values fall together into the rest,
      // whatever their number.
      CJuxValueArray& group =
          AggregateGetEnum_weightgroup(aggregate).ToInteger() == kFirstWeightGroup ? first : rest;
      DropResult("grouping a weighted entry",
                 group.Append(AggregateGetObject_weightentry(aggregate)));
    }
    // The first group keeps the order of the weights, whereas the rest is put into the menu's
    // order before it is written. Both go to the same output, one after the other.
    if (first.GetCount() > 0) {
      hr = AddMenuEntries(builder, first, output, false, hide_disabled, arguments);
    }
    if (SUCCEEDED(hr) && rest.GetCount() > 0) {
      hr = AddMenuEntries(builder, OrderRest(builder, menu, rest), output, false, hide_disabled,
                          arguments);
    }
  }
  if (SUCCEEDED(hr)) {
    hr = dictionary.SetEntry("menustatetext",
                             CJuxValueArray::FromString(CJuxString::FromAnsiStr(
                                 SourceText(builder, menu, *JuxRef_menudescription()))));
  }
  if (SUCCEEDED(hr)) hr = dictionary.SetEntry("menuentries", output);
  return hr;
}

bool IsInScope(const MenuBuilder& builder, const CJuxObject& entry) {
  const CJuxValue scopes = entry.GetAttribute(builder.transaction, *JuxRef_menuscopes());
  // An entry that names no scopes is shown everywhere, and the scope rule is not asked at all.
  if (scopes.GetValueCount() == 0) return true;
  CJuxDictionary scope = MakeScopeDictionary();
  DropResult("naming the menu root", scope.SetEntry("menuroot", CJuxValueArray::FromObject(entry)));
  DropResult("naming the object",
             scope.SetEntry("object", CJuxValueArray::FromObject(builder.menu_object)));
  DropResult("naming the view", scope.SetEntry("view", CJuxValueArray::FromObject(builder.view)));
  DropResult("naming the selection", scope.SetEntry("selobjects", builder.selection));
  // The rule is told the entry, the object, the view and the selection and answers with the scope
  // that applies now. One match among the entry's scopes is enough; if the rule gives no object,
  // an entry with scopes stays hidden.
  const CJuxObject current = AsObject(ScopeRuleAnswer(builder.transaction, entry, scope));
  if (!JuxLib::HasValue(current)) return false;
  for (const CJuxValue& named : ValuesOf(scopes)) {
    if (AggregateGetObject_scopeobject(CJuxAggregate::FromValue(named)) == current) return true;
  }
  return false;
}

CJuxObject GetEntriesMethod(const MenuBuilder& builder, const CJuxObject& menu) {
  if (!menu.HasAttribute(builder.transaction, *JuxRef_menuentriesmethod()).ToBoolean()) {
    return CJuxObject();
  }
  return AsObject(menu.GetAttributeValue(builder.transaction, *JuxRef_menuentriesmethod()));
}

CJuxValue GetComputedEntries(const MenuBuilder& builder, const CJuxObject& menu) {
  const CJuxObject method = GetEntriesMethod(builder, menu);
  // A method that is missing or that the check refuses counts as computing nothing. The caller
  // gets an empty list and goes on with the listed entries.
  if (!JuxLib::HasValue(method) ||
      FAILED(JuxTools::CheckMethod(builder.transaction, method, builder.menu_object,
                                   builder.unwanted_hints, false))) {
    return CJuxValueArray();
  }
  JuxTools::JuxMethodEngineCall call(builder.transaction, method, builder.menu_object);
  HRESULT hr = call.SetParameter(kComputedSelection, *JuxRef_ObjectList(), builder.selection);
  if (SUCCEEDED(hr)) {
    hr = call.SetParameter(kComputedMenu, *JuxRef_ObjectRef(), CJuxValueArray::FromObject(menu));
  }
  if (SUCCEEDED(hr)) hr = call.Run();
  if (FAILED(hr)) {
    // The error travels inside the returned value. In this code the callers pass it to
    // AppendObjects, which takes only objects, so a failed method adds no entries and does not
    // stop the menu.
    CJuxValue failed;
    JuxLib::SetStatusValue(failed, hr);
    return failed;
  }
  return call.GetParameterValue(kComputedEntries, *JuxRef_ObjectList());
}

// Adds to the end and keeps duplicates. Null references and values that are no objects are passed
// over, and an element that cannot be appended is left out while the others go on.
void AppendObjects(CJuxValueArray& target, const CJuxValue& value) {
  for (const CJuxValue& element : ValuesOf(value)) {
    if (IsObject(element)) DropResult("appending an entry", target.Append(element));
  }
}
