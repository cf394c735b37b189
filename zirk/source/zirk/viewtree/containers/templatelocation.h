// Where the template files of the controls lie: the prepared client
// resources of the request's dispatcher, which the resources area keeps.
#pragma once

#include <string>

struct ViewProcessContext;

// The file path of the prepared resource directory of the dispatcher of
// `context`'s request (the default dispatcher's without a request); no
// separator follows. (resources/dispatchers/templatelocation.cpp)
std::string GetTemplateLocation(const ViewProcessContext& context);
