/*
 * Puts a state reset ahead of opening or closing a schema element; the reset's result is dropped,
 * so only the element steps decide the returned status.
 */
#include "lists/xmllistview.h"

#include "h/elementvalue.h"
#include "h/juxvalue.h"
#include "lists/writerarguments.h"

using ListSchema = CmGen::OVTZIRK_1_1001_List;
using ListAttr = ListSchema::Attribute;
using ListElem = ListSchema::Element;
using JuxLib::CJuxValue;
using ListWriterArguments::Int;
using ListWriterArguments::Text;

void CXMLListView::Reset() {
  // The reset only clears the per-call state; it cannot fail the write.
  DropResult("list view: reset", ResetState(0, 0, nullptr, false, true));
}

HRESULT CXMLListView::ResetAndClose() {
  Reset();
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLListView::WriteClosed(std::uint8_t element,
                                  std::initializer_list<AttributeArgument> attributes) {
  Reset();
  const HRESULT hr = WriteElement(element, nullptr, attributes);
  // A failure skips the close and its code is returned unchanged, so an element opened before a
  // failing attribute stays open.
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}
