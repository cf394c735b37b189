// Kernel values written as XML: a JuxValue element whose "type" is the
// kernel type code and whose text is the value, with nested JuxAggregate
// (Attribute children) and JuxDictionary (Entry children) forms.
//
//   <JuxValue type="11"><JuxDictionary>
//     <Entry key="obj"><JuxValue type="8">JUX.1.2.3.4</JuxValue></Entry>
//   </JuxDictionary></JuxValue>
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytxml/xmlnode.h"

#include <string>

// Reads `element` into `value`. An element not named JuxValue leaves `value`
// as it is and succeeds. A number or date text that does not read raises
// the kernel error "invalid value" naming `attribute` (the attribute being
// read; unset at the top); interfaces and contents fail with E_FAIL.
[[nodiscard]] HRESULT XmlToKernelValue(const JuxLib::CJuxTransaction& transaction,
                                       const WytOssXml::CXmlNode& element, JuxLib::CJuxValue& value,
                                       const JuxLib::CJuxObject& attribute);

// The XML text of a parameter: a string's text, or a content's text as
// UTF-8; empty for any other value.
std::string ReadXmlParameterText(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& value);
