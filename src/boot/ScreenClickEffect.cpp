#include "boot/ScreenClickEffect.h"
