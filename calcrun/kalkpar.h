// Calculation parameters under the heading of a reinforced-concrete
// verification in the cross-section list: the material safety factors and
// the stress-strain laws used for the internal forces and for the section
// resistance, with the standard's clause and the effective creep
// coefficient. The laws come from the material-law builder the run
// installs (Kalk_Laws); this file only formats their values.
//
//   Sdl_Werte, Kalk_Optionen, Kalk_Kontext, Kalk_Laws, Get_Kalk_Laws
//   Write_Kalkulationsparameter, Write_Kalkulationsparameter_Table
//   Write_Utilisation_Lines
#pragma once

#include <cstdio>

struct Nachweis;

// The values of one stress-strain law the texts print (stresses in kN/m²,
// strains in per mille).
struct Sdl_Werte {
  int typ = 0;  // concrete: 0 parabola-rectangle (n), 1/3 (k), 2/4 other; steel: 5/6 prestressing
  double param = 0;
  double fc = 0, eps_c = 0, eps_cu = 0, Ec = 0;
  double fy = 0, eps_sy = 0, eps_su = 0, hardening = 0;
};

// The fields of a section's design options the texts read.
struct Kalk_Optionen {
  int creep = 0;  // first creep pair (DIN kinds 37, 38)
  double phi = 0, phi_factor = 0;
  int creep2 = 0;  // second creep pair (EC2 kinds 47, 48)
  double phi2 = 0, phi2_factor = 0;
  // fck of the DIN and the EC2 page (MN/m²): the material factors of a
  // high-strength concrete depend on it.
  double fck_din = 0, fck_ec2 = 0;
};

// A verification's kind, its fire method and its material factors.
struct Kalk_Kontext {
  int kind = 0;
  int method = 0;
  double gamma_c = 0, gamma_s = 0;
};

// The builder of the laws of the verification at point i: internal_forces
// 1 for the laws of the internal forces (the law switches set), 0 for the
// section resistance (creep and method cleared). 0 when no law can be
// built.
struct Kalk_Laws {
  int (*build)(int point, const Kalk_Kontext* context, const Nachweis* verification, int internal_forces,
               Sdl_Werte* concrete, Sdl_Werte* steel) = nullptr;
  // The design options of point i; NULL: none.
  const Kalk_Optionen* (*options)(int point) = nullptr;
};
Kalk_Laws& Get_Kalk_Laws();

// The summary line of a point's utilisations or stresses by verification
// kind (timber utilisations, else the stresses of the section); row r of
// the values is utilisations[r * b]. The table form of the summary flag
// and the library's utilisation line stay with the caller. 1.
int Write_Utilisation_Lines(FILE* file, int kind, int flags, const double* utilisations, int b);

// The parameter lines of the verification at point i into file. 1.
int Write_Kalkulationsparameter(FILE* file, int point, const Kalk_Kontext* context, Nachweis* verification, int a,
                                int b);
// The same as a table of its own. 1.
int Write_Kalkulationsparameter_Table(FILE* file, int point, const Kalk_Kontext* context, Nachweis* verification,
                                      int a, int b);
