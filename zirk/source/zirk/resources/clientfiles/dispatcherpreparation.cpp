/*
 * Prepares the client files of a dispatcher or a theme below a root directory. Both exported calls
 * read the root, settle the target folder, lock every folder they will write and then run the same
 * routine, which differs only by its two flags. That routine prepares the entries of both lists,
 * then writes the combined files from what the entries gathered, and last the control classes'
 * scripts. Failures on the way are kept rather than returned, so one bad entry does not stop the
 * others.
 */
#include "resources/clientfiles/dispatcherpreparation.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "resources/clientfiles/clientlibrary.h"
#include "resources/clientfiles/concernedthemes.h"
#include "resources/clientfiles/folderlocks.h"
#include "resources/clientfiles/preparedentry.h"
#include "resources/dispatchers/resourceurl.h"
#include "resources/startpage/stylesheetlists.h"
#include "state/filedispatcher.h"
#include "wytgui/directory.h"

#include <string>
#include <vector>

namespace {

JuxLib::CJuxValueArray CollectList(PrepareContext& context, const JuxLib::CJuxObject& object,
                                   const JuxLib::CJuxObject& list,
                                   JuxLib::CJuxValueArray* constant_sources) {
  return CollectDispatcherEntries(context.transaction, object, list, nullptr, true,
                                  constant_sources);
}

// A failed entry does not end the loop; result keeps the first failure across all the lists it is
// passed through.
void PrepareList(EntryPreparation& preparation, EntryList kind, const JuxLib::CJuxValueArray& list,
                 HRESULT& result) {
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i)
    KeepFirstFailure(result, PrepareEntry(preparation, kind, list[i]));
}

HRESULT PrepareControlClasses(PrepareContext& context, const JuxLib::CJuxObject& dispatcher,
                              const std::string& target, const ClientConstants& constants) {
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  // The control classes are listed by an action on the current user, so without one there is
  // nothing to ask and the step fails.
  if (JuxLib::IsNullValue(user)) return OLE_E_BLANK;
  JuxLib::CJuxValue classes = JuxLib::CJuxValueArray();
  if (HRESULT listed = ObjectCallAction_ListControlClasses(user, context.transaction, classes);
      FAILED(listed)) {
    return listed;
  }
  HRESULT result = S_OK;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(classes);
  for (std::uint32_t i = 0; i < classes.GetValueCount(); ++i) {
    KeepFirstFailure(result,
                     PrepareControlClassScripts(context, JuxLib::CJuxObject::FromValue(data[i]),
                                                dispatcher, target, constants));
  }
  return result;
}

// Removes a dispatcher's reference directory, traced ("Could not" or
// "Cannot") when it cannot.
void RemoveReferenceDirectory(const std::string& directory, const char* could_not) {
  const WytGuiBase::Directory old(directory);
  // A directory that does not exist counts as removed, so a trace is written only when an existing
  // one resists.
  if (!old.Exists() || old.Remove(true)) return;
  TracePrepare(4, __LINE__, "PrepareDispatcher: %s remove old directory [%s] (%s)", could_not,
               directory.c_str(), LastErrorText().c_str());
}

// Every folder a dispatcher's preparation writes: its target, its reference
// directory (removed when it is not the target) and its themes' folders.
std::vector<std::string> DispatcherFolders(const JuxLib::CJuxObject& dispatcher,
                                           const std::string& root, const std::string& target,
                                           const std::string& reference_directory) {
  // Target and reference directory are the same path when the dispatcher's directory is named by
  // its reference, so the list can hold one folder twice.
  std::vector<std::string> folders = {target, reference_directory};
  // The themes' folders are included because a theme's own preparation may run at the same time
  // and locks just its own folder.
  for (const ThemeEntry* theme : ConcernedThemeEntries(dispatcher, true))
    folders.push_back(root + "/" + theme->ident);
  return folders;
}

}  // namespace

HRESULT PrepareDispatcherFiles(PrepareContext& context, const JuxLib::CJuxObject& object,
                               const std::string& target, bool dispatcher_mode,
                               bool control_classes) {
  WytGuiBase::Directory root_directory(target);
  // The target is cut back to its parent, so "/r/y" gives the root "/r" for the themes' folders; a
  // target that has no parent to give is refused before anything is written.
  if (!root_directory.Reduce()) return E_INVALIDARG;
  EntryPreparation preparation{
      context, root_directory.GetPath(),
      target,  ConcernedThemes(context.transaction, object, dispatcher_mode),
      {},      {}};
  HRESULT result = S_OK;
  JuxLib::CJuxValueArray constant_sources;
  // Only the resources list gathers constant sources; the files list below passes null for them.
  const JuxLib::CJuxValueArray resources =
      CollectList(context, object, *JuxRef_lookscripts(), &constant_sources);
  // Resources go before files, the order concernedthemes.cpp assumes when an entry stands in both
  // lists: the resource wins.
  PrepareList(preparation, EntryList::kResources, resources, result);
  PrepareList(preparation, EntryList::kFiles,
              CollectList(context, object, *JuxRef_lookfiles(), nullptr), result);
  // This counts the listed resources, including those whose preparation failed.
  preparation.combined.has_resources = resources.GetValueCount() > 0;
  if (constant_sources.GetValueCount() > 0)
    preparation.combined.constants = CollectClientConstants(context.transaction, constant_sources);
  // The combined files have to wait until both lists are through and the constants are collected,
  // since they are built from what is in preparation.combined by then.
  KeepFirstFailure(result, WriteCombinedFiles(context, preparation.combined, preparation.themes,
                                              preparation.root, target));
  if (control_classes) {
    // The control classes' scripts get the same constants as the combined files, so this cannot
    // move above their collection.
    KeepFirstFailure(
        result, PrepareControlClasses(context, object, target, preparation.combined.constants));
  }
  return result;
}

OVT_EXPORT HRESULT OVTZIRKPrepareDispatcher(JuxLib::CJuxObject* object,
                                            JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method) {
  std::string root;
  if (HRESULT read = ReadPreparingCall(object, transaction, method, root); FAILED(read))
    return read;
  const std::string reference = JuxLib::CJuxString::GetChars(object->GetSimpleReference(false));
  // Both skips answer S_OK and come before the locks and removals, so files from an earlier
  // preparation stay as they are.
  if (object->GetAttributeValue(*transaction, *JuxRef_objunusable()).ToBoolean()) {
    TracePrepare(2, __LINE__, "PrepareDispatcher: Skipping preparation of obsolete dispatcher [%s]",
                 reference.c_str());
    return S_OK;
  }
  if (!object->CheckAccess(*transaction, *JuxRef_AccessSelectTheme()).ToBoolean()) {
    TracePrepare(1, __LINE__,
                 "PrepareDispatcher: Skipping preparation of dispatcher [%s]: Access denied",
                 reference.c_str());
    return S_OK;
  }
  const std::string name = JuxLib::CJuxString::GetChars(DispatcherDirectoryName(*object));
  // Both names are appended to the root, and the reference directory is removed with its contents
  // further down; a name with more than one segment could lead that removal out of the root.
  if (!IsPathSegment(name) || !IsPathSegment(reference)) {
    TracePrepare(4, __LINE__,
                 "PrepareDispatcher: %s: Refused: its directory is not one path segment",
                 reference.c_str());
    return E_INVALIDARG;
  }
  const std::string target = root + "/" + name;
  const std::string reference_directory = root + "/" + reference;
  // Held until the function returns, so the removal and the whole preparation happen under the
  // same locks.
  const FolderLocks locks(DispatcherFolders(*object, root, target, reference_directory));
  // The default dispatcher writes to "y", so a directory named by its reference is left over and
  // goes. Where both names agree the directory is the target itself and must stay, as its earlier
  // files remain in use until they are replaced.
  if (reference_directory != target) {
    RemoveReferenceDirectory(reference_directory, "Could not");
  }
  // Only a dispatcher that supplies its own files is prepared. One that takes them from a base
  // dispatcher falls through and ends without a directory.
  if (GetFileDispatcher(*object, *transaction) == *object) {
    PrepareContext context(*transaction);
    return PrepareDispatcherFiles(context, *object, target, true, true);
  }
  RemoveReferenceDirectory(reference_directory, "Could not");
  RemoveReferenceDirectory(reference_directory, "Cannot");
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKPrepareTheme(JuxLib::CJuxObject* object,
                                       JuxLib::CJuxTransaction* transaction,
                                       JuxLib::CJuxMethod* method) {
  std::string root;
  if (HRESULT read = ReadPreparingCall(object, transaction, method, root); FAILED(read))
    return read;
  const std::string ident = GetThemeIdent(*object);
  // An empty ident marks a theme that is not in the cache. Going on would make the root itself the
  // target.
  if (ident.empty()) return S_OK;
  // The theme's folder is its target: its combined files and style sources
  // go there too.
  const std::string target = root + "/" + ident;
  const FolderLocks locks({target});
  PrepareContext context(*transaction);
  // Theme mode limits the style sources to this one folder, whose parent is the root again, and
  // leaves out the control classes.
  return PrepareDispatcherFiles(context, *object, target, false, false);
}
