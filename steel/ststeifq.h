// Stiffened steel sections: a section description with longitudinal
// stiffeners and openings on its plates and up to 50 stress points, the
// stresses at the points for a set of internal forces, and the short text of
// the section values with the additions.
//
//   Steifenquerschnitt, Schnittgroessen_Punkte
//   Init_Steifenquerschnitt, Clear_Schnittgroessen, Calc_Spannungspunkte,
//   Write_Querschnittswerte
#pragma once

#include <cstdint>
#include <cstdio>

#include "steel/stwerte.h"

struct Steifenquerschnitt {
  Querschnittsbeschreibung description;
  Steifenblock stiffeners[3];    // web, top flange, bottom flange
  Oeffnungsblock openings[3];
  int32_t turned;
  int32_t point_count;           // 0..50
  Spannungspunkt points[kSpannungspunkteMax];
};

// N (N), a moment (N·mm), a force (N), a moment (N·mm), a force (N) and a
// sixth value that only counts in the test for zero forces.
struct Schnittgroessen_Punkte {
  double v[6];
};

void Init_Steifenquerschnitt(Steifenquerschnitt* q);
void Clear_Schnittgroessen(Schnittgroessen_Punkte* f);
// Without forces: builds the model with every addition and prepares the
// points (1 when the section values or a point cannot be had). With forces:
// σ, τ, σv of every point in use (N/mm²); 0, or 1 when a point fails.
int Calc_Spannungspunkte(Steifenquerschnitt* q, const Schnittgroessen_Punkte* forces, FILE* stream);
// Checks the description, computes its values with the additions and
// writes them (mode 1 on one line, above 1 under a heading); the check's
// error, 1 when the values cannot be had, else 0.
int Write_Querschnittswerte(const Steifenquerschnitt* q, Querschnittsbeschreibung* d, FILE* stream, int mode,
                            int with_plastic);
