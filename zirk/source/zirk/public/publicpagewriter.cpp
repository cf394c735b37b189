/*
 * Builds the writer record: the view context takes the page's transaction and request, while
 * branch_context is tied to its element stack.
 */
#include "public/publicpagewriter.h"

#include "public/publicui.h"

PublicPageWriter::PublicPageWriter(PublicUI& page)
    : view_context(page.transaction), branch_context(&page.page, &page.page) {
  view_context.adapter = page.request;
}

std::unique_ptr<PublicPageWriter> CreatePublicPageWriter(PublicUI& page) {
  return std::unique_ptr<PublicPageWriter>(new PublicPageWriter(page));
}
