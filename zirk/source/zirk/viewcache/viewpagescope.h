// ViewPageScope: makes a view and its context the current pair of the
// thread's engine service object for the length of a page (or of a lookup
// in the view), so that the controls the page writes reach both through
// their site; the pair it replaced comes back when the scope ends. A
// context without a service object binds nothing.
#pragma once

#include "com/comptr.h"
#include "viewcache/engineviewscope.h"

struct ViewProcessContext;

class ViewPageScope {
 public:
  ViewPageScope(ViewProcessContext& context, IEngineViewScope* view);
  ~ViewPageScope();
  ViewPageScope(const ViewPageScope&) = delete;
  ViewPageScope& operator=(const ViewPageScope&) = delete;

 private:
  ComPtr<IEngineViewBinding> service_;
  EngineViewPair saved_;
};
