#include "dictionary/core/Dictionary.h"
