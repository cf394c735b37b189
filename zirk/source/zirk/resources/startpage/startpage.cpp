#include "resources/startpage/startpage.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "h/userobjectaction.h"
#include "h/versionquery.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "resources/startpage/stringscript.h"
#include "resources/startpage/stylesheetlists.h"
#include "wytgui/base64.h"
#include "wytgui/escape.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::string_view kMobileTitlePrefix = "Quorvane ";
constexpr const char* kVersionText = "26.6.0.251";
constexpr const char* kVersionNumber = "2606000251";  // 0x9B54687B
constexpr const char* kGenerator = "ovt";

std::string_view EditionWord(const CJuxValue& code) {
  if (code.Scalar().GetTag() != JuxLib::JuxTag::kInteger) return "quorvane";
  switch (code.ToInteger()) {
    case 2:
    case 22:
      return "pelv";
    case 15:
      return "vexilcompliance";
    case 18:
      return "vexilcloud";
    default:
      return "quorvane";
  }
}

bool IsString(const CJuxValue& value) { return value.Scalar().GetTag() == JuxLib::JuxTag::kString; }

// A string with text, or a list.
bool HasText(const CJuxValue& value) {
  return value.IsArray() || (IsString(value) && *CJuxString::GetChars(value) != '\0');
}

// Unset, blank, an error or a null reference; a list counts as present.
bool IsAbsent(const CJuxValue& value) { return !value.IsArray() && JuxLib::IsNullValue(value); }

CJuxValue TextValue(std::string_view text) {
  return CJuxString::FromCStr(std::string(text).c_str());
}

std::string_view AnsiView(const WytGuiBase::AnsiStr& text) { return text.View(); }

// The value of `attribute` that the current domain answers through its
// action; blank when it can't.
CJuxValue DomainValue(const CJuxTransaction& transaction, const CJuxObject& domain,
                      const CJuxObject& attribute) {
  CJuxValue value;
  if (FAILED(ObjectCallAction_GetDomainValue(domain, transaction, attribute, value))) return {};
  return value;
}

// The action's single out parameter, blank when it fails.
CJuxValue CallForValue(const CJuxTransaction& transaction, const CJuxObject& target,
                       const CJuxObject& action) {
  CJuxValue value;
  CJuxValue* arguments[] = {&value};
  if (FAILED(target.CallActionEx(transaction, action, 1, 1, arguments))) return {};
  return value;
}

CJuxValue Configuration(const CJuxTransaction& transaction, const CJuxObject& key) {
  CJuxValue value = CJuxValueArray();
  ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction, key,
                                         value);
  return value;
}

template <class Visit>
void ForEachElement(const CJuxValue& list, Visit visit) {
  if (list.IsArray()) {
    const CJuxValue* data = CJuxValueArray::GetData(list);
    for (std::uint32_t i = 0; data != nullptr && i < list.GetValueCount(); ++i) visit(data[i]);
  } else if (list.GetValueCount() == 1) {
    visit(list);
  }
}

// One text per string-list object the user is given: the Base64 forms of
// its strings joined by ";".
CJuxValueArray EncodedStringLists(const CJuxTransaction& transaction, const CJuxObject& user) {
  CJuxValue objects = CJuxValueArray();
  CJuxValue all = JuxLib::CJuxBoolean::FromBool(true);
  CJuxValue* arguments[] = {&objects, &all};
  CJuxValueArray encoded;
  if (FAILED(user.CallActionEx(transaction, *JuxRef_GetEncodedStringObjects(), 2, 1, arguments))) {
    return encoded;
  }
  ForEachElement(objects, [&](const CJuxValue& element) {
    const auto object = CJuxObject::FromValue(element);
    if (!object.HasClass(*JuxRef_EncodedStringList()).ToBoolean()) return;
    const CJuxValue strings = object.GetAttribute(transaction, *JuxRef_encodedstrings());
    if (strings.GetValueCount() == 0) return;
    std::string joined;
    ForEachElement(strings, [&](const CJuxValue& text) {
      const std::string_view bytes = CJuxString::GetChars(text);
      const std::string base64 = WytGuiBase::Binary2B64Str(bytes.data(), bytes.size(), 0);
      if (!joined.empty()) joined += ';';
      joined += base64;
    });
    DropResult("adding an encoded string list", encoded.Append(TextValue(joined)));
  });
  return encoded;
}

// The subjects of the user's identities.
CJuxValueArray UserStrings(const CJuxTransaction& transaction, const CJuxObject& user) {
  CJuxValueArray strings;
  ForEachElement(
      user.GetAttribute(transaction, *JuxRef_useridentity()), [&](const CJuxValue& element) {
        const CJuxValue subject = JuxLib::CJuxAggregate::FromValue(element).GetAttributeValue(
            *JuxRef_identitysubject(), 0);
        DropResult("adding an identity subject",
                   strings.Append(TextValue(CJuxString::GetChars(subject))));
      });
  return strings;
}

// The client configuration the kernel model computes from the user, the
// domains and the page's settings; empty when there is none.
std::string ClientConfiguration(const StartPageArguments& arguments,
                                const CJuxTransaction& transaction, const CJuxObject& user,
                                const CJuxValue& title, const CJuxValue& edition) {
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const CJuxObject role_group = JuxLib::CJuxRuntime::GetCurrentUserRoleGroup();
  const CJuxObject domain = JuxLib::CJuxRuntime::GetCurrentDomain();
  const CJuxObject primary = JuxLib::CJuxRuntime::GetPrimaryDomain();
  CJuxValue native_client = ObjectGetBoolean_envnativeclient(environment, transaction);
  const bool has_first_json = !arguments.first_page_json.IsEmpty();
  CJuxValue client_mode = JuxLib::CJuxInteger::FromValue(
      primary.GetAttributeValue(transaction, *JuxRef_domainclientmode()));
  const CJuxValue client_key = primary.GetAttributeValue(transaction, *JuxRef_domainclientkey());
  CJuxValue client_flag = JuxLib::CJuxBoolean::FromValue(
      primary.GetAttributeValue(transaction, *JuxRef_domainclientflag()));
  CJuxValue user_setting = JuxLib::CJuxBoolean::FromBool(false);
  // A user model without the setting leaves it off.
  DropResult("asking for the client user setting",
             CallUserObjectAction(transaction, user_setting, *JuxRef_clientusersetting()));

  bool gated = false;
  CJuxValue gated_text;
  CJuxValue gated_value;
  if (HasText(client_key)) {
    CJuxValue flag = environment.GetAttributeValue(transaction, *JuxRef_envdomainflag());
    if (IsAbsent(flag)) flag = DomainValue(transaction, domain, *JuxRef_envdomainflag());
    gated = flag.ToBoolean();
    if (gated) {
      gated_text = has_first_json
                       ? primary.GetAttributeValue(transaction, *JuxRef_domainfirsttext())
                       : DomainValue(transaction, domain, *JuxRef_domainstarttext());
      gated_value = DomainValue(transaction, domain, *JuxRef_domaingatedvalue());
    }
  }
  CJuxValue first_setting = Configuration(transaction, *JuxRef_clientconfigfirst());
  CJuxValue second_setting = Configuration(transaction, *JuxRef_clientconfigsecond());
  CJuxValue encoded = EncodedStringLists(transaction, user);
  CJuxValue user_strings = has_first_json ? CJuxValueArray() : UserStrings(transaction, user);
  CJuxValue extra = CallForValue(transaction, user, *JuxRef_GetClientExtra());

  CJuxValue configuration;
  CJuxValue user_value = user;
  CJuxValue role_value = role_group;
  CJuxValue shell_flag = JuxLib::CJuxBoolean::FromBool(arguments.shell_option != 0);
  CJuxValue primary_value = primary;
  CJuxValue domain_value = domain;
  CJuxValue title_value = HasText(title) ? title : CJuxValue();
  CJuxValue cloud = JuxLib::CJuxBoolean::FromBool(
      edition.Scalar().GetTag() == JuxLib::JuxTag::kInteger && edition.ToInteger() == 18);
  CJuxValue version_text = TextValue(kVersionText);
  CJuxValue version_number = TextValue(kVersionNumber);
  CJuxValue gated_key = gated ? client_key : CJuxValue();
  CJuxValue dispatcher_url = TextValue(AnsiView(arguments.script_base));
  CJuxValue first_json_flag = JuxLib::CJuxBoolean::FromBool(has_first_json);
  CJuxValue* parameters[] = {&configuration,   &user_value,    &user_strings,   &role_value,
                             &shell_flag,      &primary_value, &domain_value,   &title_value,
                             &cloud,           &version_text,  &version_number, &native_client,
                             &gated_key,       &gated_value,   &gated_text,     &client_mode,
                             &dispatcher_url,  &first_setting, &second_setting, &encoded,
                             &first_json_flag, &extra,         &user_setting,   &client_flag};
  if (FAILED(environment.CallActionEx(transaction, *JuxRef_ComputeClientConfig(), 24, 1,
                                      parameters)) ||
      !IsString(configuration)) {
    return {};
  }
  return CJuxString::GetChars(configuration);
}

// The model's configuration is JSON, whose "<" stand only in strings: as
// "\u003C" they read back the same and can't end or hide the script's end.
std::string WithEscapedAngles(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      out += "\\u003C";
    } else {
      out += c;
    }
  }
  return out;
}

void WriteDocumentHead(StrBuffer& page, const StartPageArguments& arguments,
                       const StartPageClient& client, const CJuxTransaction& transaction,
                       std::string_view title, std::string_view edition) {
  const CJuxString language_tag =
      JuxTools::GetLanguageTag(transaction, JuxLib::CJuxRuntime::GetCurrentUserLanguage());
  std::string_view display_title = title;
  if (client.mobile && display_title.starts_with(kMobileTitlePrefix)) {
    display_title.remove_prefix(kMobileTitlePrefix.size());
  }
  page.Append("<!DOCTYPE HTML>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"");
  page.Append(WytGuiBase::EscapeHTML(language_tag.GetChars())).Append("\">\n<head>\n");
  page.Append("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n");
  page.Append("<meta name=\"generator\" content=\"").Append(kGenerator).Append("\" />\n");
  if (client.internet_explorer) {
    page.Append("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />\n");
  }
  if (client.mobile) {
    page.Append(
        "<meta name=\"viewport\" "
        "content=\"user-scalable=no,width=device-width,minimum-scale=1.0,maximum-scale=1.0\" "
        "/>\n");
  }
  page.Append("<link rel=\"SHORTCUT ICON\" href=\"");
  page.Append(arguments.icon_base.IsEmpty() ? "../../" : AnsiView(arguments.icon_base));
  page.Append("graphics/").Append(WytGuiBase::EscapeHTML(edition)).Append(".ico\" />\n");
  page.Append("<title>").Append(WytGuiBase::EscapeHTML(display_title)).Append("</title>");
}

void WriteInlineScript(StrBuffer& page, std::string_view script) {
  page.AppendNewline().Append("<script type=\"text/javascript\">").Append(script);
  page.Append("</script>");
}

// What the dispatcher's file lists tell the body: the version date of its
// chain and whether its files hold a style sheet.
struct FileTags {
  CJuxValue date;
  bool has_style_sheet = false;
};

// The script and style tags of the mode.
FileTags WriteFileTags(StrBuffer& page, const StartPageArguments& arguments,
                       const CJuxTransaction& transaction, std::string_view strings) {
  const std::string_view dispatcher_url = AnsiView(arguments.script_base);
  const std::string_view theme_url = AnsiView(arguments.style_base);
  const bool trace = arguments.trace;
  FileTags tags;
  const CJuxValue files = CollectDispatcherEntries(transaction, arguments.dispatcher,
                                                   *JuxRef_lookfiles(), &tags.date, trace);
  const CJuxValue resources = CollectDispatcherEntries(transaction, arguments.dispatcher,
                                                       *JuxRef_lookscripts(), &tags.date, true);
  WriteDispatcherFileTags(page, resources, dispatcher_url, theme_url, tags.date, trace);
  const std::string const_js = std::string(dispatcher_url) + "const.js";
  if (trace) {
    WriteTraceFileTags(page, files, dispatcher_url, theme_url, tags.date, true);
    WriteInlineScript(page, strings);
    AppendScriptTag(page, const_js, tags.date);
    return tags;
  }
  if (arguments.document_frame) {
    WriteInlineScript(page, strings);
    AppendScriptTag(page, std::string(dispatcher_url) + "ovtscript.js", tags.date);
    AppendScriptTag(page, const_js, tags.date);
    AppendStyleSheetLink(page, std::string(theme_url) + "ovtstylejsr.css", tags.date);
  } else if (resources.GetValueCount() > 0) {
    AppendScriptTag(page, const_js, tags.date);
  }
  tags.has_style_sheet = HasStyleSheetEntry(CollectDispatcherEntries(
      transaction, arguments.dispatcher, *JuxRef_lookfiles(), nullptr, true));
  return tags;
}

void WriteExtraFiles(StrBuffer& page, const StartPageArguments& arguments) {
  const CJuxValue none;
  ForEachElement(arguments.script_urls, [&](const CJuxValue& url) {
    AppendScriptTag(page, IsString(url) ? CJuxString::GetChars(url) : "", none);
  });
  ForEachElement(arguments.style_urls, [&](const CJuxValue& url) {
    AppendStyleSheetLink(page, IsString(url) ? CJuxString::GetChars(url) : "", none);
  });
  page.AppendNewline();
}

void WriteFirstData(StrBuffer& page, const StartPageArguments& arguments) {
  const std::string_view json = AnsiView(arguments.first_page_json);
  const std::string_view script = AnsiView(arguments.inline_script);
  if (json.empty() && script.empty()) return;
  page.Append("<script type=\"text/javascript\">//<![CDATA[\n");
  if (!json.empty()) {
    std::string text(json);
    for (std::size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 3)) {
      text.replace(at, 2, "<\\/");
    }
    page.Append("zirkreq.firstjson = ").Append(WytGuiBase::ExtendedQuote(text)).Append(";\n");
  }
  if (!script.empty()) page.Append(script).AppendNewline();
  page.Append("//]]></script>\n");
}

void WriteExtraLines(StrBuffer& page, const CJuxValue& lines) {
  ForEachElement(lines, [&](const CJuxValue& line) {
    if (IsString(line)) page.AppendCStr(CJuxString::GetChars(line));
    page.AppendNewline();
  });
}

void WriteBodyStart(StrBuffer& page, const StartPageArguments& arguments, std::string_view strings,
                    bool has_style_sheet, const CJuxValue& date) {
  const std::string query(DateTimeVersionQuery(date).View());
  std::string load_list;
  if (!arguments.trace) {
    if (has_style_sheet) {
      load_list =
          WytGuiBase::ExtendedQuote(
              std::string(AnsiView(arguments.style_base)) + "ovtstyle.css" + query, '\'', 0) +
          ",";
    }
    load_list += WytGuiBase::ExtendedQuote(
        std::string(AnsiView(arguments.script_base)) + "ovtscript.js" + query, '\'', 0);
  }
  WriteInlineScript(page, strings);
  page.Append("</head>\n<body class=\"OvtBody OvtSize");
  page.Append(WytGuiBase::EscapeHTML(std::to_string(arguments.body_size)));
  page.Append("\" onload=\"zirkreq.first(null, [").Append(load_list).Append("])\">");
  page.Append(
      "<img id=\"OvtLoadImg\" "
      "style=\"position:absolute;top:50%;left:50%;transform:translate(-50%,-50%);\" alt=\"\" "
      "title=\"");
  page.Append(WytGuiBase::EscapeHTML(JuxStringRef_StrLoadingPage()->GetChars()));
  page.Append("\" src=\"").Append(WytGuiBase::EscapeHTML(AnsiView(arguments.style_base)));
  page.Append("OVTZIRK_1_1001/ajax-loader.gif\" />");
}

}  // namespace

HRESULT WriteStartPage(const StartPageArguments& arguments, const StartPageClient& client) {
  if (arguments.out == nullptr) return E_POINTER;
  const CJuxTransaction own_transaction = arguments.transaction == nullptr
                                              ? CJuxTransaction(CJuxTransaction::kCreateNew)
                                              : CJuxTransaction();
  const CJuxTransaction& transaction =
      arguments.transaction != nullptr ? *arguments.transaction : own_transaction;
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();

  CJuxValue blank;
  CJuxValue title;
  CJuxValue edition;
  CJuxValue* title_arguments[] = {&blank, &title, &edition};
  // Without an edition title the page shows none.
  DropResult("asking for the edition title",
             user.CallActionEx(transaction, *JuxRef_GetEditionTitle(), 3, 6, title_arguments));
  const std::string title_text = IsString(title) ? CJuxString::GetChars(title) : "";
  const std::string_view strings = AnsiView(
      LangScript::GetScript(JuxLib::CJuxRuntime::GetCurrentUserLanguage(), arguments.dispatcher));

  StrBuffer page;
  const bool head_only = arguments.document_frame;
  if (!head_only) {
    WriteDocumentHead(page, arguments, client, transaction, title_text, EditionWord(edition));
  }
  page.Append("<script type=\"text/javascript\">//<![CDATA[\n");
  page.Append("window.zirkinfo = {};window.zirkinfo.config = ");
  const std::string configuration =
      ClientConfiguration(arguments, transaction, user, title, edition);
  // Without a configuration the assignment would end in the comment and
  // stop the client's script; the client gets null instead.
  page.Append(configuration.empty() ? "null" : WithEscapedAngles(configuration));
  page.Append("//]]></script>\n");

  const FileTags tags = WriteFileTags(page, arguments, transaction, strings);
  WriteExtraFiles(page, arguments);
  WriteFirstData(page, arguments);
  WriteExtraLines(page, arguments.head_lines);
  if (!head_only) WriteBodyStart(page, arguments, strings, tags.has_style_sheet, tags.date);
  const CJuxValue tail = CallForValue(transaction, user, *JuxRef_GetPageTail());
  if (HasText(tail)) page.AppendValue(tail);
  if (!head_only) page.Append("</body>\n</html>");
  return page.GetString(arguments.out);
}
