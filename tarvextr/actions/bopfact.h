// The ten factors of a verification kind's parameter record. For kind codes
// above 30 eight of them are material partial factors, which the component
// may override with its text file "_BOP.EIN": "V1" or "V2", then the pairs
// f1 f2, f3 f4, f5 f6 and, for V2, f7 f8. The file is looked at on every
// call and read again when its text changed (the run preparation rewrites
// it before each calculation).
//
//   Get_BOP_Factors, Get_BOP_Factors_From_Record
#pragma once

inline constexpr int kBopFactors = 10;

// Fills the ten factors of the kind (out may be NULL: the file is only
// looked at). A pair that cannot be read or lies outside 1.0 to 3.0 keeps
// its built-in values, with a calculation warning. Returns 1.
int Get_BOP_Factors(int kind, double* out);
// The same table with f1 ... f8 from the caller's eight factors (NULL: the
// built-in values).
int Get_BOP_Factors_From_Record(const double* factors8, int kind, double* out);
