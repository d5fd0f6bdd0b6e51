// How far a strain plane uses the strain limits of a general cross-section,
// the ultimate strain planes by direction θ and domain parameter p (0 uniform
// εc2, 5 εcu with 0 at the far concrete fibre, 16 εcu and εsu, 33 uniform
// εsu), the plane through two fibre strains, the tension and compression
// resultants, and the small point operations used for reports: extent,
// neutral axis, strain at a point and the stress of a law at a strain.
//
// Law types: 1 concrete-like, 2 steel-like; other laws are ignored here. The
// section is turned temporarily and its reference system put back.
//
//   Get_Gruppe_Ausdehnung, Calc_Querschnitt_Dehnungsbereich,
//   Calc_Querschnitt_Ausnutzung, Calc_Grenzdehnungsebene(_Schnittgroessen),
//   Calc_Dehnungsebene_Randdehnungen, Calc_Querschnitt_Teilresultierende,
//   Calc_Grenzdehnung_Bereich, Calc_Grenzdehnung_Ableitung
//   Get_Querschnitt_Ausdehnung, Calc_Nulllinie, Calc_Dehnung_Punkt,
//   Calc_Linie_Spannung, Calc_Linienabschnitt_Werte,
//   Transform_Dehnungsebene_Polar(_Record), (Un)Transform_Schnittgroessen(_Record)
#pragma once

#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_integral.h"

// θ; least and largest strain of the concrete-like and of the steel-like
// groups; the y' positions where these four occur.
struct Dehnungsbereich {
  double theta;
  double beton_min, beton_max, stahl_min, stahl_max;
  double y_beton_min, y_beton_max, y_stahl_min, y_stahl_max;
};

// Ultimate plane parameters: direction and domain parameter 0 … 33.
struct Grenzdehnungsebene {
  double theta, p;
};

// Most negative ratio, largest positive ratio (the utilisation), and it again.
struct Ausnutzung {
  double min, max, wert;
};

// Tension part N with its point of action, compression part likewise.
struct Teilresultierende {
  double Nz, yz, zz, Nd, yd, zd;
};

struct Querschnitt_Ausdehnung {
  double y_min, y_max, z_min, z_max;
};

// Direction of the neutral axis and the foot of the perpendicular from the
// origin.
struct Nulllinie {
  double winkel, y, z;
};

// Flags of Calc_Dehnungsebene_Randdehnungen.
inline constexpr int kRandStahlUnten = 0x2;   // low fibre: lowest steel-like fibre
inline constexpr int kRandBetonOben = 0x10;   // high fibre: highest concrete-like fibre

// Least and largest y' of the group's geometry; 0 (outputs untouched) without
// members, for a negative radius or an unknown kind.
int Get_Gruppe_Ausdehnung(const Querschnittsgruppe* g, double* min, double* max);
// The strain range of a plane; 1, 0 for null arguments.
int Calc_Querschnitt_Dehnungsbereich(Querschnitt* q, const Dehnungsebene* p, Dehnungsbereich* out);
// The utilisation of the strain limits (third entry: the largest ratio).
int Calc_Querschnitt_Ausnutzung(Querschnitt* q, const Dehnungsebene* p, Ausnutzung* out);
// The ultimate plane of (θ, p); from the hull with the section option 0x8000.
int Calc_Grenzdehnungsebene(Querschnitt* q, const Grenzdehnungsebene* in, Dehnungsebene* out);
// Its resultants (F as in Calc_Querschnitt_Schnittgroessen).
int Calc_Grenzdehnungsebene_Schnittgroessen(Querschnitt* q, const Grenzdehnungsebene* in,
                                            double F, Schnittgroessen* out);
// The plane of direction in[0] with strain in[1] at the low and in[2] at the
// high fibre (flags choose the fibres); 0 when the system is singular.
int Calc_Dehnungsebene_Randdehnungen(Querschnitt* q, const double in[3], int flags,
                                     Dehnungsebene* out);
// Tension and compression resultants with their points of action; 1.
int Calc_Querschnitt_Teilresultierende(Querschnitt* q, const Dehnungsebene* p, double F,
                                       Teilresultierende* out);
int Calc_Grenzdehnung_Bereich(Querschnitt* q, const Grenzdehnungsebene* in, Dehnungsbereich* out);
// Central differences of the ultimate plane (step h, ≤ 0: 0.0001).
int Calc_Grenzdehnung_Ableitung(Querschnitt* q, const Grenzdehnungsebene* in, double h,
                                double out[4]);

// Bounding box of the nodes, input (which 0) or reference coordinates; a
// section without nodes leaves out unchanged. 1, 0 for null.
int Get_Querschnitt_Ausdehnung(const Querschnitt* q, Querschnitt_Ausdehnung* out, int which);
// The neutral axis of the plane. Without a zero line (κ = 0) the foot lies
// 1e10 away; 1, 0 for null.
int Calc_Nulllinie(const Querschnitt* q, const Dehnungsebene* p, Nulllinie* out);
// ε + κ·(y·cos θ + z·sin θ); 1.
int Calc_Dehnung_Punkt(const Querschnitt* q, const Dehnungsebene* p, double y, double z,
                       double* out);
// The stress of a law at a strain, evaluated on a private copy; 1, 0 when the
// law cannot be evaluated (stress 0).
int Calc_Linie_Spannung(const Spannungsdehnungslinie* l, double dehnung, double* spannung);
// Stress and tangent of an evaluated law times factor; nothing written beyond
// the last segment. 1, 0 for null.
int Calc_Linienabschnitt_Werte(const Spannungsdehnungslinie* l, double faktor, double dehnung,
                               double* spannung, double* tangente);
int Transform_Dehnungsebene_Polar(const Dehnungsebene* in, double y0, double z0, double winkel,
                                  Dehnungsebene* out, int invert);
int Transform_Dehnungsebene_Polar_Record(const Dehnungsebene* in, const Bezugssystem* s,
                                         Dehnungsebene* out, int invert);
int Transform_Schnittgroessen(const Schnittgroessen* in, double y0, double z0, double winkel,
                              Schnittgroessen* out, int invert);
int Transform_Schnittgroessen_Record(const Schnittgroessen* in, const Bezugssystem* s,
                                     Schnittgroessen* out, int invert);
int Untransform_Schnittgroessen(const Schnittgroessen* in, double y0, double z0, double winkel,
                                Schnittgroessen* out, int invert);
int Untransform_Schnittgroessen_Record(const Schnittgroessen* in, const Bezugssystem* s,
                                       Schnittgroessen* out, int invert);
