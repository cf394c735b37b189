/*
 * Shows information entries, each with a title, icon, description and optional command branch, as
 * InfoList elements. BindAttribute keeps the type of the bound attribute in info_value and
 * ViewValue chooses the output shape by it, so binding must come first. Both shapes read their
 * entries through ReadInfoEntry and share WriteInfoDetails, which writes into the Info element its
 * caller has left open.
 */
#include "lists/xmlinfolist.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "references/objectimageurl.h"
#include "wytgui/escape.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using InfoElement = CmGen::OVTZIRK_1_1001_InfoList::Element;
using InfoAttribute = CmGen::OVTZIRK_1_1001_InfoList::Attribute;

namespace {

constexpr std::string_view kLineBreak = "<br/>";

// One description line as markup: its text escaped, its line feeds breaks.
void AppendInfoLine(std::string& description, std::string_view line) {
  // Escaping must come before the breaks are inserted; the other way round the breaks themselves
  // would be escaped and show as text.
  for (char c : WytGuiBase::EscapeHTML(line)) {
    if (c == '\n') {
      description += kLineBreak;
    } else {
      description += c;
    }
  }
}

std::string InfoDescription(const CJuxValueArray& lines) {
  std::string description;
  for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
    // Breaks go between lines only: three lines get two, and an empty line in the middle keeps
    // both of its breaks. No lines give an empty string.
    if (i > 0) description += kLineBreak;
    AppendInfoLine(description, CJuxString::GetChars(lines[i]));
  }
  return description;
}

// The entries of a value read as a list of aggregates; none when it is no
// such list.
CJuxValueArray InfoEntries(const CJuxValue& value) {
  CJuxValueArray entries;
  // A value that is no list of aggregates shows no entries.
  DropResult("info list: the entries", entries.AssignOrEmpty(value, JuxLib::CJuxType::AGGREGATE));
  return entries;
}

}  // namespace

HRESULT CXMLInfoList::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  const HRESULT hr = CXMLInfoListBase::BindAttribute(attribute, name, reserved);
  // Read from attribute_definition after the base class has run, and refreshed whatever its
  // result, which is returned unchanged.
  info_value = CJuxObject::FromValue(attribute_definition)
                   .GetAttribute(GetTransaction(), *JuxRef_attrtype())
                   .Scalar();
  return hr;
}

// The entry's own title and icon win; the object, if there is one, only fills the gaps. Without an
// object the address keeps its initial value.
CXMLInfoList::InfoEntryText CXMLInfoList::ReadInfoEntry(const CJuxAggregate& entry) {
  InfoEntryText text{.title = AggregateGetString_infotitle(entry),
                     .icon = AggregateGetObject_infoicon(entry)};
  const CJuxObject object = AggregateGetObject_infoobject(entry);
  if (JuxLib::HasValue(object)) {
    const JuxLib::CJuxTransaction& transaction = GetTransaction();
    if (CJuxString::ToString(text.title).empty()) {
      CJuxValue title = object.GetName(transaction);
      GetContextNumber();
      // Without the model's word the title stays the object's name.
      DropResult("info list: the title",
                 ObjectCallAction_AdjustInfoTitle(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                  transaction, title, CJuxValue()));
      text.title = CJuxString::FromValue(title);
    }
    if (!JuxLib::HasValue(text.icon)) text.icon = JuxTools::GetObjectIcon(transaction, object);
    // Set even when the entry brings its own title and icon, because the branch needs it.
    text.address = object.GetAddress();
  }
  text.description = InfoDescription(AggregateGetStringList_infodescription(entry));
  return text;
}

// The parameter order differs from AddBranch: verb comes last here but second there. Callers pass
// the object's address as the verb.
HRESULT CXMLInfoList::AddInfoEntryBranch(const CJuxAggregate& entry, const CJuxValue& command,
                                         const CJuxValue& first_text, const CJuxValue& verb) {
  const CJuxString name = AggregateGetString_templatebranch(entry);
  // An entry without a branch name is not an error; it simply gets no command.
  if (CJuxString::ToString(name).empty()) return S_OK;
  const HRESULT hr =
      AddBranch(name, verb, command, first_text, CJuxValue(), CJuxValue(), nullptr, 0);
  return SUCCEEDED(hr) ? CloseBranch() : hr;
}

CJuxValue CXMLInfoList::IconSymbol(const CJuxObject& icon) {
  CJuxValue symbol;
  if (JuxLib::HasValue(icon)) {
    // Always S_OK: a symbol is made from the address when nothing better is known.
    DropResult("info list: the icon", BuildObjectImageUrl(GetTransaction(), icon, &symbol));
  }
  return symbol;
}

// After a failure the entries are still read, as the model may count on
// its title action, but nothing more is written.
HRESULT CXMLInfoList::WriteInfoDetails(const CJuxValueArray& entries) {
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const auto entry = CJuxAggregate::FromValue(entries[i]);
    const InfoEntryText text = ReadInfoEntry(entry);
    if (FAILED(hr)) continue;
    const CJuxValue icon = IconSymbol(text.icon);
    const ElementValue description = ElementValue::FromText(text.description);
    // An empty description is passed as a null pointer, not as a pointer to empty text. The
    // description variable must live until this call returns.
    hr = WriteElement(InfoElement::kInfoDetails, text.description.empty() ? nullptr : &description,
                      {{InfoAttribute::kTitle, ElementValue::FromString(text.title)},
                       {InfoAttribute::kIcon, ElementValue::FromString(icon)}});
    // The branch's first text is the kernel string the column menu's
    // aggregate entry shows as well: one string object serves both.
    if (SUCCEEDED(hr)) {
      hr = AddInfoEntryBranch(entry, JuxRef_DefaultBranchIcon()->GetAddress(),
                              CJuxString::FromCStr(""), text.address);
    }
    // Closed after the branch, so that the command belongs to this detail and not to the Info
    // around it.
    if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  }
  return hr;
}

HRESULT CXMLInfoList::WriteInfoEntries(const CJuxValueArray& entries) {
  HRESULT hr = WriteInfoList();
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const auto entry = CJuxAggregate::FromValue(entries[i]);
    const InfoEntryText text = ReadInfoEntry(entry);
    // Later entries are still read after a failure, for the sake of the title action, but their
    // details are not, since those are fetched only while hr succeeds.
    if (FAILED(hr)) continue;
    hr = WriteInfo(ElementValue::FromString(text.title),
                   ElementValue::FromString(IconSymbol(text.icon)),
                   ElementValue::FromText(text.description));
    // Must run while Info is open, since the details nest in it.
    if (SUCCEEDED(hr)) hr = WriteInfoDetails(AggregateGetAggregateList_infodetails(entry));
    if (SUCCEEDED(hr)) {
      hr = AddInfoEntryBranch(entry, JuxRef_DefaultBranchIcon()->GetAddress(),
                              JuxStringRef_StrAddAggregateColumn()->GetString(), text.address);
    }
    if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  }
  // The loop has closed each Info, so this closes InfoList. After a failure the open elements are
  // left as they are.
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(*this) : hr;
}

HRESULT CXMLInfoList::WriteDetailsAlone(const CJuxValueArray& entries) {
  HRESULT hr = WriteInfoList();
  // An Info without arguments gives the details the parent they need. It is written even for an
  // empty list.
  if (SUCCEEDED(hr)) hr = WriteInfo();
  if (SUCCEEDED(hr)) hr = WriteInfoDetails(entries);
  // Two closes in turn: first Info, then InfoList.
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(*this) : hr;
}

HRESULT CXMLInfoList::ViewValue(const CJuxValue* value) {
  // A null pointer is treated like an empty value, so both branches below can read it alike.
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  if (info_value == *JuxRef_InfoEntry()) {
    const CJuxValueArray entries = InfoEntries(shown);
    // Without entries nothing at all is written, not even an empty InfoList, unlike the details
    // shape below.
    return entries.GetCount() == 0 ? S_OK : WriteInfoEntries(entries);
  }
  if (info_value == *JuxRef_InfoDetail()) return WriteDetailsAlone(InfoEntries(shown));
  // Any other attribute type writes nothing and still counts as success.
  return S_OK;
}
