/*
 * Answers S_OK at once; the context and the flag are ignored.
 */
#include "generation/postcommitapplication.h"

HRESULT ShowPostCommitApplication(ViewProcessContext&, bool) { return S_OK; }
