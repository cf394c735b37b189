#include "viewtree/lists/writerscope.h"

#include "viewcache/viewprocesscontext.h"

#include <utility>

WriterScopeBase::WriterScopeBase(ViewProcessContext& context, IUnknown* writer,
                                 ITemplate* template_itf, ITemplateBranch* template_branch,
                                 HRESULT result)
    : context_(&context),
      saved_writer_(context.current_writer),
      saved_template_(context.current_template),
      saved_template_branch_(context.current_template_branch),
      result_(result) {
  context.current_writer = writer;
  context.current_template = template_itf;
  context.current_template_branch = template_branch;
}

WriterScopeBase::WriterScopeBase(WriterScopeBase&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)),
      saved_writer_(other.saved_writer_),
      saved_template_(other.saved_template_),
      saved_template_branch_(other.saved_template_branch_),
      result_(other.result_) {}

void WriterScopeBase::Leave() {
  ViewProcessContext* context = std::exchange(context_, nullptr);
  if (context == nullptr) return;
  context->current_writer = saved_writer_;
  context->current_template = saved_template_;
  context->current_template_branch = saved_template_branch_;
}
