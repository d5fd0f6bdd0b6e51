// Section values of a steel pile and the factors of steel profiles.
//
// A steel pile's section is the sub-record steel_section of the pile: a
// rolled profile chosen by name, or a parametric I-profile (kind 0),
// rectangular hollow section (kind 1, "MSH") or circular tube (kind 6)
// given by its dimensions in mm. This file turns it into the section
// description of the profile library and derives what the axial analysis
// needs: the equivalent diameter, the base area, the perimeter, the steel
// area, whether the empirical values and the model factors of the
// recommendations on piles (EA-Pfähle 2012, Table 5.5) apply, and the
// adjustment factors η_b and η_s. With an output-list file every value also
// writes its formula line. It further names the profile and gives the
// pile's width for the bedding and the angles of its axis.
//
// A rolled profile takes its dimensions and steel area from the profile
// table; a name the table does not know gives no section (all values 0).
//
//   Get_Pfahl_Querschnittswerte, Pfh_Querschnittswerte (h, b, t_f, t_w in cm)
//   Get_Pfahl_Deq, Get_Pfahl_Ab, Get_Pfahl_Umfang, Get_Pfahl_Stahlflaeche
//   Stahlpfahl_Erfahrungswerte_Anwendbar, Stahlpfahl_Modellfaktoren_Anwendbar
//   Get_Eta_B, Get_Eta_S
//   Get_Profil_Bezeichnung, Get_Stahlguete_Kurzname, Is_Hohlprofil_Kind
//   Get_Pfahl_Breite, Get_Pfahl_Neigungswinkel
#pragma once

#include <cstdio>

#include "pfahl1/pfahl.h"
#include "tarvextr/profiles/qdescr.h"

// Shape kinds of a pile's steel section.
inline constexpr int kPfhProfilI = 0;
inline constexpr int kPfhProfilMSH = 1;
inline constexpr int kPfhProfilRohr = 6;

// The section values of the last built description, in cm.
struct Pfh_Querschnittswerte {
  double h;    // height, outer diameter of a tube
  double b;    // width
  double t_f;  // flange thickness, wall thickness of a tube
  double t_w;  // web thickness
  double A;    // steel area, cm²
};

// Builds the section description of the sub-record (one static descriptor,
// valid until the next call) and returns it.
const Querschnitt_Descriptor* Get_Pfahl_Querschnittswerte(const PfhStahlProfil* section);
// The section values of the description built for the sub-record (cm).
Pfh_Querschnittswerte Get_Pfh_Querschnittswerte(const PfhStahlProfil* section);

// Equivalent diameter in m (0 for another kind); with a file its line.
double Get_Pfahl_Deq(FILE* file, const PfhStahlProfil* section);
// Base area in m²; with a file its line (or "(kein gültiges Profil!)").
double Get_Pfahl_Ab(FILE* file, const PfhStahlProfil* section);
// Perimeter in m; with a file its line (or "(kein gültiges Profil!)").
double Get_Pfahl_Umfang(FILE* file, const PfhStahlProfil* section);
// Steel cross-section area in m².
double Get_Pfahl_Stahlflaeche(const PfhStahlProfil* section);
// 1 when the profile lies in the range of the empirical values, else 0.
int Stahlpfahl_Erfahrungswerte_Anwendbar(const PfhStahlProfil* section);
// 1 when the profile lies in the range of the model factors, else 0.
int Stahlpfahl_Modellfaktoren_Anwendbar(const PfhStahlProfil* section);
// Adjustment factor of the base resistance at s_rel = s / D_eq under the
// edition of the empirical values; 0 outside the model factors' range.
double Get_Eta_B(FILE* file, const PfhStahlProfil* section, int edition, double s_rel);
// Adjustment factor of the skin friction; 0 outside the range.
double Get_Eta_S(FILE* file, const PfhStahlProfil* section, int edition);

// Name of the profile for texts (static, at most 36 characters, no trailing
// blanks): the name when typed, the import's name for kind -1, else the
// kind's name or "?????".
const char* Get_Profil_Bezeichnung(int typed, const char* name, int kind, const QImport_Entry* import_entry);
// Grade name cut to 20 characters and before "(St" (static).
const char* Get_Stahlguete_Kurzname(int code);
bool Is_Hohlprofil_Kind(int kind);

// Width of the pile in m across direction 'X' or 'Y' (either case).
double Get_Pfahl_Breite(const PfahlDaten* pile, char direction);
// Angles (radians) of the axis from head to foot in the x-z and y-z planes.
void Get_Pfahl_Neigungswinkel(const PfahlDaten* pile, double* angle_xz, double* angle_yz);

// The switch of the calculation preparation: set for a steel pile whose
// section is not turned; read by Get_Pfahl_Breite.
void Set_Profil_Achsen_Getauscht(int swapped);
int Profil_Achsen_Getauscht();
