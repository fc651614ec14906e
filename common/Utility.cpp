#include "common/Utility.h"
