// The section builder of the steel checks: turns a section record trio (a
// table profile, a parametric shape, a solid bar, an imported section or a
// section given by its values) into the thin-walled model, centres and
// places it, adopts given values, analyses it and remembers it by a key, so
// that a repeated request costs nothing. After a build the stress points
// and plates of DWQB_Platten evaluate a set of internal forces.
//
// Outlines:  Build_Profil_Outline       centre lines of the standard series
//            Prepare_Parametric_Outline value list and series name of a shape
// Builder:   Build_DWQB_Section, Build_DWQB_Querschnitt,
//            Build_DWQB_From_Descriptor, Build_DWQB_From_Section,
//            Reset_DWQB_Platten (Invalidate_DWQB_Profile_Cache in dwqb.h)
// Stresses:  Calc_DWQB_Point_Stresses(_6), Get_DWQB_Platte,
//            Transform_DWQB_Schnittgroessen, Move_DWQB_Schnittgroessen_A/_B
//
// Internal forces everywhere in the order N, Vy, Vz, Mx, My, Mz, Mw, B.
#pragma once

#include <cstdio>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/qdescr.h"

// ---- Outlines ----

// Builds the centre-line model of a table profile (profile_index > 0, series
// by its shape class) or of a series named by name (index ≤ 0) from the
// values (cm), with the plate types and c/t ratios of every line. A name or
// class no series takes builds nothing. *built := 1. Returns 0.
int Build_Profil_Outline(int profile_index, const char* name, const float* values, int* built);
// The value list and the series name ("Q31", "I-Querschnitt  " ...) of a
// parametric shape from the dimension slots; returns the number of values.
int Prepare_Parametric_Outline(int shape_code, float* list_out, const float* slots, char* name_out);

// ---- Builder ----

// Builds and analyses the section of the trio; placement {dy, dz, angle} or
// null; mode the stress mode of the evaluations; input the cross-section
// input file of imported sections; messages go to message_file when given.
// 0 (or below) when built, 1 when the key could not be kept or the same
// request failed before, 99 for an unreadable imported section, else the
// status of the outline or the analysis.
int Build_DWQB_Section(const double* placement, const Querschnitt_Kopf* kopf, const Querschnitt_Name* name,
                       const Querschnitt_Werte* werte, int mode, FILE* input_file, FILE* message_file);
int Build_DWQB_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Name* name,
                           const Querschnitt_Werte* werte, int mode, FILE* input_file, FILE* message_file);
// The descriptor at x built (imported sections read the cross-section input
// file); 1 on success, 0 on failure. No messages.
int Build_DWQB_From_Descriptor(const Querschnitt_Descriptor* desc, double x, const double* placement, int mode);
// The same for a trio; 1 on success.
int Build_DWQB_From_Section(const double* placement, const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                            const Querschnitt_Name* name, int mode);
// Plate record back to empty (cos_a 1); returns 0.
int Reset_DWQB_Platten();

// ---- Stresses ----

// σ, τ and σ_v at every stress point for the forces transformed by the
// build's mode, with their extremes in DWQB_Platten. Returns 0.
int Calc_DWQB_Point_Stresses(double N, double Vy, double Vz, double Mx, double My, double Mz, double Mw,
                             double B);
int Calc_DWQB_Point_Stresses_6(double N, double Vy, double Vz, double Mx, double My, double Mz, double B);
// Plate row: its type (−2 for a row outside the plates or without one,
// outputs 0), c/t (at least 1) and the normal stresses ×10 at its two ends.
int Get_DWQB_Platte(int row, double* ct, double* s1, double* s2);
// The mode's transformation of the eight forces with the given angle; 1.
int Transform_DWQB_Schnittgroessen(double* N, double* Vy, double* Vz, double* Mx, double* My, double* Mz,
                                   double* Mw, double* B, double angle, int mode);
// Moves forces {N, Vy, Vz, Mx, My, Mz, Mw, B} from (y1, z1) to (y2, z2) (the
// shear forces' point by the further offsets) and turns them by the angle;
// the two forms differ in the sense of the turn. Return 0.
int Move_DWQB_Schnittgroessen_A(double y1, double z1, double y2, double z2, double dy, double dz, double angle,
                                double forces[8]);
int Move_DWQB_Schnittgroessen_B(double y1, double z1, double y2, double z2, double dy, double dz, double angle,
                                double forces[8]);
