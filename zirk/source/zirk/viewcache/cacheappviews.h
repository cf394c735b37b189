// The application-view cache of the thread: built application views in
// cache lines keyed by the view object, the request's dispatcher, the
// user's language and the domain's web configuration, most recently used
// first. Every entry point that generates or reads a view asks it for the
// view; after every application-view step the list is cut to
// GetCacheLimit_AppView lines, so the thread keeps that many of its most
// recently used lines.
//
//   EngineCacheRef<CacheAppViews> cache = GetCacheAppViews();
//   CacheAppViewGuard* built = nullptr;
//   HRESULT hr = cache->GetAppView(context, view, "", nullptr, &built);
//
// It is an engine cache of the thread (state/enginecacheregistry.h), and
// also empties itself at its next lookup when the engine cache version
// changed, whether or not the thread's request start saw the change.
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvalue.h"
#include "h/lazystatic.h"
#include "state/enginecacheregistry.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

class CacheAppViews final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "CacheAppViews!CacheAppViews";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("CacheAppViews");

  CacheAppViews();
  CacheAppViews(const CacheAppViews&) = delete;
  CacheAppViews& operator=(const CacheAppViews&) = delete;

  // The built view of the context's object for the application view object
  // `view`: raises the request serial and stores it in `context`, then asks
  // each line of the view's key, from the head, and moves the first that
  // gives the view to the head. A miss puts a new line at the head (a line
  // that fails to initialise is destroyed and its failure returned) and
  // answers its view; a line that fails to give it stays, so one key can
  // have two lines. `node_text` and `reference_text` (optional) go to
  // FindOrBuildEntryView. The view stays the cache's: valid until the
  // thread's next request trims or empties the cache.
  [[nodiscard]] HRESULT GetAppView(ViewProcessContext& context, const JuxLib::CJuxObject& view,
                                   std::string_view node_text, std::string* reference_text,
                                   CacheAppViewGuard** result);

  // Keeps the first `count` lines and destroys the others.
  void Trim(std::uint32_t count);

  // The key of a line: the addresses of the view, the request's dispatcher,
  // the user's language and the domain's web configuration (its attribute,
  // else the default configuration), joined by "-"; a part that is no
  // object is empty.
  static std::string LineKey(const ViewProcessContext& context, const JuxLib::CJuxObject& view);

  // ---- What the view tree does with a line (viewtree/cachedviews/appviewlines.cpp)
  // Fills a new line from the application view object `view`.
  [[nodiscard]] static HRESULT InitLine(AppViewLine& line, ViewProcessContext& context,
                                        const std::string& key, const JuxLib::CJuxObject& view);
  // The valid cached view of the context's object in the line, or a newly
  // built one; `node_text` stands in for the line's node-key template when
  // not empty; `reference_text` (optional) receives the line's reference.
  [[nodiscard]] static HRESULT FindOrBuildEntryView(AppViewLine& line, ViewProcessContext& context,
                                                    std::string* reference_text,
                                                    CacheAppViewGuard** result,
                                                    std::string_view node_text);
  // Releases everything the line holds.
  static void FreeEntries(AppViewLine& line);

  std::uint32_t LineCount() const { return static_cast<std::uint32_t>(lines_.size()); }
  const std::list<AppViewLine>& Lines() const { return lines_; }
  std::uint32_t RequestSerial() const { return request_serial_; }

 private:
  std::list<AppViewLine> lines_;
  std::uint32_t request_serial_ = 0;
  std::uint32_t version_;
};

// The thread's application-view cache, made on first use; never shared.
EngineCacheRef<CacheAppViews> GetCacheAppViews();

// How many lines an application-view step leaves: OVTZIRK_CACHELIMIT_APPVIEW
// as a decimal number, read once per process; unset, unreadable or 0 gives
// 10.
std::uint32_t GetCacheLimit_AppView();
