#include "Wendrat/holzlauf.h"

int Holz_Nachweis_Aktiv(int, int) { return 0; }

int Holz_Nachweis_Pruefen(int, int, const double*, double* ausnutzung) {
  if (ausnutzung) *ausnutzung = 0.0;
  return 0;
}
