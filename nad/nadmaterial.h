// The least material partial factor of an annex (γc, γs, γcE of EN 1992,
// γM of EN 1993, 1995, 1996 and 1999): it divides a strength or a modulus,
// and below 1 it would raise it. Which parameters are material factors is
// one list per part (Is_EC2_Material_Factor ... Is_EC9_Material_Factor,
// beside each set): the annex file readers refuse a factor below the least
// one, the annex sheets raise one typed below it.
//
//   kNadMaterialFactorMin
#pragma once

inline constexpr double kNadMaterialFactorMin = 1.0;
