#include "image/UTypes.h"
