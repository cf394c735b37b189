// The writer record of a public page's buttons: the view processing context
// their item set-up runs in and the branch schema that writes them into the
// page's element stack. Least form: the page's button writer adds the item
// list it collects and writes.
#pragma once

#include "h/cmgenschemas.h"
#include "h/rpcctx.h"
#include "viewcache/viewprocesscontext.h"
#include "wytgui/particle.h"

#include <memory>

struct PublicUI;

struct PublicPageWriter : WytGuiBase::ParticleAllocator {
  // Binds the record to `page`, which must outlive it.
  explicit PublicPageWriter(PublicUI& page);

  // The page's transaction and request; no caller data, blank caller values.
  ViewProcessContext view_context;
  // Writes branch elements into the page's element stack.
  CRpcCtx<CmGen::CommonBranch> branch_context;
};

// A new writer for `page`; null when memory is exhausted.
std::unique_ptr<PublicPageWriter> CreatePublicPageWriter(PublicUI& page);
