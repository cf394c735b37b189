#include "pages/page.h"

#include "values/texts.h"
