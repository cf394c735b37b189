/*
 * Answers a menu request with a new, empty dictionary; the entry list and values stay unwritten.
 */
#include "viewtree/lists/menu.h"

#include "juxlib/juxruntime.h"

HRESULT GetMenu(ViewProcessContext&, const JuxLib::CJuxTransaction&, JuxLib::CJuxDictionary* menu,
                const ArgumentRecord&, std::uint32_t, JuxLib::CJuxValueArray*, JuxLib::CJuxValue*) {
  *menu = JuxLib::CJuxRuntime::CreateDictionary();
  return S_OK;
}
