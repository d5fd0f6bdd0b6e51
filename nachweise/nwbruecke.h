// Bridge load-case factor sets: the four factors (ψ leading, ψ
// accompanying, γ unfavourable, γ favourable) with which a load case of a
// bridge load-case folder (categories 101 to 127) enters a verification of a
// given type. The Eurocode rules read the active national annex (EN 1990,
// EN 1992); the other rules read a built-in set of bridge factors or are
// fixed numbers.
//
//   Brueckenbeiwerte, Get_Brueckenbeiwerte, Set_Brueckenbeiwerte  the built-in set
//   Get_Bruecken_Beiwerte       the factors of a type and category
//   Set_Bruecken_Situation      the design situation of the types 61 and 91
#pragma once

struct Brueckenbeiwerte {
  int brueckentyp = 0;  // 0 road bridge, 1 footbridge, 2 railway bridge
  double gamma[3][24];  // per type: 12 persistent, then 12 accidental values
  double psi[3][4][13];  // per type: ψ0, ψ1, ψ2, ψ1' (non-frequent)
  double psi_temp[3] = {0.8, 0.8, 0.8};
  double psi_temp_selten[3] = {0, 0, 0};
  double alpha[3] = {0.8, 0.7, 0.6};  // 1, 2, 3 or more loaded tracks
  double r_sup_vor = 1.05, r_sup_nach = 1.10, r_inf_vor = 0.95, r_inf_nach = 0.90;
  double f_setzung = 0.4;
  double f_temperatur = 0.6;
  Brueckenbeiwerte();
};

// The built-in set as it stands.
const Brueckenbeiwerte& Get_Brueckenbeiwerte();
// Replaces the whole built-in set.
void Set_Brueckenbeiwerte(const Brueckenbeiwerte& set);

// The four factors for the verification type `kennung` and the category;
// optionen are the verification's option values (NULL: all 0). A type the
// dispatch does not list gives (1, 1, 1, 0). Returns 1 when the load case
// takes part (a factor not zero), else 0.
int Get_Bruecken_Beiwerte(int kennung, int kategorie, const int* optionen, double* psi_leit, double* psi_begl,
                          double* gamma_sup, double* gamma_inf);
// Stores the design situation of the combination being formed (1
// accidental, 2 earthquake, else persistent) for the types 61 and 91, only
// under the applications 114 and 115.
void Set_Bruecken_Situation(int situation);
