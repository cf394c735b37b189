/*
 * Writes the markup that loads one script or one style sheet into the caller's buffer; the list
 * functions ignore their arguments and give an empty array, false or an untouched buffer.
 */
#include "resources/stylesheetlists.h"

#include "h/juxvaluearray.h"
#include "h/versionquery.h"
#include "wytgui/escape.h"

JuxLib::CJuxValue CollectDispatcherEntries(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue&,
                                           const JuxLib::CJuxObject&, JuxLib::CJuxValue*, bool) {
  return JuxLib::CJuxValueArray();
}

void WriteTraceFileTags(StrBuffer&, const JuxLib::CJuxValue&, std::string_view, std::string_view,
                        const JuxLib::CJuxValue&, bool) {}

void WriteDispatcherFileTags(StrBuffer&, const JuxLib::CJuxValue&, std::string_view,
                             std::string_view, const JuxLib::CJuxValue&, bool) {}

bool HasStyleSheetEntry(const JuxLib::CJuxValue&) { return false; }

void AppendScriptTag(StrBuffer& buffer, std::string_view url, const JuxLib::CJuxValue& date) {
  buffer.AppendNewline().Append("<script src=\"").Append(WytGuiBase::EscapeHTML(url));
  // The version query directly follows the URL, before the closing quote. Its temporary lives
  // until the end of the statement, so the view stays valid while it is escaped.
  buffer.Append(WytGuiBase::EscapeHTML(DateTimeVersionQuery(date).View()));
  buffer.Append("\" type=\"text/javascript\"></script>");
}

void AppendStyleSheetLink(StrBuffer& buffer, std::string_view url, const JuxLib::CJuxValue& date) {
  // This tag's attributes stand in single quotes, so the piece that closes href must be a single
  // quote too.
  buffer.AppendNewline().Append("<link rel='stylesheet' type='text/css' href='");
  buffer.Append(WytGuiBase::EscapeHTML(url));
  buffer.Append(WytGuiBase::EscapeHTML(DateTimeVersionQuery(date).View())).Append("' />");
}
