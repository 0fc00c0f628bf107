#pragma once
#include "screens/table/barra.h"
