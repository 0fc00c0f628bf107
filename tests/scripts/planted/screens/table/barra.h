#pragma once
#include "puzzle/motor.h"
#include "screens/common/pieza.h"
#include "kernel/Interno.h"
