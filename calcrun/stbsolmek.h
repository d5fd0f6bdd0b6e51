// The general cross-section (SOLMEK) of a reinforced-concrete verification
// point: the concrete outline with its openings under one law, a point group
// per bar group and a line group per line group, each with a steel law of its
// own, everything relative to the section's net centroid. The design section
// of every point carries one with the default laws.
//
//   Build_Solmek_Querschnitt          the section (mode 1 real areas, 0 unit areas)
//   Build_Solmek_Querschnitt_Default  the design section's (default laws, mode 0)
#pragma once

struct Querschnitt;
struct Spannungsdehnungslinie;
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
