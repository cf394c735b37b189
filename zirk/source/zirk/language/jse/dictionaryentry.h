// Writing one entry of a kernel dictionary from a single value.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// Sets the entry `name` of `dictionary` to a one-element list holding `value`
// (an array value stays one element) and, when a definition is given and the
// entry was set, records it with the entry. A dictionary value that is not
// usable answers its own result code; otherwise the result of setting the
// entry. A value that holds `dictionary` itself is refused (the kernel's
// error naming the entry): the cycle would never be freed and no state
// backup could write it.
[[nodiscard]] HRESULT SetDictionaryEntry(const JuxLib::CJuxValue& dictionary, const char* name,
                                         const JuxLib::CJuxValue& value,
                                         const JuxLib::CJuxObject* definition = nullptr);
// As SetDictionaryEntry, into a dictionary whose entries were taken once,
// for a writer of many names; with `hint`, looking first where the name was
// found before (CJuxDictionary::SetEntryToValue).
[[nodiscard]] HRESULT SetTakenDictionaryEntry(JuxLib::CJuxDictionary& entries,
                                              const JuxLib::CJuxEntryKey& name,
                                              const JuxLib::CJuxValue& value,
                                              std::uint32_t* hint = nullptr);
