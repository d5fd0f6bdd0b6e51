#include "calcrun/clcrun.h"

int Run_Calculation() { return 0; }
