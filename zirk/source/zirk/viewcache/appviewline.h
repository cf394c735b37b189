// A line of the application-view cache: the data the view tree builds for
// one application view object under one key, and the views of individual
// objects that it finds or builds inside the line. In its least form a line
// keeps the view object and one entry view per class of the objects asked
// for; the view tree completes it.
//
// The cache (viewcache/cacheappviews.h) calls Init once on a new line, then
// FindOrBuildEntryView for each lookup that reaches the line, and
// FreeEntries before it destroys the line.
#pragma once

#include "h/juxvalue.h"
#include "viewcache/viewprocesscontext.h"

#include <list>
#include <string>

class AppViewLine;

// The view of one class of objects inside a line.
struct EntryView {
  JuxLib::CJuxObject object_class;
};

// What a lookup hands its caller: the line and the view found in it.
struct CacheAppViewGuard {
  AppViewLine* line = nullptr;
  EntryView* view = nullptr;
};

class AppViewLine {
 public:
  AppViewLine() = default;
  AppViewLine(const AppViewLine&) = delete;
  AppViewLine& operator=(const AppViewLine&) = delete;
  ~AppViewLine() { FreeEntries(); }

  // Fills the line from the application view object: S_OK, or the engine
  // error "unsupported view" for a view that is no object.
  HRESULT Init(const ViewProcessContext& context, const std::string& key,
               const JuxLib::CJuxObject& view);
  // The view of `object` in the line, found by the object's class or built:
  // S_OK with `result` naming it. Without an object (an application started
  // on none) the view is the line's one entry view of no class.
  HRESULT FindOrBuildEntryView(const ViewProcessContext& context, const JuxLib::CJuxObject& object,
                               CacheAppViewGuard* result);
  // Releases everything the line holds.
  void FreeEntries();

  const std::string& Key() const { return key_; }
  const JuxLib::CJuxObject& View() const { return view_; }
  std::size_t EntryCount() const { return entries_.size(); }

 private:
  std::string key_;
  JuxLib::CJuxObject view_;
  std::list<EntryView> entries_;
};
