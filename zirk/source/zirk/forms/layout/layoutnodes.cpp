/*
 * Walks a node's siblings by local name, so "ns:cell" and "cell" both answer to "cell"; the
 * first-child and next-sibling searches share one loop and differ only in where it starts.
 */
#include "forms/layout/layoutnodes.h"

std::string LocalName(const WytOssXml::CXmlNode& node) {
  std::string name = node.GetNodeName();
  const std::size_t colon = name.find(':');
  if (colon != std::string::npos) name.erase(0, colon + 1);
  return name;
}

bool IsElementNamed(const WytOssXml::CXmlNode& node, std::string_view name) {
  return node.GetNodeType() == WytOssXml::kXmlElementNode && LocalName(node) == name;
}

std::string GetXmlAttribute(const WytOssXml::CXmlNode& node, std::string_view name) {
  std::string value;
  // Cleared so that a failed read cannot pass on a partial value.
  if (FAILED(node.GetAttribute(name, value))) value.clear();
  return value;
}

namespace {

// Tests the given node itself first.
WytOssXml::CXmlNode FromHere(WytOssXml::CXmlNode node, std::string_view name) {
  while (!node.IsNull() && !IsElementNamed(node, name)) node = node.GetNextSibling();
  return node;
}

}  // namespace

WytOssXml::CXmlNode FirstElement(const WytOssXml::CXmlNode& parent, std::string_view name) {
  return FromHere(parent.GetFirstChild(), name);
}

WytOssXml::CXmlNode NextElement(const WytOssXml::CXmlNode& node, std::string_view name) {
  return FromHere(node.GetNextSibling(), name);
}
