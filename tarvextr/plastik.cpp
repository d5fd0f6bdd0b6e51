#include "tarvextr/plastik.h"

// Not built yet: every method reports that it did not run.

int Calc_PLO_Dehnungsiteration(const double*, const double*, const double*, PLO_Ergebnis*, void**) { return 0; }
int Print_PLO_Result(FILE*, int, const char*, const double*, const PLO_Ergebnis*, void*) { return 0; }
int Calc_TSV_Linien(const double*, const double*, const double*, TSV_Linien_Ergebnis*, void**) { return 0; }
int Print_TSV_Linien(FILE*, int, const char*, const double*, const TSV_Linien_Ergebnis*, void*) { return 0; }
int Print_TSV_Linien_Info(FILE*, int, const char*) { return 0; }
int Calc_TSV_Result(const double*, const double*, const Querschnitt_Kopf*, const Querschnitt_Werte*,
                    const Querschnitt_Name*, TSV_Result_Record*) {
  return 0;
}
int Print_TSV_Result(FILE*, int, const char*, const TSV_Result_Record*) { return 0; }
