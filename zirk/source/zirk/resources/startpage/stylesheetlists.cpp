/*
 * Gathers what dispatchers and themes list along their base chains and writes the script and
 * style-sheet tags for it. CollectDispatcherEntries walks a chain once and takes from it the
 * latest change date, the listed objects and strings, and the merged file entries. A caller hands
 * those entries and that date to one of the two tag writers, which go through them with
 * ForEachEntry and choose a tag by file extension. The date becomes the version query at the end
 * of each URL, so a change anywhere in the chain alters the URLs of its files.
 */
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

#include <initializer_list>
#include <string>
#include <string_view>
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
  // With no date taken so far, any date counts as later.
  if (!JuxLib::HasValue(than)) return true;
  WytGuiBase::DateTime a;
  WytGuiBase::DateTime b;
  JuxLib::CJuxDateTime::Unpack(date, a);
  JuxLib::CJuxDateTime::Unpack(than, b);
  // The tuples compare from the year down to the second, and the comparison is strict: of two
  // dates within the same second the one already held stays.
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

void TakeLaterDate(CJuxValue& date, const CJuxObject& object, const CJuxTransaction& transaction) {
  const JuxLib::CJuxDateTime changed = ObjectGetDateTime_lookchanged(object, transaction);
  // An object without a change date leaves `date` as it was, so a chain without any dates ends
  // with an absent one.
  if (JuxLib::HasValue(changed) && IsLater(changed, date)) date = changed;
}

// Appends the set values of `attribute`, a list element by element.
void AppendValues(CJuxValueArray& out, const CJuxObject& object, const CJuxObject& attribute,
                  const CJuxTransaction& transaction) {
  CJuxValueArray values;
  DropResult("reading a dispatcher's list",
             values.AssignOrEmpty(object.GetAttribute(transaction, attribute)));
  for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
    // Elements without a value are skipped, so the count appended can be smaller than the list's.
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

// A tag's URL in the segments it is written from; each is escaped as it is
// appended, which escapes the whole URL alike.
using UrlPieces = std::initializer_list<std::string_view>;

// The version query of a list's tags, HTML-escaped once for all of them.
class EscapedQuery {
 public:
  explicit EscapedQuery(const CJuxValue& date)
      : text_(WytGuiBase::EscapeHTML(DateTimeVersionQuery(date).View())) {}
  std::string_view View() const { return text_; }

 private:
  std::string text_;
};

void AppendUrl(StrBuffer& buffer, UrlPieces url, const EscapedQuery& query) {
  for (std::string_view segment : url) buffer.AppendHtmlEscaped(segment);
  // The query is escaped already and goes in as it is; a second escaping would turn an "&amp;" in
  // it into "&amp;amp;".
  buffer.Append(query.View());
}

void AppendScript(StrBuffer& buffer, UrlPieces url, const EscapedQuery& query) {
  buffer.AppendNewline().Append("<script src=\"");
  AppendUrl(buffer, url, query);
  buffer.Append("\" type=\"text/javascript\"></script>");
}

void AppendStyleSheet(StrBuffer& buffer, UrlPieces url, const EscapedQuery& query) {
  // The attribute is in single quotes, so the URL depends on the escaping to turn an apostrophe
  // into "&#39;".
  buffer.AppendNewline().Append("<link rel='stylesheet' type='text/css' href='");
  AppendUrl(buffer, url, query);
  buffer.Append("' />");
}

std::string_view Extension(std::string_view name) {
  return WytGuiBase::DirectoryEntry::ExtensionOf(name);
}

std::string WithCssExtension(std::string_view name) {
  WytGuiBase::AnsiStr text(name);
  // Replaces each occurrence, not just the extension: "x.scss.scss" becomes "x.css.css".
  text.Replace(".scss", ".css");
  return std::string(text.View());
}

// Calls `write` with each entry of `entries` and its file name, read in
// place from the entry's kernel string.
template <class Write>
void ForEachEntry(const CJuxValue& entries, Write write) {
  CJuxValueArray list;
  DropResult("reading file entries", list.AssignOrEmpty(entries));
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(list[i]);
    // `name` has to outlive the call, since the view passed on points into its characters. A
    // callback must copy the name to keep it after returning.
    const JuxLib::CJuxString name = AggregateGetString_filename(entry);
    write(entry, std::string_view(JuxLib::CJuxString::GetChars(name)));
  }
}

// An entry without a mode fits both ways, as mode 1 does; a value outside 1 to 3, such as 4, fits
// neither.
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
  // Clears whatever the caller's variable held, so that an old date can't win over the dates of
  // the chain.
  if (date != nullptr) *date = CJuxValue();
  const std::vector<CJuxObject> chain = BaseChain(
      transaction, first, theme ? ObjectGetObject_basetheme : ObjectGetObject_dispatcherbase);
  for (const CJuxObject& object : chain) {
    if (date != nullptr) TakeLaterDate(*date, object, transaction);
    // A theme's chain counts for the date and the merge, but its objects and strings are not
    // gathered.
    if (!dispatcher) continue;
    if (objects != nullptr)
      AppendValues(*objects, object, *JuxRef_dispatcherobjects(), transaction);
    if (strings != nullptr)
      AppendValues(*strings, object, *JuxRef_dispatcherstrings(), transaction);
  }
  CJuxValueArray merged;
  if (!merge) return merged;
  // The chain runs from the start to its root, so it is read backwards: the root's entries go in
  // first and each derived level is merged over them. With "c.css" at the root and "c.css" in mode
  // 1 at the start, for the same object, the entry in mode 1 remains.
  for (auto object = chain.rbegin(); object != chain.rend(); ++object) {
    MergeFileEntries(merged, FileEntries(*object, list_attribute, transaction));
  }
  return merged;
}

void WriteTraceFileTags(StrBuffer& buffer, const CJuxValue& entries,
                        std::string_view dispatcher_url, std::string_view theme_url,
                        const CJuxValue& date, bool allow_styles) {
  const EscapedQuery query(date);
  ForEachEntry(entries, [&](const CJuxAggregate& entry, std::string_view name) {
    const std::string_view extension = Extension(name);
    if (extension == "js") {
      const WytGuiBase::AnsiStr reference = GetEntryReference(entry);
      AppendScript(buffer, {dispatcher_url, reference.View(), "/", name}, query);
    } else if (!allow_styles) {
      return;
    } else if (extension == "css") {
      const WytGuiBase::AnsiStr reference = GetEntryReference(entry);
      AppendStyleSheet(buffer, {theme_url, reference.View(), "_", name}, query);
    } else if (extension == "scss" && name != "helpers.scss" && name != "sizes.scss") {
      const WytGuiBase::AnsiStr reference = GetEntryReference(entry);
      // The string made by WithCssExtension lives until the end of this statement, long enough for
      // the view of it in the URL pieces. Moving the pieces into a variable first would leave that
      // view dangling.
      AppendStyleSheet(buffer, {theme_url, reference.View(), "_", WithCssExtension(name)}, query);
    }
  });
}

void WriteDispatcherFileTags(StrBuffer& buffer, const CJuxValue& entries,
                             std::string_view dispatcher_url, std::string_view theme_url,
                             const CJuxValue& date, bool trace) {
  const EscapedQuery query(date);
  ForEachEntry(entries, [&](const CJuxAggregate& entry, std::string_view name) {
    if (!ModeFits(entry, trace)) return;
    const std::string_view extension = Extension(name);
    if (extension == "js") {
      const WytGuiBase::AnsiStr reference = GetEntryReference(entry);
      AppendScript(buffer, {dispatcher_url, reference.View(), "/", name}, query);
    } else if (extension == "css") {
      // Unlike in the trace list, the name stands alone here, so style sheets of different objects
      // with the same name get the same URL.
      AppendStyleSheet(buffer, {theme_url, name}, query);
    } else if (extension == "zip") {
      const JuxLib::CJuxString script = AggregateGetString_zipscript(entry);
      const std::string_view inner = JuxLib::CJuxString::GetChars(script);
      if (inner.empty()) return;
      const WytGuiBase::AnsiStr reference = GetEntryReference(entry);
      AppendScript(buffer, {dispatcher_url, reference.View(), "/", inner}, query);
    }
  });
}

bool HasStyleSheetEntry(const CJuxValue& entries) {
  bool found = false;
  // ForEachEntry can't be stopped early, so a hit is carried along through the remaining entries.
  ForEachEntry(entries, [&](const CJuxAggregate&, std::string_view name) {
    const std::string_view extension = Extension(name);
    found = found || extension == "css" || extension == "scss";
  });
  return found;
}

void AppendScriptTag(StrBuffer& buffer, std::string_view url, const CJuxValue& date) {
  AppendScript(buffer, {url}, EscapedQuery(date));
}

void AppendStyleSheetLink(StrBuffer& buffer, std::string_view url, const CJuxValue& date) {
  AppendStyleSheet(buffer, {url}, EscapedQuery(date));
}
