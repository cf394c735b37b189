// Readable dumps of kernel values for the engine's trace and error texts.
// A dump never fails: a failed value shows "FAILED 0x<code> <text>", a value
// that is not what its dump expects "INVALID", an unknown type "???". Nested
// values are dumped one level deeper on indented lines; the dump stops with
// "..." at the depth limit and after the element limit of an array, so
// cyclic or huge values give bounded texts.
//
//   std::string text;
//   DumpKernelValue(text, value, transaction, {});  // the engine's limits
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <string>

struct DumpLimits {
  std::uint32_t depth = 0;         // the current nesting level
  std::uint32_t max_elements = 4;  // array elements shown
  std::uint32_t max_depth = 4;

  DumpLimits Deeper() const { return {depth + 1, max_elements, max_depth}; }
};

// Each replaces `out` with the dump of `value`.
void DumpKernelValue(std::string& out, const JuxLib::CJuxValue& value,
                     const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits);
// The same for a value already converted to an object, aggregate, content or
// dictionary.
void DumpObject(std::string& out, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits);
void DumpAggregate(std::string& out, const JuxLib::CJuxAggregate& aggregate,
                   const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits);
void DumpContent(std::string& out, const JuxLib::CJuxContent& content,
                 const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits);
void DumpDictionary(std::string& out, const JuxLib::CJuxDictionary& dictionary,
                    const JuxLib::CJuxTransaction& transaction, const DumpLimits& limits);

// A line break followed by `depth` blanks.
void AppendNewlineIndent(std::string& text, std::uint32_t depth);
