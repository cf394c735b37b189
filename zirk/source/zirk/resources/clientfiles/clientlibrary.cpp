/*
 * Joins the script contents of a client library or a control class into files named after the
 * object's reference, and adds files per language when it has language parts. Both preparations
 * check the reference as a path segment, collect the look elements, resolve the language parts to
 * a list and write with the newest date of the collected elements. A failure is returned at once,
 * and files written before it are not taken back here. The exported method takes the folder lock
 * around the library preparation.
 */
#include "resources/clientfiles/clientlibrary.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolslanguage.h"
#include "resources/clientfiles/folderlocks.h"
#include "resources/clientfiles/lookelements.h"
#include "resources/clientfiles/preparedfilewriter.h"
#include "resources/languages/languageselect.h"
#include "viewtree/controldefinitions/lookfilelist.h"

#include <vector>

namespace {

constexpr std::string_view kLanguageQuery = "CACHE SELECT * FROM JUXSYSTEM@1.1:Language";

// One served language: its code and the payload (a content record) that
// the language parts give it.
struct LanguagePart {
  std::string code;
  JuxLib::CJuxAggregate payload;
};

// The served languages of `parts` in the order of the kernel's languages,
// each once.
HRESULT ServedLanguages(const PrepareContext& context, const JuxLib::CJuxValue& parts,
                        std::vector<LanguagePart>& served) {
  const JuxLib::CJuxValue languages =
      JuxLib::CJuxRuntime::SearchObjects(context.transaction, kLanguageQuery);
  if (FAILED(languages.GetResult())) return languages.GetResult();
  // Several kernel languages can resolve to one language part by fallback: when German falls back
  // to English, the second hit on English is dropped, and the file carries the code en.
  std::vector<JuxLib::CJuxObject> handled;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(languages);
  for (std::uint32_t i = 0; i < languages.GetValueCount(); ++i) {
    const JuxLib::CJuxObject language = JuxTools::FindAggregateLanguage(
        context.transaction, parts, JuxLib::CJuxObject::FromValue(data[i]));
    if (JuxLib::IsNullValue(language)) continue;
    if (std::find(handled.begin(), handled.end(), language) != handled.end()) continue;
    // Marked before the payload is selected, so a language whose selection fails is not tried
    // again on a later hit. Such a failure costs that language alone, not the whole call.
    handled.push_back(language);
    JuxLib::CJuxValue payload;
    if (FAILED(SelectLanguageEntry(context.transaction, language, parts, payload))) continue;
    served.push_back(
        {JuxLib::CJuxString::GetChars(ObjectGetString_langcode(language, context.transaction)),
         JuxLib::CJuxAggregate::FromValue(payload)});
  }
  return S_OK;
}

// S_OK for a name that is one path segment; else E_INVALIDARG, traced with
// the key of the object whose file it would name.
HRESULT RequirePathSegment(std::string_view key, std::string_view name) {
  if (IsPathSegment(name)) return S_OK;
  const std::string key_text(key);
  const std::string name_text(name);
  TracePrepare(4, __LINE__, "PrepareClientLibrary: %s: Refused: [%s] is not one path segment",
               key_text.c_str(), name_text.c_str());
  return E_INVALIDARG;
}

bool IsScriptPayload(const JuxLib::CJuxAggregate& payload) {
  std::string extension = JuxLib::CJuxString::GetChars(AggregateGetString_contextension(payload));
  return extension == "js";
}

JuxLib::CJuxValue PayloadContent(const JuxLib::CJuxAggregate& payload) {
  return payload.GetAttributeValue(*JuxRef_contcontent(), 0);
}

// {name}_{code}.js for each served language; the loop ends at the first
// failure. `scripts` come first, then the payload's script.
HRESULT WriteLanguageFiles(PrepareContext& context, const std::vector<LanguagePart>& served,
                           const std::string& directory, const std::string& name,
                           const JuxLib::CJuxValueArray& scripts, const LookElements& elements,
                           bool compress, const ClientConstants* constants) {
  for (const LanguagePart& part : served) {
    // The code becomes part of a file name, so ".." or "en/x" ends the loop here; languages
    // earlier in the list already have their files.
    if (HRESULT refused = RequirePathSegment(name, part.code); FAILED(refused)) return refused;
    JuxLib::CJuxValueArray contents = scripts;
    // A payload of another kind adds nothing, but the write still follows: a library's language
    // file then holds the shared scripts, while for a control class, which passes none, the tests
    // expect no file.
    if (IsScriptPayload(part.payload)) {
      if (HRESULT appended = contents.Append(PayloadContent(part.payload)); FAILED(appended))
        return appended;
    }
    if (HRESULT written = WritePreparedFile(context, {directory, name + "_" + part.code + ".js"},
                                            contents, elements.newest, {}, compress, constants);
        FAILED(written)) {
      return written;
    }
  }
  return S_OK;
}

std::string ReferenceOf(const JuxLib::CJuxObject& object) {
  return JuxLib::CJuxString::GetChars(object.GetSimpleReference(false));
}

}  // namespace

HRESULT PrepareClientLibrary(PrepareContext& context, const JuxLib::CJuxObject& library,
                             const std::string& root) {
  const std::string directory = root + "/lib";
  if (HRESULT made = CreatePreparedDirectory(
          directory, JuxLib::CJuxString::GetChars(library.GetName(context.transaction)),
          JuxLib::CJuxString::GetChars(library.GetAddress()));
      FAILED(made)) {
    return made;
  }
  const std::string name = ReferenceOf(library);
  // The reference is both the trace key and the name checked. This has to precede collecting and
  // writing, which build paths from it.
  if (HRESULT refused = RequirePathSegment(name, name); FAILED(refused)) return refused;
  const JuxLib::CJuxValue entries = library.GetAttribute(context.transaction, *JuxRef_lookfiles());
  // OLE_E_BLANK is let through as an attribute without a value, so a library with language parts
  // but no file entries is still prepared; another status ends the call.
  if (entries.GetTag() == JuxLib::JuxTag::kStatus && entries.GetResult() != OLE_E_BLANK)
    return entries.GetResult();
  LookElements elements;
  if (HRESULT collected = CollectLookElements(context, entries, directory, false, name, elements);
      FAILED(collected)) {
    return collected;
  }
  const JuxLib::CJuxValue parts =
      library.GetAttribute(context.transaction, *JuxRef_languagevariants());
  if (!parts.IsArray() || parts.GetValueCount() == 0) {
    return WritePreparedFile(context, {directory, name + ".js"}, elements.scripts, elements.newest,
                             {}, false, nullptr);
  }
  std::vector<LanguagePart> served;
  if (HRESULT found = ServedLanguages(context, parts, served); FAILED(found)) return found;
  // No plain file is written on this path; if none of the parts resolves, the list is empty and
  // the call succeeds without a script file. The null constants leave a reference such as OVT.A in
  // the text as it stands.
  return WriteLanguageFiles(context, served, directory, name, elements.scripts, elements, true,
                            nullptr);
}

HRESULT PrepareControlClassScripts(PrepareContext& context, const JuxLib::CJuxObject& control_class,
                                   const JuxLib::CJuxObject& dispatcher, const std::string& target,
                                   const ClientConstants& constants) {
  const std::string name = ReferenceOf(control_class);
  if (HRESULT refused = RequirePathSegment(name, name); FAILED(refused)) return refused;
  const JuxLib::CJuxValueArray entries =
      EffectiveLookFileList(context.transaction, control_class, dispatcher, nullptr);
  LookElements elements;
  // Unlike for a library, the scripts also go out singly here: ctl1 gets ctl1/c1.js besides the
  // joined ctl1.js.
  if (HRESULT collected = CollectLookElements(context, entries, target, true, {}, elements);
      FAILED(collected)) {
    return collected;
  }
  const HRESULT written = WritePreparedFile(context, {target, name + ".js"}, elements.scripts,
                                            elements.newest, {}, false, &constants);
  if (FAILED(written)) return written;
  const JuxLib::CJuxValue parts =
      control_class.GetAttribute(context.transaction, *JuxRef_languagevariants());
  if (!parts.IsArray() || parts.GetValueCount() == 0) return written;
  std::vector<LanguagePart> served;
  if (HRESULT found = ServedLanguages(context, parts, served); FAILED(found)) return found;
  // The class's scripts are already in its own file, written above, so an empty array is passed
  // and a language file holds just the payload; elements still supplies the date.
  return WriteLanguageFiles(context, served, target, name, JuxLib::CJuxValueArray(), elements,
                            false, &constants);
}

OVT_EXPORT HRESULT OVTZIRKPrepareClientLibrary(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method) {
  std::string root;
  if (HRESULT read = ReadPreparingCall(object, transaction, method, root); FAILED(read))
    return read;
  // Must stay a named local: it is destroyed at return, after the context declared below it, so it
  // spans all writes to this folder.
  const FolderLocks locks({root + "/lib"});
  PrepareContext context(*transaction);
  return PrepareClientLibrary(context, *object, root);
}
