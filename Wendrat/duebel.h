// Capacities of ring, shear-plate and toothed-plate connectors (EN 1995-1-1
// 8.9 and 8.10, DIN 1052), and the simplified (DIN 1052) lateral capacity of
// dowel-type fasteners when one member is a steel or aluminium plate, thin,
// thick or interpolated between; the design value of a timber member against
// a steel plate as member 2.
//
// Lengths in mm, densities in kg/m³, strengths in N/mm², capacities in N;
// angles in degrees for the connectors, in radians for the plate routines.
// The flags are the record's edelstahl (second product line), bolzen_tabelle
// (yield moment of the thread) and ohne_lochspiel (bolt without clearance).
// A result record may be NULL: then only the value is returned. Every
// routine takes the user embedment law of a member of kind -999.
//
//   Get_k_alpha                         angle factor of a connector
//   Calc_Ringduebel_A1, Calc_Scheibenduebel_B1, Calc_Zahnplatte,
//   Calc_Zahnplatte_Stahlblech          F_c,Rk of one connector
//   Get_Blechklasse                     thin (0), intermediate (1), thick (2)
//   Calc_Stahlblech_Mittenholz_DIN, Calc_Stahlblech_Seitenholz_DIN,
//   Calc_Nagel_Stahlblech_DIN           R_k with a steel plate (DIN 1052)
//   Calc_Johansen_Blech_Mitte_Bemessung F_v,Rd against a plate as member 2
#pragma once

#include "Wendrat/verbindung.h"

// 1 / ((1.3 + 0.001 d_c) sin²α + cos²α).
double Get_k_alpha(double dc, double alpha);

// min(35 d_c^1.5, 31.5 d_c h_e) k_α k_ρ k_t with k_ρ = ρ / 350 (at most
// 1.75) and k_t for members thinner than max(3 h_e, 24) and max(5 h_e, 24).
double Calc_Ringduebel_A1(double dc, double he, double alpha, double t1, double t2, double rho,
                          Connection_Result* res);
// The same with 1.1 on 35 d_c^1.5 in EC5 mode and the member-2 requirement
// 0.1 max(5 h_e, 24) alone.
double Calc_Scheibenduebel_B1(double dc, double he, double alpha, double t1, double t2,
                              double rho, Connection_Result* res);
// c d_c^1.5 k_t k_ρ (c 18 for kinds 26, 27, 32, 25 for 28, 33; 0 for other
// kinds; k_ρ capped at 1.5 in EC5 mode); also the end distance a3,t and its
// factor k_a3 (reported, not applied).
double Calc_Zahnplatte(int art, double dc, double db, double he, double t1, double t2, double rho,
                       Connection_Result* res);
// The same with a steel plate as member 1 (only member 2 is checked).
double Calc_Zahnplatte_Stahlblech(int art, double dc, double db, double he, double t2, double rho,
                                  Connection_Result* res);

// The class of a plate of thickness ts for a fastener of diameter d: thick
// from g = d (aluminium 3^(1/3) d), thin up to g / 2, else intermediate with
// the factor 2 ts / g - 1 (kinds 22 to 24 on plates of 2 mm, aluminium
// 2.88 mm, and kinds 45, 46 always count as thick; 45 and 46 with factor -1).
int Get_Blechklasse(int art, int blech, double d, double ts, double* faktor);

// Timber member of thickness t against a thick steel plate:
// √2 k sqrt(2 M_y,k f_h,α d) with k for t below 4.6 sqrt(M_y,k / (f_h d)).
double Calc_Stahlblech_Mittenholz_DIN(int art, double d, double t, int vorgebohrt, int edelstahl,
                                      int ohne_lochspiel, int gewinde, double alpha, double fuk,
                                      int kind, int klasse, double rho,
                                      const Lochleibung_Ansatz* gesetz, Connection_Result* res);
// Plate (thickness ts, material blech) as member 1 against timber member 2;
// d_blech is the diameter of the plate test. Writes F_v_Rk, plate_class and
// k_thin_thick as well.
double Calc_Stahlblech_Seitenholz_DIN(int art, int n, double d, double d_blech, double t2,
                                      int vorgebohrt, int edelstahl, int ohne_lochspiel,
                                      int gewinde, double ts, double alpha2, double fuk, int blech,
                                      int kind2, int klasse1, int klasse2, double rho2,
                                      const Lochleibung_Ansatz* gesetz, Connection_Result* res);
// Nail, staple or screw of length l (at eps degrees) through a plate as
// member 1 into timber of effective thickness t2: sqrt(2 f_h,2 M_y,k d) A k
// with the plate factor A (1.0 thin, 1.4 thick, 0.6 for kinds 45, 46).
double Calc_Nagel_Stahlblech_DIN(int art, int n, double d, double l, double eps, double t2,
                                 int vorgebohrt, int edelstahl, double ts, double alpha2,
                                 double fuk, int blech, int kind2, int klasse1, int klasse2,
                                 double rho2, const Lochleibung_Ansatz* gesetz,
                                 Connection_Result* res);
// F_v,Rd of timber member 1 (kmod1, γ_M,1) against a steel plate as member
// 2: the least of 2 sqrt(M_y,d f_h,d d) (mode 18), f_h,d t1 d (16) and
// f_h,d t1 d (sqrt(2 + 4 M_y,d / (f_h,d d t1²)) - 1) (17). Writes F_v_Rd,
// mode_Rd, M_yd, f_uk, f_hd. Returns 0.
int Calc_Johansen_Blech_Mitte_Bemessung(double gammaM1, double gammaM2, double gammaM_stahl,
                                        double kmod1, double d, int art, int vorgebohrt,
                                        int edelstahl, int gewinde, int ohne_lochspiel,
                                        double alpha1, double t1, double rho1, int kind1,
                                        int klasse1, double fuk, const Lochleibung_Ansatz* gesetz,
                                        Connection_Result* res);
