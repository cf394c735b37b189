// The two services through which writers reach an output: a text buffer and
// an element stack. RPC contexts own one of each and offer both; the engine
// service object offers those of the current request.
#pragma once

#include "com/unknown.h"

#include <cstdint>

class ElementNode;
class StrBuffer;
struct ElementValue;
namespace CmGen {
struct SchemaInfo;
}

struct IStrBufferService : IUnknown {
  static constexpr IID kIid = MakeGuid("BA5628AF-4595-4991-8A21-1E79B3034E87");

  // The buffer that output is appended to; it stays the service's.
  [[nodiscard]] virtual HRESULT GetBuffer(StrBuffer** buffer) = 0;

 protected:
  ~IStrBufferService() = default;
};

// The operations of ElementStack (elementstack.h) on the service's stack.
struct IElementStackService : IUnknown {
  static constexpr IID kIid = MakeGuid("B12B6A34-EDC8-4A46-888F-CC4F2A16069C");

  [[nodiscard]] virtual HRESULT PushElement(const CmGen::SchemaInfo* schema, std::uint8_t element,
                                            const ElementValue* text, bool escape) = 0;
  [[nodiscard]] virtual HRESULT PopElement(const ElementValue* text, bool escape) = 0;
  [[nodiscard]] virtual HRESULT SetAttribute(std::uint8_t index, const ElementValue& value) = 0;
  [[nodiscard]] virtual HRESULT GetCurrentElement(ElementNode** node) = 0;
  [[nodiscard]] virtual HRESULT GenerateOutput(std::uint32_t flags, IStrBufferService* buffer) = 0;
  // Discards the tree (ElementStack::ReleaseTree); S_OK.
  [[nodiscard]] virtual HRESULT Clear() = 0;

 protected:
  ~IElementStackService() = default;
};
