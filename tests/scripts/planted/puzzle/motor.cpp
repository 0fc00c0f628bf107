#include "puzzle/motor.h"

#include "base/valores.h"
#include "screens/table/barra.h"
