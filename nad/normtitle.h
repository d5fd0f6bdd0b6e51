// Designations and citations of the design standards. A standard is named
// by its code, 0 to 32 (0 DIN 1045, 1 DIN 1045-1, 2 DIN-Fachbericht 102,
// 4 EN 1992-1-1, 11 EN 1990, 12 EN 1993-1-1, ...); the designation comes
// long or short, with or without its edition date, and the edition switch
// (normflag.h) chooses between the editions of DIN 1045-1 and the
// DIN-Fachberichte. The citations add the German national annex while the
// active annex is "Deutschland".
//
//   Get_Norm_Title        the designation of a standard
//   Get_Norm_References   its citation lines
#pragma once

inline constexpr int kNormCodeMax = 32;

// The designation ("" for an unknown code), in a buffer the next call
// overwrites.
const char* Get_Norm_Title(int code, int with_date, int short_form);
// Points lines[0 .. n-1] (room for 10) at the citation lines of the
// standard and returns n; an unknown code gives one empty line. The lines
// live in buffers the next call overwrites.
int Get_Norm_References(int code, const char** lines);
