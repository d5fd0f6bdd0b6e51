// Two small services beside the design options: the plausibility check of
// the effective plate width of a beam with a plate (T-beam) against its web,
// listed in a view area, and the output-list table of the partial safety
// factors of the materials of reinforced-concrete members for the four
// design situations.
//
//   Platten_Werte                     plate values of a beam line, cm
//   Check_Plattenbreite               the findings of one line
//   Write_Sicherheitsbeiwerte_Tabelle the table block of the factors
#pragma once

#include <cstdio>

struct Stbemop;

// Plate thickness t, effective plate width b and web width w at the member
// start and end, cm.
struct Platten_Werte {
  double t_anfang = 0, t_ende = 0;
  double b_anfang = 0, b_ende = 0;
  double w_anfang = 0, w_ende = 0;
};

// Lists in the view area, from row *y on (15 px a finding): a plate width
// narrower than the web (result 1), a plate width beyond the web and three
// plate thicknesses (result unchanged). In the programs 105 and 115 the
// plate width comes from the design options. 0 for a null record.
int Check_Plattenbreite(int linie, const Stbemop* record, const Platten_Werte* werte, int area,
                        int* y);

// The table of gamma_c and gamma_s for persistent and variable, fatigue,
// earthquake and accidental situations, in that order. The result of the
// last write (negative on failure).
int Write_Sicherheitsbeiwerte_Tabelle(FILE* file, const double gamma_c[4], const double gamma_s[4]);
