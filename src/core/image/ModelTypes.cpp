#include "core/image/ModelTypes.h"
