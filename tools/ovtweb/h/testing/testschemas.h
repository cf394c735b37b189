// Hand-written page-data schemas for the tests of the element stack and the
// serialisers: the menu schema as the product defines it, and small page,
// common and wide schemas with the features the serialisers decide on.
#pragma once

#include "h/schemainfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace TestSchemas {

// Rows as a schema keeps them: per row the number of entries, then the
// entries, padded to `kWidth` + 1 cells.
template <std::size_t kRowCount, std::size_t kWidth>
struct Rows {
  std::array<std::int32_t, kRowCount*(kWidth + 1)> cells{};

  constexpr Rows(std::initializer_list<std::initializer_list<std::int32_t>> rows) {
    std::size_t start = 0;
    for (const auto& row : rows) {
      cells[start] = static_cast<std::int32_t>(row.size());
      std::size_t at = start + 1;
      for (std::int32_t entry : row) cells[at++] = entry;
      start += kWidth + 1;
    }
  }
};

constexpr std::uint64_t Bit(int index) { return std::uint64_t{1} << index; }

// --- Menu: prefix "M", 18 attributes, 2 elements ---

inline constexpr const char* kMenuElements[] = {"Menu", "MenuEntry"};
inline constexpr const char* kMenuShortElements[] = {"M", "Ma"};
inline constexpr const char* kMenuAttributes[] = {"type",
                                                  "text",
                                                  "icon",
                                                  "callback",
                                                  "description",
                                                  "app",
                                                  "act",
                                                  "prototype",
                                                  "branchid",
                                                  "key",
                                                  "targetwindow",
                                                  "displayeffect",
                                                  "checkmark",
                                                  "statecallback",
                                                  "ishtml",
                                                  "usenewtransaction",
                                                  "sametransaction",
                                                  "condition"};
inline constexpr const char* kMenuShortAttributes[] = {"t", "e", "i", "c", "d", "a", "b", "p", "r",
                                                       "k", "g", "s", "h", "l", "m", "u", "n", "o"};
inline constexpr Rows<2, 18> kMenuAttributeRows{
    {1}, {0, 1, 2, 4, 3, 8, 5, 6, 7, 9, 10, 15, 16, 11, 12, 13, 14, 17}};
inline constexpr Rows<2, 2> kMenuChildRows{{1}, {1}};
inline constexpr std::uint64_t kMenuMasks[] = {Bit(1), Bit(1)};

enum MenuElement : std::uint8_t { kMenu = 0, kMenuEntry = 1 };
enum MenuAttribute : std::uint8_t { kMenuType = 0, kMenuText = 1, kMenuIcon = 2 };

inline constexpr CmGen::SchemaInfo kMenuSchema{
    .long_element_names = kMenuElements,
    .long_attribute_names = kMenuAttributes,
    .short_element_names = kMenuShortElements,
    .short_attribute_names = kMenuShortAttributes,
    .prefix = "M",
    .counts = CmGen::SchemaInfo::MakeCounts(18, 2),
    .attribute_rows = kMenuAttributeRows.cells.data(),
    .child_rows = kMenuChildRows.cells.data(),
    .multiple_masks = kMenuMasks,
};

// --- Common: prefix "C"; OptionList and Option ---

inline constexpr const char* kCommonElements[] = {"OptionList", "Option"};
inline constexpr const char* kCommonShortElements[] = {"C", "Ca"};
inline constexpr const char* kCommonAttributes[] = {"appearance", "value"};
inline constexpr const char* kCommonShortAttributes[] = {"a", "v"};
inline constexpr Rows<2, 2> kCommonAttributeRows{{0}, {1}};
inline constexpr Rows<2, 2> kCommonChildRows{{1}, {}};
inline constexpr std::uint64_t kCommonMasks[] = {Bit(1), 0};

enum CommonElement : std::uint8_t { kOptionList = 0, kOption = 1 };
enum CommonAttribute : std::uint8_t { kAppearance = 0, kValue = 1 };

inline constexpr CmGen::SchemaInfo kCommonSchema{
    .long_element_names = kCommonElements,
    .long_attribute_names = kCommonAttributes,
    .short_element_names = kCommonShortElements,
    .short_attribute_names = kCommonShortAttributes,
    .prefix = "C",
    .counts = CmGen::SchemaInfo::MakeCounts(2, 2),
    .attribute_rows = kCommonAttributeRows.cells.data(),
    .child_rows = kCommonChildRows.cells.data(),
    .multiple_masks = kCommonMasks,
};

// --- Page: prefix "P", 14 attributes; short names equal the long names ---

inline constexpr const char* kPageElements[] = {"Page", "HeaderLayout", "ObjectInfo", "Text",
                                                "DocBody"};
inline constexpr const char* kPageAttributes[] = {
    "uribase", "caption", "description", "state1", "state2", "state3",  "state4",
    "state5",  "object",  "image",       "name",   "logo",   "bgcolor", "isopen"};
inline constexpr Rows<5, 14> kPageAttributeRows{
    {0, 1, 2, 3, 4, 5, 6, 7, 13}, {11, 12}, {8, 9, 10}, {}, {}};
inline constexpr Rows<5, 5> kPageChildRows{{1, 2, 4}, {}, {3}, {}, {}};
inline constexpr std::uint64_t kPageMasks[] = {Bit(4), 0, Bit(3), 0, 0};

enum PageElement : std::uint8_t {
  kPage = 0,
  kHeaderLayout = 1,
  kObjectInfo = 2,
  kText = 3,
  kDocBody = 4,
};
enum PageAttribute : std::uint8_t { kCaption = 1, kObject = 8, kName = 10, kLogo = 11 };

inline constexpr CmGen::SchemaInfo kPageSchema{
    .long_element_names = kPageElements,
    .long_attribute_names = kPageAttributes,
    .short_element_names = kPageElements,
    .short_attribute_names = kPageAttributes,
    .prefix = "P",
    .counts = CmGen::SchemaInfo::MakeCounts(14, 5),
    .attribute_rows = kPageAttributeRows.cells.data(),
    .child_rows = kPageChildRows.cells.data(),
    .multiple_masks = kPageMasks,
};

// --- Wide: 70 elements "E0".."E69" without prefix, one attribute; E0
// lists only E5 as repeating ---

inline constexpr std::size_t kWideElementCount = 70;
inline constexpr auto kWideNames = [] {
  std::array<std::array<char, 4>, kWideElementCount> names{};
  for (std::size_t i = 0; i < kWideElementCount; ++i) {
    names[i] = {'E', static_cast<char>(i < 10 ? '0' + i : '0' + i / 10),
                static_cast<char>(i < 10 ? '\0' : '0' + i % 10), '\0'};
  }
  return names;
}();
inline constexpr auto kWideElements = [] {
  std::array<const char*, kWideElementCount> names{};
  for (std::size_t i = 0; i < kWideElementCount; ++i) names[i] = kWideNames[i].data();
  return names;
}();
inline constexpr const char* kWideAttributes[] = {"id"};
inline constexpr auto kWideMasks = [] {
  std::array<std::uint64_t, kWideElementCount> masks{};
  masks[0] = Bit(5);
  return masks;
}();

inline constexpr CmGen::SchemaInfo kWideSchema{
    .long_element_names = kWideElements.data(),
    .long_attribute_names = kWideAttributes,
    .short_element_names = kWideElements.data(),
    .short_attribute_names = kWideAttributes,
    .prefix = "",
    .counts = CmGen::SchemaInfo::MakeCounts(1, kWideElementCount),
    .multiple_masks = kWideMasks.data(),
};

}  // namespace TestSchemas
