/*
 * Works out the address and the title for the content a view container shows. ResolveViewUrl takes
 * the address from the control's FriendlyUrl option or, when that is unset, from the value given,
 * and falls back to the content of the current object if the address is still empty. Whatever the
 * source, the result must pass IsAllowedFrameAddress before it is returned. BuildTitle is separate
 * and takes as an argument the kind of flag that ResolveViewUrl leaves in with_attribute_name.
 */
#include "pages/viewcontaddress.h"

#include "framework/optionreaders.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "pages/xmlviewcont.h"
#include "wytgui/ansichar.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The caller scopes of the running application: its parameters, and the
// scope its parameter lookups fall back to.
constexpr std::int32_t kApplicationParameters = 2;
constexpr std::int32_t kFallbackParameters = 3;

// The cast matters where char is signed: a byte from 0x80 up would be negative there and count as
// a blank.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
bool IsTabOrLineBreak(char c) { return c == '\t' || c == '\n' || c == '\r'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) {
  return IsAsciiLetter(c) || WytGuiBase::AnsiChar::IsNumeric(c) || c == '+' || c == '-' || c == '.';
}

// The path text with "@", "." and ":" made "_", as the address carries it.
std::string PathInAddress(std::string path) {
  // Brackets and digits stay, so "a.b(0)" becomes "a_b(0)".
  for (char& c : path) {
    if (c == '@' || c == '.' || c == ':') c = '_';
  }
  return path;
}

}  // namespace

// Reads the scheme as a browser does and refuses one other than http or https; an address without
// a scheme is relative and passes. " JAVA\tscript:x" loses its blank and tab, is collected as
// "javascript" and gives false, while "read/5" stops at "/" and gives true.
bool IsAllowedFrameAddress(std::string_view address) {
  std::string scheme;
  for (const char c : address) {
    // Only leading blanks are skipped. One after the first letter is no scheme character and so
    // makes the address relative.
    if (scheme.empty() && IsControlOrBlank(c)) continue;
    if (IsTabOrLineBreak(c)) continue;
    if (scheme.empty() && !IsAsciiLetter(c)) return true;
    if (c == ':') return scheme == "http" || scheme == "https";
    // Before any ":" such a character makes the address a relative path.
    if (!IsSchemeChar(c)) return true;
    // Lower case lets "HTTPS:" match the comparison above.
    scheme += WytGuiBase::AnsiChar::ToLower(c);
  }
  // The text ended without a ":", so it has no scheme; an empty address ends here too.
  return true;
}

// Expects address->url to be empty on entry, since only the two flags are reset here.
HRESULT CXMLViewCont::ResolveViewUrl(const JuxLib::CJuxTransaction& transaction,
                                     const CJuxValue& value, FrameAddress* address) {
  address->friendly = false;
  address->with_attribute_name = true;
  HRESULT hr = S_OK;
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("FriendlyUrl"));
  const std::string variable = CJuxString::ToString(option);
  if (variable.empty()) {
    const CJuxType type = value.GetType();
    if (type == CJuxType::STRING || type == CJuxType::STRINGARRAY) {
      address->url = CJuxString::ToString(value);
      // A text with "&CONTENT" in it, such as "app?x=1&CONTENT=2", is still used as the address
      // but not marked friendly.
      address->friendly =
          !address->url.empty() && address->url.find("&CONTENT") == std::string::npos;
      address->with_attribute_name = false;
    } else if (type == CJuxType::OBJECT || type == CJuxType::OBJECTARRAY) {
      address->url = "read/" + CJuxString::ToString(CJuxObject::FromValue(value).GetAddress());
      address->friendly = true;
    }
  } else {
    // Without a friendly address the content's address is asked below.
    DropResult("view container: friendly address", FriendlyUrlAddress(variable.c_str(), address));
  }
  // FriendlyUrlAddress leaves a text in url, so this is reached when the option is unset and the
  // value is an empty text or neither text nor object.
  if (address->url.empty() && JuxLib::HasValue(CJuxObject::FromValue(GetCurrentObject()))) {
    hr = ContentAddress(transaction, address);
  }
  // Checked after the last source so that none bypasses it. A refusal leaves hr alone: the caller
  // can get S_OK with an empty url and has to test for that.
  if (!IsAllowedFrameAddress(address->url)) {
    WytGuiTrace::TraceMsg(4096, 1, "ctlviewcont", "ViewCont: frame address [%s] refused",
                          address->url.c_str());
    address->url.clear();
    address->friendly = false;
  }
  return hr;
}

// The option's text is first taken as a parameter name, looked up in the application's scope and
// then in the fallback scope. If neither has a value, the text itself is the address: "help/start"
// with no such parameter gives "help/start".
HRESULT CXMLViewCont::FriendlyUrlAddress(const char* variable, FrameAddress* address) {
  ComPtr<IPeekService> peek;
  if (SUCCEEDED(GetPeekService(peek))) {
    CJuxValue scope;
    if (SUCCEEDED(peek->PeekValue(kApplicationParameters, &scope))) {
      address->url =
          CJuxString::ToString(JuxLib::CJuxDictionary::FromValue(scope).GetEntryValue(variable));
      if (address->url.empty() && SUCCEEDED(peek->PeekValue(kFallbackParameters, &scope))) {
        address->url =
            CJuxString::ToString(JuxLib::CJuxDictionary::FromValue(scope).GetEntryValue(variable));
      }
    }
  }
  if (address->url.empty()) address->url = variable;
  address->friendly = true;
  return S_OK;
}

HRESULT CXMLViewCont::ContentAddress(const JuxLib::CJuxTransaction& transaction,
                                     FrameAddress* address) {
  const CJuxObject current = CJuxObject::FromValue(GetCurrentObject());
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  const CJuxValue type = definition.GetAttribute(transaction, *JuxRef_attrtype()).Scalar();
  HRESULT hr = S_OK;
  JuxLib::CJuxContent content;
  std::string path;
  // An aggregate keeps its content in a fixed attribute, so the path is short: a definition with
  // reference "doc" gives "doc(0)contcontent(0)".
  if (type == *JuxRef_ContentAggregate()) {
    const auto aggregate =
        JuxLib::CJuxAggregate::FromValue(current.GetAttribute(transaction, definition));
    content = JuxLib::CJuxContent::FromValue(aggregate.GetAttribute(*JuxRef_contcontent()));
    path = CJuxString::ToString(definition.GetReference()) + "(0)contcontent(0)";
  } else if (type == *JuxRef_Content()) {
    CJuxValueArray definitions;
    CJuxValueArray indices;
    hr = GetValuePath(&definitions, &indices);
    // Walks from the current object down to the content, building the path in step. References
    // "items" and "file" with the single index 2 give "items(2)file(0)", as a missing index counts
    // as 0.
    CJuxValue running = current;
    for (std::uint32_t i = 0; i < definitions.GetCount(); ++i) {
      const CJuxObject step = CJuxObject::FromValue(definitions[i]);
      const std::int64_t index = i < indices.GetCount() ? indices[i].ToInteger() : 0;
      running = running.GetAttributeValue(transaction, step, static_cast<std::uint32_t>(index));
      path += CJuxString::ToString(step.GetReference()) + "(" + std::to_string(index) + ")";
    }
    content = JuxLib::CJuxContent::FromValue(running);
  } else {
    return E_FAIL;
  }
  // Without content the url stays as it was, and the result is still that of GetValuePath or S_OK.
  if (JuxLib::HasValue(content)) {
    // Only the path goes through PathInAddress; the object's own address is kept unchanged.
    address->url =
        "read/" + CJuxString::ToString(current.GetAddress()) + "/" + PathInAddress(std::move(path));
    address->friendly = true;
  }
  return hr;
}

// Names "Drawing" and "Order 7" give "Drawing Order 7". The blank is added only between two parts,
// so one name stands alone and none gives an empty title.
std::string CXMLViewCont::BuildTitle(const CJuxObject& object, bool with_attribute_name) {
  std::string title;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  if (with_attribute_name && JuxLib::HasValue(definition)) {
    title = CJuxString::ToString(definition.GetName(transaction));
  }
  if (JuxLib::HasValue(object)) {
    if (!title.empty()) title += ' ';
    title += CJuxString::ToString(object.GetName(transaction));
  }
  return title;
}
