// The sheet "Kriechzahl und Schwindmaß": final creep coefficient (70 years)
// and final shrinkage strain of a member from its cement class, relative
// humidity, notional size (given, or from the drying perimeter u and the
// area A) and age at loading, with the calculators of kriechen.h. The
// results follow every change on the sheet.
//
//   Kriechen_Schwinden_Dialog   runs the sheet, writes back on confirm
#pragma once

#include <cstdint>

// modus 0 both values, 1 creep only ("Endkriechzahl"), 2 shrinkage only
// ("Endschwindmaß"). Units: A cm², u and h0 cm, t0 days, RH %, fcm and fck
// MN/m²; eps_cs per mille (negative). *h0 below 0 means "from A and u".
// Returns 1 on confirm: the flags, both results and the inputs are written
// (h0 as −1 when derived; t0 and factor only with creep on; with both flags
// off only the flags, as 0). Returns 0 on cancel and writes nothing.
int Kriechen_Schwinden_Dialog(int modus, double* phi, double* eps_cs, int32_t* kriechen,
                              int32_t* schwinden, int32_t* zementklasse, double* rh, double* a,
                              double* u, double* h0, double* t0, double* faktor, double fcm,
                              double fck);
