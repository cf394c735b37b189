// The application the model shows after a commit of the request. Least
// form until the result applications are built: none is started.
#pragma once

#include "com/hresult.h"

struct ViewProcessContext;

// Starts the post-commit application of the request when one is queued;
// `in_page` while a page is being written. (generation/postcommitapplication.cpp)
HRESULT ShowPostCommitApplication(ViewProcessContext& context, bool in_page);
