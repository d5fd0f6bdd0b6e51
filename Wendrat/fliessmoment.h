// Characteristic yield moment M_y,k (N·mm) and tensile capacity (N) of
// fasteners: by the formula of DIN EN 1995-1-1 (8.14) and (8.30),
// M_y,k = 0.3 f_u,k d^2.6, and by the product tables of the approved and
// full-thread screws and special nails; the effective diameter of a threaded
// bolt. The tables are read with the first column whose lower bound the
// diameter reaches.
//
//   Get_Gewinde_Durchmesser          effective diameter of a threaded bolt
//   Get_My_Rund, Get_My_015          0.3 and 0.15 f_u,k d^2.6
//   Get_My_Sondernagel_ETA           special nails of kinds 45 and 46
//   Get_My_Schraube(_Variante)       screws of kinds 11 to 13 and 44
//   Get_My_Vollgewinde(_Variante)    full-thread screws 14, 15 and 43
//   Get_Zugtragfaehigkeit_Schraube(_Variante)
//   Get_Zugtragfaehigkeit_Vollgewinde(_Variante)
//   Get_Fliessmoment                 M_y,k of any fastener kind
#pragma once

double Get_Gewinde_Durchmesser(double d);
double Get_My_Rund(double d, double fuk);
double Get_My_015(double d, double fuk);
// 4270 for variant 2; otherwise 3500 below 4.1 mm, else 5000.
double Get_My_Sondernagel_ETA(double d, int variante);
// EC5 mode 90 d^2.6; DIN 1052 mode from the approval table.
double Get_My_Schraube(double d);
// EC5 mode 60 d^2.6; DIN 1052 mode 0 (no value for that product line).
double Get_My_Schraube_Variante(double d);
double Get_My_Vollgewinde(double d);
double Get_My_Vollgewinde_Variante(double d);
// One table per code mode.
double Get_Zugtragfaehigkeit_Schraube(double d);
double Get_Zugtragfaehigkeit_Schraube_Variante(double d);
// The column flag changes the rows 11.9, 9.9 and 7.9 mm.
double Get_Zugtragfaehigkeit_Vollgewinde(double d, int spalte);
double Get_Zugtragfaehigkeit_Vollgewinde_Variante(double d);

// M_y,k of the kind: approved screws and full-thread screws from their tables
// (the variant flag chooses the second product line), a bolt with the thread
// flag 0.3 f_u,k d_ef^2.6, kind 46 3500 or 5000, every other kind
// 0.3 f_u,k d^2.6.
double Get_Fliessmoment(int art, double d, double fuk, int variante, int gewinde);
