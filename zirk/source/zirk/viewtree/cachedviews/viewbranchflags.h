// The view flags of an application view, read from its property aggregates
// (JUX.1.1001.1.32437), and the node-key template of its cache line.
//
// Properties 1 and 36 without targets set 0x20 and kExploreBranch. The text
// of a property 5, 16 or 17 without targets sheds these prefixes, each only
// when the text then begins with it and in this order, setting its bits:
//
//   "explore:" 0x1   "common:" 0x2   "research:" 0x4
//   "locate:"  0x9   "compare:" 0x10 "singleattr:" 0x80
//
// so "locate:common:x" sets 0x9 and leaves "common:x", while
// "explore:common:x" sets 0x3 and leaves "x". What remains is the template;
// the last such property gives the template and the kind (its id).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

class HtmlTemplate;

inline constexpr std::uint32_t kExploreBranch = 0x1;
inline constexpr std::uint32_t kCommonBranch = 0x2;
inline constexpr std::uint32_t kResearchBranch = 0x4;
inline constexpr std::uint32_t kLocateBranch = 0x9;
inline constexpr std::uint32_t kCompareBranch = 0x10;
inline constexpr std::uint32_t kBranchProperty1 = 0x20;
inline constexpr std::uint32_t kSingleAttributeBranch = 0x80;

// ORs the flags of the properties of `view` into a new `flags`; `kind` and
// `node_template` (optional) receive the kind and the parsed template of
// the last property 5, 16 or 17 without targets, untouched when there is
// none. A view whose class has no properties has no flags. The failure of
// reading the properties, else the result of the last template parse.
[[nodiscard]] HRESULT GetViewBranchFlags(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& view, std::uint32_t& flags,
                                         std::uint64_t* kind = nullptr,
                                         HtmlTemplate* node_template = nullptr);
