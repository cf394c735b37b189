#include "resources/startpage/stylesheetlists.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/versionquery.h"
#include "viewtree/controlclientfiles/clientfilepath.h"
#include "viewtree/controldefinitions/lookfilelist.h"
#include "wytgui/ansistr.h"
#include "wytgui/datetime.h"
#include "wytgui/directoryentry.h"
#include "wytgui/escape.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Dates compare to the second: the unpacked form holds no milliseconds.
bool IsLater(const CJuxValue& date, const CJuxValue& than) {
  if (!JuxLib::HasValue(than)) return true;
  WytGuiBase::DateTime a;
  WytGuiBase::DateTime b;
  JuxLib::CJuxDateTime::Unpack(date, a);
  JuxLib::CJuxDateTime::Unpack(than, b);
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

void TakeLaterDate(CJuxValue& date, const CJuxObject& object, const CJuxTransaction& transaction) {
  const JuxLib::CJuxDateTime changed = ObjectGetDateTime_lookchanged(object, transaction);
  if (JuxLib::HasValue(changed) && IsLater(changed, date)) date = changed;
}

// Appends the set values of `attribute`, a list element by element.
void AppendValues(CJuxValueArray& out, const CJuxObject& object, const CJuxObject& attribute,
                  const CJuxTransaction& transaction) {
  CJuxValueArray values;
  DropResult("reading a dispatcher's list",
             values.AssignOrEmpty(object.GetAttribute(transaction, attribute)));
  for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
    if (JuxLib::HasValue(values[i]))
      DropResult("gathering a dispatcher's value", out.Append(values[i]));
  }
}

CJuxValueArray FileEntries(const CJuxObject& object, const CJuxObject& attribute,
                           const CJuxTransaction& transaction) {
  CJuxValueArray entries;
  DropResult("reading a file list",
             entries.AssignOrEmpty(object.GetAttribute(transaction, attribute),
                                   JuxLib::CJuxType::AGGREGATE));
  return entries;
}

std::string FileName(const CJuxAggregate& entry) {
  return JuxLib::CJuxString::GetChars(AggregateGetString_filename(entry));
}

std::string Extension(std::string_view name) {
  return WytGuiBase::DirectoryEntry(name).GetExtension();
}

std::string Reference(const CJuxAggregate& entry) {
  return std::string(GetEntryReference(entry).View());
}

std::string WithCssExtension(const std::string& name) {
  WytGuiBase::AnsiStr text(name.c_str());
  text.Replace(".scss", ".css");
  return std::string(text.View());
}

// Calls `write` with each entry of `entries` and its file name.
template <class Write>
void ForEachEntry(const CJuxValue& entries, Write write) {
  CJuxValueArray list;
  DropResult("reading file entries", list.AssignOrEmpty(entries));
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(list[i]);
    write(entry, FileName(entry));
  }
}

bool ModeFits(const CJuxAggregate& entry, bool trace) {
  const JuxLib::CJuxEnum mode = AggregateGetEnum_filemode(entry);
  if (!JuxLib::HasValue(mode)) return true;
  switch (mode.ToInteger()) {
    case 1:
      return true;
    case 2:
      return !trace;
    case 3:
      return trace;
    default:
      return false;
  }
}

}  // namespace

CJuxValueArray CollectDispatcherEntries(const CJuxTransaction& transaction, const CJuxValue& start,
                                        const CJuxObject& list_attribute, CJuxValue* date,
                                        bool merge, CJuxValueArray* objects,
                                        CJuxValueArray* strings) {
  const CJuxObject first = CJuxObject::FromValue(start);
  const bool dispatcher =
      JuxLib::HasValue(first) && first.HasClass(*JuxRef_Dispatcher()).ToBoolean();
  const bool theme = JuxLib::HasValue(first) && first.HasClass(*JuxRef_Theme()).ToBoolean();
  if (date != nullptr) *date = CJuxValue();
  const std::vector<CJuxObject> chain = BaseChain(
      transaction, first, theme ? ObjectGetObject_basetheme : ObjectGetObject_dispatcherbase);
  for (const CJuxObject& object : chain) {
    if (date != nullptr) TakeLaterDate(*date, object, transaction);
    if (!dispatcher) continue;
    if (objects != nullptr)
      AppendValues(*objects, object, *JuxRef_dispatcherobjects(), transaction);
    if (strings != nullptr)
      AppendValues(*strings, object, *JuxRef_dispatcherstrings(), transaction);
  }
  CJuxValueArray merged;
  if (!merge) return merged;
  for (auto object = chain.rbegin(); object != chain.rend(); ++object) {
    MergeFileEntries(merged, FileEntries(*object, list_attribute, transaction));
  }
  return merged;
}

void WriteTraceFileTags(StrBuffer& buffer, const CJuxValue& entries,
                        std::string_view dispatcher_url, std::string_view theme_url,
                        const CJuxValue& date, bool allow_styles) {
  ForEachEntry(entries, [&](const CJuxAggregate& entry, const std::string& name) {
    const std::string extension = Extension(name);
    if (extension == "js") {
      AppendScriptTag(buffer, std::string(dispatcher_url) + Reference(entry) + "/" + name, date);
    } else if (!allow_styles) {
      return;
    } else if (extension == "css") {
      AppendStyleSheetLink(buffer, std::string(theme_url) + Reference(entry) + "_" + name, date);
    } else if (extension == "scss" && name != "helpers.scss" && name != "sizes.scss") {
      AppendStyleSheetLink(
          buffer, std::string(theme_url) + Reference(entry) + "_" + WithCssExtension(name), date);
    }
  });
}

void WriteDispatcherFileTags(StrBuffer& buffer, const CJuxValue& entries,
                             std::string_view dispatcher_url, std::string_view theme_url,
                             const CJuxValue& date, bool trace) {
  ForEachEntry(entries, [&](const CJuxAggregate& entry, const std::string& name) {
    if (!ModeFits(entry, trace)) return;
    const std::string extension = Extension(name);
    if (extension == "js") {
      AppendScriptTag(buffer, std::string(dispatcher_url) + Reference(entry) + "/" + name, date);
    } else if (extension == "css") {
      AppendStyleSheetLink(buffer, std::string(theme_url) + name, date);
    } else if (extension == "zip") {
      const std::string script = JuxLib::CJuxString::GetChars(AggregateGetString_zipscript(entry));
      if (script.empty()) return;
      AppendScriptTag(buffer, std::string(dispatcher_url) + Reference(entry) + "/" + script, date);
    }
  });
}

bool HasStyleSheetEntry(const CJuxValue& entries) {
  bool found = false;
  ForEachEntry(entries, [&](const CJuxAggregate&, const std::string& name) {
    const std::string extension = Extension(name);
    found = found || extension == "css" || extension == "scss";
  });
  return found;
}

void AppendScriptTag(StrBuffer& buffer, std::string_view url, const CJuxValue& date) {
  buffer.AppendNewline().Append("<script src=\"").Append(WytGuiBase::EscapeHTML(url));
  buffer.Append(WytGuiBase::EscapeHTML(DateTimeVersionQuery(date).View()));
  buffer.Append("\" type=\"text/javascript\"></script>");
}

void AppendStyleSheetLink(StrBuffer& buffer, std::string_view url, const CJuxValue& date) {
  buffer.AppendNewline().Append("<link rel='stylesheet' type='text/css' href='");
  buffer.Append(WytGuiBase::EscapeHTML(url));
  buffer.Append(WytGuiBase::EscapeHTML(DateTimeVersionQuery(date).View())).Append("' />");
}
