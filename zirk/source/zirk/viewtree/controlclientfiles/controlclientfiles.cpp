/*
 * Lists the script and style sheet paths a control needs, in a normal form with bundles and a
 * trace form with single script files. CollectControlClientFiles adds the libraries first, then
 * the files of the control's look, then its language script. The paths end in a version query made
 * from a change date, so a changed date can give a new address.
 */
#include "viewtree/controlclientfiles/controlclientfiles.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/versionquery.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolslanguage.h"
#include "viewtree/controlclientfiles/clientfilepath.h"
#include "viewtree/controldefinitions/lookfilelist.h"

#include <cctype>
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

// A null list is skipped, so a caller may ask for just one of the two forms. A failed append goes
// to DropResult and does not stop the collection.
void Append(CJuxValueArray* list, const AnsiStr& path) {
  if (list == nullptr) return;
  DropResult("listing a client file", list->Append(JuxLib::CJuxString::FromCStr(path.GetChars())));
}

AnsiStr Join(std::initializer_list<std::string_view> parts) {
  AnsiStr joined;
  for (const std::string_view part : parts) joined.Append(part);
  return joined;
}

// Only the name is lowered, so end must be given in lower case: "Main.CSS" matches "css". The cast
// keeps negative char values away from tolower, which is undefined for them.
bool EndsWithAnyCase(std::string_view name, std::string_view end) {
  if (name.size() < end.size()) return false;
  const std::string_view tail = name.substr(name.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != end[i]) return false;
  }
  return true;
}

// "_" and the code of the language variant of `object` that serves the
// user's language; empty when the object has no variants.
AnsiStr LanguageSuffix(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object) {
  const CJuxValueArray variants = ObjectGetAggregateList_languagevariants(object, transaction);
  if (variants.GetCount() == 0) return {};
  const CJuxObject language = JuxTools::FindAggregateLanguage(
      transaction, variants, JuxLib::CJuxRuntime::GetCurrentUserLanguage());
  const AnsiStr code =
      JuxLib::CJuxString::ToAnsiStr(ObjectGetString_langcode(language, transaction));
  // No language read names no file.
  if (code.IsEmpty()) return {};
  // With the code "de" this gives "_de", which callers put between the name and ".js".
  return Join({"_", code.View()});
}

void AppendLibraries(const JuxLib::CJuxTransaction& transaction, const CJuxObject& control_class,
                     CJuxValueArray* normal, CJuxValueArray* trace) {
  const CJuxValueArray libraries = ObjectGetObjectList_controllibraries(control_class, transaction);
  for (std::uint32_t i = 0; i < libraries.GetCount(); ++i) {
    const CJuxObject library = CJuxObject::FromValue(libraries[i]);
    const AnsiStr name = JuxLib::CJuxString::ToAnsiStr(library.GetSimpleReference(false));
    // An entry that is no library (a failed read) names no file.
    if (name.IsEmpty()) continue;
    const AnsiStr suffix = LanguageSuffix(transaction, library);
    // A library is versioned by its own change date, unlike the control's files below, which share
    // one date.
    const AnsiStr query = DateTimeVersionQuery(ObjectGetDateTime_lookchanged(library, transaction));
    const AnsiStr path = Join({"lib/", name.View(), suffix.View(), ".js", query.View()});
    Append(normal, path);
    Append(trace, path);
  }
}

}  // namespace

void CollectControlClientFiles(const JuxLib::CJuxTransaction& transaction,
                               const CJuxObject& dispatcher, const CJuxObject& control_class,
                               CJuxValueArray* normal, CJuxValueArray* trace) {
  AppendLibraries(transaction, control_class, normal, trace);

  JuxLib::CJuxValue changed;
  // Also fills changed, so the query can only be built after this call.
  const CJuxValueArray entries =
      EffectiveLookFileList(transaction, control_class, dispatcher, &changed);
  const AnsiStr query = DateTimeVersionQuery(changed);
  const AnsiStr reference = JuxLib::CJuxString::ToAnsiStr(control_class.GetSimpleReference(false));
  bool style_sheets = false;
  bool scripts = false;
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(entries[i]);
    const AnsiStr name = JuxLib::CJuxString::ToAnsiStr(AggregateGetString_filename(entry));
    // Style sheets are only noted here, because both lists get them as one bundle; scripts are
    // also listed singly for the trace form. Entries a.js, b.js and c.css give normal one .css and
    // one .js path, and trace the two script paths followed by the .css bundle.
    if (EndsWithAnyCase(name.View(), "css")) {
      style_sheets = true;
    } else if (EndsWithAnyCase(name.View(), "js")) {
      scripts = true;
      Append(trace, Join({GetEntryReference(entry).View(), "/", name.View(), query.View()}));
    }
  }
  if (style_sheets) {
    const AnsiStr bundle = Join({reference.View(), ".css", query.View()});
    Append(normal, bundle);
    Append(trace, bundle);
  }
  // Left out of trace, which already holds the single scripts; adding it would load them twice.
  if (scripts) Append(normal, Join({reference.View(), ".js", query.View()}));

  // The language script follows the bundles in both lists and does not depend on the look having
  // any files.
  const AnsiStr suffix = LanguageSuffix(transaction, control_class);
  if (!suffix.IsEmpty()) {
    const AnsiStr script = Join({reference.View(), suffix.View(), ".js", query.View()});
    Append(normal, script);
    Append(trace, script);
  }
}
