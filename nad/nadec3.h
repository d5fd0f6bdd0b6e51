// The EN 1993-1-1 (steel) partial factors of a national annex, as far as the
// timber library reads them: γM0, γM1 and γM2 of the persistent and transient
// design situation, in this order (γM2 is the set's third real).
//
//   EC3_1_Params                 the partial factors
//   Init_EC3_1_Params            the recommended values (variant 0)
//   Init_EC3_1_Params_Variant1   the values of the annex variant 1
#pragma once

struct EC3_1_Params {
  double gamma_m0 = 1.0;   // "Querschnittsversagen"
  double gamma_m1 = 1.0;   // "Stabilitätsversagen"
  double gamma_m2 = 1.25;  // "Bruchversagen infolge Zug"
};

// Set the factors and return the set (NULL stays NULL).
EC3_1_Params* Init_EC3_1_Params(EC3_1_Params* set);
EC3_1_Params* Init_EC3_1_Params_Variant1(EC3_1_Params* set);
