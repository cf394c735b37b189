// The nodes of a form layout document as its readers walk them: elements
// named by their local name (a prefix before ":" is not part of it), their
// attributes, and the element children of a node in document order.
//
//   for (CXmlNode row = FirstElement(layout, "row"); !row.IsNull();
//        row = NextElement(row, "row")) ...
#pragma once

#include "wytxml/xmlnode.h"

#include <string>
#include <string_view>

// The name after the prefix; the whole name when there is none.
std::string LocalName(const WytOssXml::CXmlNode& node);
// An element whose local name is `name`.
bool IsElementNamed(const WytOssXml::CXmlNode& node, std::string_view name);

// The text of the attribute `name`; empty when the node is null, is no
// element or has no such attribute.
std::string GetXmlAttribute(const WytOssXml::CXmlNode& node, std::string_view name);

// The first child element of `parent` named `name`, and the next sibling
// element after `node` of that name; null when there is none.
WytOssXml::CXmlNode FirstElement(const WytOssXml::CXmlNode& parent, std::string_view name);
WytOssXml::CXmlNode NextElement(const WytOssXml::CXmlNode& node, std::string_view name);
