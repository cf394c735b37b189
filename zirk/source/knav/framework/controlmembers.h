// Initial values of control members that construction fills: the tree's
// variable lists and the XML-attribute control's XSL document.
#pragma once

#include "h/juxvaluearray.h"
#include "wytxml/xmldocument.h"

#include <memory>

// The variables the tree hands with every node to its node service, at
// positions 1 to 7: "sys_branchvalue", "sys_id", "sys_index", "sys_parent",
// "sys_objectview", "sys_view", "sys_action". Position 0 stays unset.
JuxLib::CJuxValueArray TreeVariableNames();
// The same positions holding "?" each, until a node is written.
JuxLib::CJuxValueArray TreeVariableValues();

// An empty XML document with the prefix "xsl" bound to the XSL
// Transformations namespace, so that "//xsl:output" resolves on a loaded
// stylesheet; null when the XML library cannot make one.
std::unique_ptr<WytOssXml::CXmlDocument> NewXslDocument();
