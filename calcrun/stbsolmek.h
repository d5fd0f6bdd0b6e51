// The general cross-section (SOLMEK) of a reinforced-concrete verification
// point: the concrete outline with its openings under one law, a point group
// per bar group and a line group per line group, each with a steel law of its
// own, everything relative to the section's net centroid. The design section
// of every point carries one with the default laws.
//
//   Build_Solmek_Querschnitt          the section (mode 1 real areas, 0 unit areas)
//   Build_Solmek_Querschnitt_Default  the design section's (default laws, mode 0)
//
// and the section of the state II verification with the design laws of the
// verification (buckling, deformation and fire buckling kinds):
//
//   Build_Stb_Linien                  concrete and steel design laws
//   Build_Nichtlinear_Querschnitt     the section with those laws
//   Install_Zustand2_Dienste          the section analysis of the state II
//                                     verification and stiffness (vank)
#pragma once

struct Querschnitt;
struct Spannungsdehnungslinie;
struct Stb_Nachweis;
struct Stbemop;
struct VerificationOutline;
struct VerificationReinforcement;

// Laws null: the predefined "B25" and "BSt 500 S". Mode 1: each bar with its
// group's area per bar and each line with its group's area per metre as
// thickness; mode 0: 1 cm² per bar and 1 cm² spread over each line. A group
// with a negative area is left out. Null when anything cannot be made
// (nothing of the section is left then).
Querschnitt* Build_Solmek_Querschnitt(const VerificationOutline* outline, const VerificationReinforcement* bars,
                                      const Spannungsdehnungslinie* beton, const Spannungsdehnungslinie* stahl,
                                      int mode);
Querschnitt* Build_Solmek_Querschnitt_Default(const VerificationOutline* outline,
                                              const VerificationReinforcement* bars);

// Situation flags of a collective's type word.
inline constexpr int kStbSituationAussergewoehnlich = 0x100000;
inline constexpr int kStbSituationErdbeben = 0x200000;

// The design laws of the verification for the kinds 7, 8 and 17 (buckling,
// deformations, fire buckling) into *beton and *stahl (the previous laws are
// freed; both stay null for other kinds and the 60 and 90 families),
// the concrete law's modulus value (MN/m²) into *modul. Option word 1 of the
// verification picks the concrete law (0 linear, 1 nonlinear, 2 and 3 the
// parabola with exponent 1), option word 2 = 1 leaves creep and shrinkage
// out. 0, or 1 when a law could not be made.
int Build_Stb_Linien(const Stb_Nachweis* nw, const Stbemop* options, int situation, Spannungsdehnungslinie** beton,
                     Spannungsdehnungslinie** stahl, double* modul);

// The section of the nonlinear verification (null on failure). Flags: 0x1
// the verification's own laws with αcc 1.0 and the analysis settings (else
// the linear law without creep), 0x2 the stabilised law, 0x4 pre-strains
// left out. Fire buckling by the hot-material methods (72, 82 with method 0
// or 1, not the fire tables 4 and 5) takes the hot section (mode 1, the
// factor as thermal factor).
Querschnitt* Build_Nichtlinear_Querschnitt(const Stb_Nachweis* nw, const VerificationOutline* outline,
                                           const VerificationReinforcement* reinforcement, const Stbemop* options,
                                           int flags, int situation, double factor);


// Installs the builder above, the strain state, safety, stiffness, factor
// search and section areas of the general cross-section model for the
// member model's state II code; the option word is kept.
void Install_Zustand2_Dienste();
