// Calculation parameters under the heading of a reinforced-concrete
// verification in the cross-section list: the material safety factors and
// the stress-strain laws used for the internal forces and for the section
// resistance, with the standard's clause and the effective creep
// coefficient. The laws come from the material-law builder the run
// installs (Kalk_Laws); this file only formats their values.
//
//   Sdl_Werte, Kalk_Optionen, Kalk_Kontext, Kalk_Laws, Get_Kalk_Laws
//   Kalk_Brand, Kalk_Stahlpunkt     a fire verification's temperatures
//   Kalk_Brand_Quelle, Kalk_Brand_Reduziert   its method line and switch
//   Write_Kalkulationsparameter, Write_Kalkulationsparameter_Table
//   Write_Utilisation_Lines, Write_Utilisation_Table   class-1 summaries
#pragma once

#include <cstdio>
#include <vector>

struct ExtrInfo;
struct Nachweis;

// The values of one stress-strain law the texts print (stresses in kN/m²,
// strains in per mille).
struct Sdl_Werte {
  int typ = 0;  // concrete: 0 parabola-rectangle (n), 1/3 (k), 2/4 other; steel: 5/6 prestressing
  double param = 0;
  double fc = 0, eps_c = 0, eps_cu = 0, Ec = 0;
  double fy = 0, eps_sy = 0, eps_su = 0, hardening = 0;
  // Hot laws: pre-strain (per mille), pre-curvature (1/m) and its angle
  // (rad); prestressing-type steel: fp, εp, εst, Es and the compressive
  // side's stress (kN/m²).
  double pre_strain = 0, curvature = 0, angle = 0;
  double fp = 0, eps_p = 0, eps_st = 0, Es = 0, sigma_d = 0;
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
  int method = 0;  // fire kinds: 2, 3 the published reduced-section methods, 4, 5 tabular
  int env = 0;     // fire kinds: the ENV edition of the hot laws
  double gamma_c = 0, gamma_s = 0;
};

// A bar of the reinforcement (a tenth of a line group's line) with its
// temperature; coordinates in cm.
struct Kalk_Stahlpunkt {
  int number = 0;
  double y = 0, z = 0, theta = 0;
  int line = 0;  // 1: a point of a line group
};

// The temperature field of a fire verification's section.
struct Kalk_Brand {
  int section_type = 0;   // 0 rectangle, 1 circle, 2 ring
  int given = 0;          // the design options give the temperatures
  double theta_c = 0;     // concrete temperature, °C
  double theta_s = 0;     // the given steel temperature, °C
  double reductions[4] = {};  // m: left, right, top, bottom (round: [0])
  std::vector<Kalk_Stahlpunkt> steel;
};

// The publication after which a fire method is named, null for the others.
const char* Kalk_Brand_Quelle(int method);
// Whether the hot section is the reduced one (no thermal pre-strain, laws
// scaled by the load factor): method 2 always, 3 never, the others when the
// global option word has 0x40000 or the method record's second field (the
// method number itself) is set.
int Kalk_Brand_Reduziert(int method, int option_word);

// The builder of the laws of the verification at point i: internal_forces
// 1 for the laws of the internal forces (the law switches set), 0 for the
// section resistance (creep and method cleared). 0 when no law can be
// built.
struct Kalk_Laws {
  int (*build)(int point, const Kalk_Kontext* context, const Nachweis* verification, int internal_forces,
               Sdl_Werte* concrete, Sdl_Werte* steel) = nullptr;
  // The design options of point i; NULL: none.
  const Kalk_Optionen* (*options)(int point) = nullptr;
  // The temperature field of a fire verification at point i and its
  // reinforcement's temperatures; 0 when the field cannot be computed.
  int (*fire)(int point, const Kalk_Kontext* context, const Nachweis* verification, Kalk_Brand* out) = nullptr;
  // The hot laws: concrete at the field's temperature, steel of the bar
  // (null: at the given temperature), both with the load factor. 0 when
  // either is missing.
  int (*hot)(int point, const Kalk_Kontext* context, const Nachweis* verification, double factor,
             const Kalk_Stahlpunkt* bar, Sdl_Werte* concrete, Sdl_Werte* steel) = nullptr;
};
Kalk_Laws& Get_Kalk_Laws();

// The summary of a point of a section class without texts of its own
// (timber): row r of the values is utilisations[r * b]. With the point's
// summary flag (0x10000) and values (count) the table of utilisations,
// else one line by verification kind (timber utilisations, else the
// stresses, the shear stress with flags bit 0x200000); timber kinds end
// with the library's utilisation line of row 0. Nothing without a file. 1.
int Write_Utilisation_Lines(FILE* file, int point, int kind, int flags, const double* utilisations, int b, int count,
                            ExtrInfo* origins);
// The table of utilisations of a point with the origin of each, only with
// the point's summary flag: the rows of the kind as above and "U". 1.
int Write_Utilisation_Table(FILE* file, int point, int kind, int flags, const double* utilisations, int b,
                            ExtrInfo* origins);

// The parameter lines of the verification at point i into file. 1.
int Write_Kalkulationsparameter(FILE* file, int point, const Kalk_Kontext* context, Nachweis* verification, int a,
                                int b);
// The same as a table of its own. 1.
int Write_Kalkulationsparameter_Table(FILE* file, int point, const Kalk_Kontext* context, Nachweis* verification,
                                      int a, int b);
