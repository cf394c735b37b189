// The common schema's context on a control context. It lives with the
// controls, since the control context's service getters are theirs.
#include "h/rpcctx.h"
#include "juxlib/uictx.h"

template <class Schema>
CRpcCtx<Schema>::CRpcCtx(UICtx& control)
    : CRpcCtx(control.StrBufferService(), control.GetElementStack()) {}

template CRpcCtx<CmGen::CommonSchema>::CRpcCtx(UICtx& control);
