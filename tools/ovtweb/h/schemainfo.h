// The descriptor of a page-data schema: what an element node copies from the
// generated schema class that opened it, and all that the serialisers know
// of a schema. The tables are constants of the library that outlive every
// node; a descriptor only refers to them.
//
// Rows are flat tables of 32-bit integers. The attribute rows hold one row
// of attribute count + 1 entries per element: the number of the element's
// attributes, then their indices. The child rows hold one row of element
// count + 1 entries per element: the number of its child elements, then
// their indices.
#pragma once

#include <cstdint>

namespace CmGen {

struct SchemaInfo {
  // Names of XML and of the long JSON keys, by index.
  const char* const* long_element_names = nullptr;
  const char* const* long_attribute_names = nullptr;
  // Keys of the short JSON form, by index.
  const char* const* short_element_names = nullptr;
  const char* const* short_attribute_names = nullptr;
  // Lower-cased, it starts every long JSON key; may be empty, never null.
  const char* prefix = "";
  // Attribute count in the low byte, element count in the high byte.
  std::uint16_t counts = 0;
  const std::int32_t* attribute_rows = nullptr;
  const std::int32_t* child_rows = nullptr;
  // One mask per element; bit i set: child element i may occur more than
  // once under it. Null when the schema has none.
  const std::uint64_t* multiple_masks = nullptr;
  std::uint8_t type = 0;

  static constexpr std::uint16_t MakeCounts(std::uint8_t attributes, std::uint8_t elements) {
    return static_cast<std::uint16_t>(attributes | elements << 8);
  }
  constexpr std::uint32_t GetAttributeCount() const { return counts & 0xFFu; }
  constexpr std::uint32_t GetElementCount() const { return counts >> 8; }

  // Nodes of one schema share its element name table.
  bool IsSameSchema(const SchemaInfo& other) const {
    return long_element_names == other.long_element_names;
  }

  // Whether children `child` under `parent` form a JSON array rather than a
  // single value. Indexes that no 64-bit mask can hold (64 and up), indexes
  // outside the schema and a schema without masks all count as "may repeat".
  bool MayRepeat(std::uint32_t parent, std::uint32_t child) const {
    std::uint32_t elements = GetElementCount();
    if (multiple_masks == nullptr || parent >= elements || child >= elements || child >= 64) {
      return true;
    }
    return (multiple_masks[parent] >> child & 1u) != 0;
  }

  // Whether the schema gives `element` neither attributes nor children, so
  // that a childless node of it is written as its bare text.
  bool IsLeaf(std::uint32_t element) const {
    if (attribute_rows == nullptr || child_rows == nullptr || element >= GetElementCount()) {
      return false;
    }
    return attribute_rows[element * (GetAttributeCount() + 1)] == 0 &&
           child_rows[element * (GetElementCount() + 1)] == 0;
  }
};

}  // namespace CmGen
