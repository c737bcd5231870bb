#include "wall/WindowLayoutData.h"
