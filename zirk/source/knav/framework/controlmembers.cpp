#include "framework/controlmembers.h"

#include "h/droppedresult.h"

#include <iterator>

namespace {

constexpr const char* kTreeVariables[] = {"sys_branchvalue", "sys_id",   "sys_index", "sys_parent",
                                          "sys_objectview",  "sys_view", "sys_action"};

JuxLib::CJuxValueArray TreeList(const char* (*text_at)(std::size_t)) {
  JuxLib::CJuxValueArray list;
  DropResult("sizing list",
             list.SetSize(static_cast<std::uint32_t>(std::size(kTreeVariables)) + 1));
  for (std::size_t i = 0; i < std::size(kTreeVariables); ++i) {
    DropResult("deleting from list", list.Delete(static_cast<std::uint32_t>(i + 1)));
    DropResult("inserting into list", list.Insert(static_cast<std::uint32_t>(i + 1),
                                                  JuxLib::CJuxString::FromCStr(text_at(i))));
  }
  return list;
}

}  // namespace

JuxLib::CJuxValueArray TreeVariableNames() {
  return TreeList([](std::size_t i) { return kTreeVariables[i]; });
}

JuxLib::CJuxValueArray TreeVariableValues() {
  return TreeList([](std::size_t) { return "?"; });
}

std::unique_ptr<WytOssXml::CXmlDocument> NewXslDocument() {
  std::unique_ptr<WytOssXml::CXmlDocument> document =
      WytOssXml::CXmlDocument::Create(WytOssXml::kXmlParserDom, WytOssXml::kXmlEncodingDefault);
  if (document) document->SetNamespace("xsl", "http://www.w3.org/1999/XSL/Transform");
  return document;
}
