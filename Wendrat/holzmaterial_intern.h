// The plate-material branches of the timber value lookups (holzplatten.cpp):
// OSB, gypsum plasterboard, plywood, particleboard, fibreboard, Fermacell,
// Kerto-S/-Q, beech boards and the Steico LVL products. Strengths and moduli
// in kN/m², the plate thickness t in mm. Each answers -1 for a kind that is
// no plate kind, 0 for a grade outside the kind's list and 1 otherwise;
// outputs a code or thickness does not cover stay untouched.
#pragma once

int Holzplatten_Kennwerte(int kind, int grade, int service_class, int direction, double t,
                          double* f_m, double* f_t, double* f_c, double* f_v, double* f_5);
int Holzplatten_Steifigkeit(int kind, int grade, int direction, double t, double* e_mean,
                            double* g_mean, double* e_05, double* g_05);
// f_c,90,k in kN/m²; -1 for a kind that is no plate kind.
double Holzplatten_fc90(int kind, int grade, int service_class, int selector);
