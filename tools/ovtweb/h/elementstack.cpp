/*
 * Builds a page-data tree from pushes and writes it out while recycling its nodes. A push moves a
 * node from the free list into the tree, and releasing the tree moves all of them back. GetNodes
 * is asked for more only when the free list is empty, and PutNodes gets the list when the stack
 * gives its nodes up.
 */
#include "h/elementstack.h"

#include "h/contract/rpcservices.h"
#include "h/elementcache.h"
#include "h/pagedatadump.h"
#include "h/strbuffer.h"

HRESULT ElementStack::Push(const CmGen::SchemaInfo* schema, std::uint8_t element,
                           const ElementValue* text, bool escape) {
  if (schema == nullptr) return E_POINTER;
  // Names are looked up by element index; one outside the schema's tables
  // would read past them.
  if (element >= schema->GetElementCount()) return E_INVALIDARG;
  ElementNode* parent = current_;
  if (parent == nullptr && root_ != nullptr) ReleaseTree();
  if (free_.IsEmpty()) GetNodes(&free_);
  ElementNode* node = free_.PopFront();
  if (node == nullptr) return E_OUTOFMEMORY;
  if (HRESULT result = node->Init(*schema, element, text, escape); FAILED(result)) {
    // Init may have set the schema and element before the text failed, so the node is emptied
    // before it can be reused. It has no parent yet, so the open tree is unchanged.
    node->Reset(&free_);
    free_.PushFront(node);
    return result;
  }
  // Linked only after Init, because AddChild compares the child's schema and element with those of
  // the first child.
  if (parent != nullptr) {
    parent->AddChild(node);
  } else {
    root_ = node;
  }
  current_ = node;
  return S_OK;
}

HRESULT ElementStack::GenerateOutput(std::uint32_t flags, IStrBufferService* service) {
  StrBuffer* buffer = nullptr;
  HRESULT hr = service ? service->GetBuffer(&buffer) : E_POINTER;
  if (SUCCEEDED(hr) && buffer == nullptr) hr = E_POINTER;
  const PageDataDump* dump = GetPageDataDump();
  if (dump != nullptr && root_ != nullptr) dump->Write(*root_);
  if (SUCCEEDED(hr)) {
    if (flags & kOutputXml) {
      hr = SerializeXMLDocument(*buffer);
    } else if (flags & kOutputJson) {
      hr = root_ ? root_->SerializeJSON(*buffer, false) : E_UNEXPECTED;
    }
  }
  ReleaseTree();
  return hr;
}

HRESULT ElementStack::SerializeXMLDocument(StrBuffer& buffer) const {
  if (root_ == nullptr) return E_UNEXPECTED;
  buffer.Append(kXmlHeader);
  return root_->SerializeXML(buffer);
}

bool ElementStack::HandOverRoot(ElementNode* receiver) {
  if (receiver == nullptr || root_ == nullptr || current_ != nullptr) return false;
  receiver->AddChildFront(root_);
  root_ = nullptr;
  return true;
}

void ElementStack::ReleaseTree() {
  current_ = nullptr;
  if (root_ != nullptr) {
    // Reset moves only the descendants, so the root has to be pushed separately.
    root_->Reset(&free_);
    free_.PushFront(root_);
    root_ = nullptr;
  }
}

void ElementStack::ReleaseNodes() {
  ReleaseTree();
  PutNodes(&free_);
}
