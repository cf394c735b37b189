#include "h/stylesheetnames.h"

#include <string>

namespace {

// Every ".scss" of `name` as ".css".
std::string WithCssExtension(std::string name) {
  for (std::size_t at = name.find(".scss"); at != std::string::npos;
       at = name.find(".scss", at + 4)) {
    name.replace(at, 5, ".css");
  }
  return name;
}

std::string WithPrefix(std::string_view name, std::string_view library_prefix,
                       std::string_view script_base, std::string_view style_base) {
  const std::size_t dot = name.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? name : name.substr(dot + 1);
  if (extension.size() > 3 && extension.starts_with("scss")) {
    return std::string(style_base) + WithCssExtension(std::string(name));
  }
  if (extension.size() > 2 && extension.starts_with("css")) {
    return std::string(style_base) + std::string(name);
  }
  if (name.starts_with("lib")) return std::string(library_prefix) + std::string(name);
  return std::string(script_base) + std::string(name);
}

}  // namespace

WytGuiBase::AnsiStr JoinStyleSheetNames(const JuxLib::CJuxValueArray& names,
                                        std::string_view library_prefix,
                                        std::string_view script_base, std::string_view style_base) {
  std::string joined;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(names);
  for (std::uint32_t i = 0; data != nullptr && i < names.GetValueCount(); ++i) {
    if (!joined.empty()) joined += ';';
    const std::string_view name =
        data[i].GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::GetChars(data[i]) : "";
    joined += WithPrefix(name, library_prefix, script_base, style_base);
  }
  return WytGuiBase::AnsiStr(joined.c_str());
}
