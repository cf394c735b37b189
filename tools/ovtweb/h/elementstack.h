// ElementStack: the builder of one page-data tree. Writers open an element
// (Push), set its attributes, open its children and close it again (Pop);
// GenerateOutput turns the tree into XML or JSON and keeps its nodes on the
// stack's free list for the next tree, so a stack serves for one document at
// a time. Nodes come from the free list, refilled from the process-wide
// node cache (elementcache.h) a hundred at a time; they go back to the cache
// when the stack's owner is done with it (ReleaseNodes), not per document,
// so that a request writing several documents takes the cache's lock and
// walks its list only once.
//
// A stack belongs to one thread at a time and has no lock of its own.
#pragma once

#include "com/hresult.h"
#include "h/elementnode.h"

#include <cstdint>
#include <string_view>

struct ElementValue;
struct IStrBufferService;
namespace CmGen {
struct SchemaInfo;
}

class ElementStack {
 public:
  // Flags of GenerateOutput; with both, XML wins.
  enum OutputFlags : std::uint32_t {
    kOutputXml = 1,
    kOutputJson = 4,
  };

  // Starts every XML document; no line break follows it.
  static constexpr std::string_view kXmlHeader = "<?xml version = \"1.0\" encoding = \"utf-8\"?>";

  ElementStack() = default;
  // Gives every node back (Clear).
  ~ElementStack() { Clear(); }
  ElementStack(const ElementStack&) = delete;
  ElementStack& operator=(const ElementStack&) = delete;

  // Opens an element `element` of `schema` as a child of the innermost open
  // element; with none open, as the root of a new tree (an earlier tree is
  // discarded as by ReleaseTree). `text`, when given, is its text, escaped in XML when
  // `escape`. E_OUTOFMEMORY (nothing opened) when no node can be had or
  // the text can't be stored, E_POINTER without a schema,
  // E_INVALIDARG for an element the schema doesn't have.
  [[nodiscard]] HRESULT Push(const CmGen::SchemaInfo* schema, std::uint8_t element,
                             const ElementValue* text, bool escape);
  // The calls below are inline: the engine's service object forwards every
  // element a writer opens or closes to them.
  //
  // Closes the innermost open element; `text`, when given, replaces its
  // text and `escape` its XML escape flag. E_UNEXPECTED when none is open;
  // E_OUTOFMEMORY (closed, its text as it was) when the text can't be
  // stored.
  [[nodiscard]] HRESULT Pop(const ElementValue* text, bool escape) {
    if (current_ == nullptr) return E_UNEXPECTED;
    const HRESULT result = text != nullptr ? current_->SetText(*text, escape) : S_OK;
    current_ = current_->GetParent();
    return result;
  }
  // Sets attribute `index` of the innermost open element. E_UNEXPECTED when
  // none is open or the index is not below its capacity.
  [[nodiscard]] HRESULT SetAttribute(std::uint8_t index, const ElementValue& value) {
    return current_ != nullptr ? current_->SetAttribute(index, value) : E_UNEXPECTED;
  }
  // The innermost open element; E_UNEXPECTED (and null) when none is open.
  [[nodiscard]] HRESULT GetCurrentElement(ElementNode** node) const {
    if (node == nullptr) return E_POINTER;
    *node = current_;
    return current_ != nullptr ? S_OK : E_UNEXPECTED;
  }

  // Appends the tree to the buffer of `service`: the XML document for
  // kOutputXml, the JSON object with long keys for kOutputJson, nothing
  // without either. The error of `service`, or E_UNEXPECTED when there is no
  // tree; out of memory shows in the buffer's status. With DUMPJSON on
  // (pagedatadump.h) the tree is also dumped. The tree is released
  // (ReleaseTree) in every case.
  [[nodiscard]] HRESULT GenerateOutput(std::uint32_t flags, IStrBufferService* service);
  // The XML header and the root element; E_UNEXPECTED (nothing appended)
  // without a root.
  [[nodiscard]] HRESULT SerializeXMLDocument(StrBuffer& buffer) const;

  // Moves a finished tree (a root, nothing open) to the front of the
  // children of `receiver`, which then owns its nodes; the stack has no tree
  // afterwards. False, and nothing moves, while an element is open or
  // without a tree or receiver.
  bool HandOverRoot(ElementNode* receiver);
  // Discards the tree; its nodes join the stack's free list.
  void ReleaseTree();
  // Discards the tree and hands every node of the stack to the node cache.
  void ReleaseNodes();
  // ReleaseNodes; used when the owner goes.
  void Clear() { ReleaseNodes(); }

  const ElementNode* GetRoot() const { return root_; }
  // Nodes on the stack's free list, ready for the next pushes.
  std::size_t GetFreeCount() const { return free_.GetCount(); }

 private:
  ElementNode* root_ = nullptr;
  // The innermost open element; the open ones are it and its ancestors.
  ElementNode* current_ = nullptr;
  NodeList free_;
};
