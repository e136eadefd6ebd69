#include "core/app/ModelTypes.h"
