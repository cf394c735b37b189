/*
 * Answers every call with a reference to one shared, constant empty string.
 */
#include "resources/stringscript.h"

namespace LangScript {

const WytGuiBase::AnsiStr& GetScript(const JuxLib::CJuxValue&, const JuxLib::CJuxValue&) {
  static const WytGuiBase::AnsiStr kEmpty;
  return kEmpty;
}

}  // namespace LangScript
