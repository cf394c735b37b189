// The scope in which a container's control writes. Least form until the
// control containers are built: the container's writer as it holds it,
// asked for the interface the caller writes through.
#pragma once

#include "com/hresult.h"
#include "com/unknown.h"

class VCSingle;
struct ViewProcessContext;

// Hands out the writer interface `iid` of `container`'s control in
// `writer`; E_NOINTERFACE when its control offers none.
// (viewtree/writerscope.cpp)
HRESULT EnterWriterScope(VCSingle& container, ViewProcessContext& context, const IID& iid,
                         void** writer);
