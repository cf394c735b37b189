/*
 * Routes copy construction of ExplanationEntry through its copy assignment operator.
 */
#include "viewtree/explanationset.h"

ExplanationEntry::ExplanationEntry(const ExplanationEntry& source) { *this = source; }

ExplanationEntry& ExplanationEntry::operator=(const ExplanationEntry&) { return *this; }
