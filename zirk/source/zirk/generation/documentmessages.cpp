#include "generation/documentmessages.h"

HRESULT WriteDocumentMessages(AppView&, ViewProcessContext&) { return S_OK; }
