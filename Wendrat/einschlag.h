// Penetration of nails and screws, and the two lists into which every
// connection calculation collects the codes of its messages.
//
// A nail or screw driven through member 1 into member 2 (and in double shear
// on into a third member as thick as member 1) acts in one or two shear
// planes depending on how far its point gets. The minimum penetration w is
// 4 d, or d in EC5 mode with the German annex rules off.
//
// The lists hold 500 codes each; a full list ignores further codes. The
// entry routines of a connection calculation empty them first.
//
//   Holz_Meldungen, Holz_Fehler     the lists (notes and warnings; errors)
//   Holz_Melde, Holz_Listen_Leeren  append a code; empty both lists
//   Pruefe_Einschlagtiefe           penetration class of one fastener
//   Pruefe_Beidseitige_Nagelung     nails from both sides of three members
//   Pruefe_Beidseitige_Nagelung_Winkel   the same with two different nails
#pragma once

inline constexpr int kHolzListenPlatz = 500;

struct Holz_Meldungsliste {
  int anzahl = 0;
  int codes[kHolzListenPlatz] = {};
};

Holz_Meldungsliste& Holz_Meldungen();
Holz_Meldungsliste& Holz_Fehler();
// Appends the code while the list has room.
void Holz_Melde(Holz_Meldungsliste& liste, int code);
void Holz_Listen_Leeren();

// Penetration class (0 to 4) of a fastener of length l at the angle eps
// (degrees) to the grain in members t1 and t2, with n shear planes (1 or 2).
// The depth reached across the members is G = l sin eps; r is the wood left
// below a point that ends in member 2.
//   0  the fastener does not reach member 2 (error 84), or it passes member 2
//      while n is neither 1 nor 2
//   1  the point ends in member 2: single shear with r < G, or r = 0
//   2  the point ends in member 2 otherwise
//   3  double shear, the point ends in member 3 (note 87)
//   4  single shear, the point passes member 2; or double shear, it passes
//      member 3 (error 88)
// Notes 85 and 86 (point in member 2), 8 (below 4 d) and in EC5 mode 137
// (below 8 d) go to Holz_Meldungen. *eindring receives the effective
// penetration, *schnitt the shear planes that count (fewer below w); both
// may be NULL.
int Pruefe_Einschlagtiefe(int n, double d, double l, double eps, double t1, double t2,
                          double* eindring, int* schnitt);

// True when nails of length l and diameter d driven from both outer members
// (t1 and t3) into the middle member t2 may be taken as acting side by side.
bool Pruefe_Beidseitige_Nagelung(double t1, double t2, double t3, int ueberlappend, double l,
                                 double d);

// The same for nail A from side 1 and nail B from side 3, each with its
// length, diameter and angle to the grain (degrees); for each nail its
// shear-plane count m, effective penetration e and a class c are written
// where destinations are given.
bool Pruefe_Beidseitige_Nagelung_Winkel(double t1, double t2, double t3, int ueberlappend,
                                        double l_a, double d_a, double eps_a, double* e_a, int* m_a,
                                        int* c_a, double l_b, double d_b, double eps_b, double* e_b,
                                        int* m_b, int* c_b);
