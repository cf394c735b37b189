/*
 * Keeps one entry per object class for an application view, made on first demand and handed out as
 * a guard that points at it.
 */
#include "viewcache/appviewline.h"

#include "h/engineerror.h"
#include "h/juxequal.h"

HRESULT AppViewLine::Init(const ViewProcessContext&, const std::string& key,
                          const JuxLib::CJuxObject& view) {
  if (JuxLib::IsEmptyValue(view)) return ReportEngineErrorText("unsupported view");
  key_ = key;
  view_ = view;
  return S_OK;
}

HRESULT AppViewLine::FindOrBuildEntryView(const ViewProcessContext& context,
                                          const JuxLib::CJuxObject& object,
                                          CacheAppViewGuard* result) {
  if (result == nullptr) return E_POINTER;
  // GetClass is not called on an empty object; an empty class is looked up instead.
  const JuxLib::CJuxObject object_class =
      JuxLib::IsEmptyValue(object) ? JuxLib::CJuxObject() : object.GetClass();
  for (EntryView& entry : entries_) {
    if (JuxLib::ObjectsEqual(entry.object_class, object_class, context.transaction)) {
      *result = CacheAppViewGuard{this, &entry};
      return S_OK;
    }
  }
  *result = CacheAppViewGuard{this, &entries_.emplace_back(EntryView{object_class})};
  return S_OK;
}

// Guards handed out earlier point into the entries and must not be used after this.
void AppViewLine::FreeEntries() {
  entries_.clear();
  view_ = JuxLib::CJuxObject();
}
