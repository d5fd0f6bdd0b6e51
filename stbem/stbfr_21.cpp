#include "stbem/stbfr_21.h"

int Calc_Bemessung_Zweiachsig(Stb_Nachweis*, const Stb_Punkt*, ResultStateList*, FILE*) { return 0; }
