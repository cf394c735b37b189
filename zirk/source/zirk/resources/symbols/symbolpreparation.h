// Symbol images prepared into every theme's directory: each variant of a
// symbol (JUX.1.1.1.12930) as {root}/{theme ident}/{file name}
// (BuildSymbolFileName), skipped when the file's time already equals the
// image's effective time (the later of the theme's and the symbol's change
// time), and a second theme's file linked to the first one written. The
// images' URLs name "../tmp/{theme ident}/", which is the root itself when
// it is the resource directory "tmp"; below a root of another name (a
// server folder served as "/tmp/") the images go into the root too, never
// into a "tmp" beside it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"
#include "resources/clientfiles/preparecontext.h"

#include <string>

[[nodiscard]] HRESULT PrepareSymbolImages(PrepareContext& context, const JuxLib::CJuxObject& symbol,
                                          const std::string& root);

// Called on a symbol. 1 (in, string): the root directory, the temporary
// resource directory "tmp" itself; E_INVALIDARG when it is not a present
// string.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKPrepareSymbol(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
