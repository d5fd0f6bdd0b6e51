// Stiffness of the beam elements. The solver asks every interval for its
// 2n x 2n stiffness while it assembles the banded system; the element
// library integrates it along the element with the 7-point rule (cubic
// Hermite functions for the bending planes and warping, linear ones for the
// axial part and St Venant torsion) and carries it from the element ends to
// the member axis. Three modes: linear; second-order theory, with the
// geometric stiffness from the current internal forces; and the physically
// nonlinear mode, in which the member's calc slot gives the section's
// stiffness and resultants at every integration point from its strains.
// In linear theory an element whose section does not vary takes the kept
// integral of an element alike (the same length, moduli, layout and
// section values to the bit) instead of integrating its own.
//
//   Grb_Element_Stiffness            slot 8
//   Grb_Section_Stiffness            integration callback, linear and second order
//   Grb_Section_Stiffness_Nonlinear  integration callback of the nonlinear mode
#pragma once

#include "bexacalc/grbelem.h"

struct ClcBexa_Interval_Data;

// Mode bit of the callbacks: only the second-order terms.
inline constexpr int kGrbGeometricOnly = 0x2;

// What the section callbacks read: the interval, its element, the mode
// (kGrbRunSecondOrder, kGrbRunNonlinear, kGrbGeometricOnly), the
// distributed-load values at both ends (n each) and their n x n companions
// (null when absent).
struct Grb_Section_Context {
  ClcBexa_Interval_Data* data;
  Grb_Element* element;
  int mode;
  const double* q_start;
  const double* q_end;
  const double* m_start;
  const double* m_end;
};

// Slot 8: the element's stiffness at the member axis into k (2n x 2n); the
// element keeps its own copy before the transforms. 1; 0 with k zeroed
// without element record.
int Grb_Element_Stiffness(ClcBexa_Interval_Data* data, double* k);
// Callbacks of the integration (contract of grbcalc.h).
int Grb_Section_Stiffness(int point, double xi, void* context, Grb_Point_Work* work, int orders,
                          int* matrix_orders, int* vector_orders);
int Grb_Section_Stiffness_Nonlinear(int point, double xi, void* context, Grb_Point_Work* work,
                                    int orders, int* matrix_orders, int* vector_orders);
