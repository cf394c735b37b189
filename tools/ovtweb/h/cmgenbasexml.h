// CmGenBaseXml: the base of the generated schema classes (cmgenschemas.h).
// A schema object carries its schema's descriptor and a binding to an
// element stack and a string buffer; its writers open elements of the
// schema on that stack. Schema objects live in particles; they are also
// built on the stack and inside RPC contexts (rpcctx.h).
#pragma once

#include "com/hresult.h"
#include "h/contract/rpcservices.h"
#include "h/elementvalue.h"
#include "h/schemainfo.h"
#include "wytgui/particle.h"

#include <cstdint>
#include <initializer_list>

namespace CmGen {

class CmGenBaseXml : public WytGuiBase::ParticleAllocator {
 public:
  CmGenBaseXml(const CmGenBaseXml&) = delete;
  CmGenBaseXml& operator=(const CmGenBaseXml&) = delete;

  // The descriptor that every node this schema opens copies; its tables are
  // constants of the library.
  const SchemaInfo& GetSchema() const { return schema_; }

  // The number of the control class that writes through this object (0 for
  // the common writers); nodes opened afterwards carry it in their
  // descriptor's type.
  std::uint8_t GetClassNumber() const { return schema_.type; }
  void SetClassNumber(std::uint8_t number) { schema_.type = number; }

  // Binds the writers to `buffer` and `stack`, which the caller keeps alive
  // for as long as the binding lasts. With either missing the object stays
  // unbound and its status is E_POINTER.
  void Bind(IStrBufferService* buffer, IElementStackService* stack);
  // S_OK when bound, E_POINTER otherwise.
  [[nodiscard]] HRESULT GetStatus() const { return status_; }
  IElementStackService* GetElementStack() const { return element_stack_; }
  IStrBufferService* GetStringBuffer() const { return string_buffer_; }

  // An attribute of an element being written: its index and value.
  struct AttributeArgument {
    std::uint8_t index;
    const ElementValue& value;
  };

  // The writer of any element of the schema: opens `element` with `text`
  // (null: none) and sets every attribute whose value is not absent, in the
  // order given; the element stays open. E_UNEXPECTED without an element
  // stack; the first failure otherwise (attributes already set stay on the
  // open element).
  [[nodiscard]] HRESULT WriteElement(std::uint8_t element, const ElementValue* text,
                                     std::initializer_list<AttributeArgument> attributes) const;

 protected:
  explicit CmGenBaseXml(const SchemaInfo& schema) : schema_(schema) {}
  ~CmGenBaseXml() = default;

 private:
  // A copy, so that the class number can be the object's own; the tables it
  // points to stay shared.
  SchemaInfo schema_;
  IElementStackService* element_stack_ = nullptr;
  IStrBufferService* string_buffer_ = nullptr;
  HRESULT status_ = E_POINTER;
};

// Opens `element` of the schema as a child of the open element, with `text`
// (null: none) escaped or not, and sets no attribute: for elements whose
// attributes the caller sets one by one or that have none. The stack's
// answer; E_UNEXPECTED without an element stack.
[[nodiscard]] HRESULT OpenSchemaElement(const CmGenBaseXml& schema, std::uint8_t element,
                                        const ElementValue* text, bool escape);
// Closes the innermost open element of the schema object's element stack
// (no text, escaping on) and returns the stack's answer; E_UNEXPECTED
// without an element stack.
[[nodiscard]] HRESULT CloseSchemaElement(const CmGenBaseXml& schema);
// Sets attribute 17 (a menu entry's condition) of the open element to `text`
// when it is neither null nor empty, then closes the element as
// CloseSchemaElement does. A failed attribute leaves the element open and is
// returned; E_UNEXPECTED without an element stack.
[[nodiscard]] HRESULT WriteElementAttr17AndClose(const CmGenBaseXml& schema, const char* text);

}  // namespace CmGen
