// Steps the serviceability checks share: the section model of a check, its
// bar list, the first area of an unreinforced section and the growth of an
// area. Not for other folders.
#pragma once

#include "stbnch/schicht.h"
#include "stbnch/schnitt.h"

struct Stbmat;

namespace nachweis_internal {

// The bar count of a section (schnitt.h), one constant for both.
using ::kMaxStaebe;
// The area step of the designs (cm²); circles ten times it.
inline constexpr double kFlaechenschritt = 0.1;

// A section model allocated with Mem_Calloc and set up from the check's
// dimensions (cm; types 5 to 7 as rectangles); null on failure (nothing
// left allocated). Free it with Mem_Free.
Schichtenquerschnitt* Querschnitt_Anlegen(int typ, double h, double bw, double hf, double bf,
                                          double hf_unten, double bf_unten, double d2, double d1,
                                          const Stbmat* material);
void Querschnitt_Freigeben(Schichtenquerschnitt* q);
// Frees the section model when it goes.
struct Querschnitt_Frei {
  Schichtenquerschnitt* q;
  ~Querschnitt_Frei() { Querschnitt_Freigeben(q); }
};
// The bar layout: the reference axis at the gross centroid z_s (cm), or for
// circles the depths of the outer ring's extreme bars; returns the count of
// inner-ring bars (fixed for the call).
int Stablage(Schichtenquerschnitt* q, bool kreis, double z_s, double Ri, double as_unten,
             double as_oben);

// Number of inner-ring bars of a ring: 32·as_oben/as_unten, at most 32; 0
// for a full circle, no inner area or a smaller outer area.
int Innenstaebe(double Ri, double as_unten, double as_oben);
// The bars (m², m): two layers (bar 0 bottom, bar 1 top), or the inner ring
// of n_innen bars followed by the 32 outer bars. Returns the count.
int Stabliste(const Schichtenquerschnitt* q, bool kreis, int n_innen, double as_unten,
              double as_oben, double* A, double* z);

// The first area of a section without bars under (n, m): the stretched
// faces get the step (circles: the bottom, the outer ring). Nothing when
// both gross edge stresses are compressive. Returns true when placed.
bool Erster_Schritt(double n, double m, double A, double I, double z_s, double h, bool kreis,
                    double schritt, double* as_unten, double* as_oben);

// The growth of an area whose stress ratio r exceeds 1: the new area.
double Wachsen(double as, double r, double schritt, int durchgang, double A);

}  // namespace nachweis_internal
