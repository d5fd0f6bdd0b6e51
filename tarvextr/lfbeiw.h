// Combination and partial safety factors of a load case: the actions
// library's default factor rule.
//
// When load cases are superposed for a verification, each load case asks
// for four factors: the combination factor as the leading variable action,
// the one as an accompanying action, and the partial factors for the
// unfavourable and the favourable case. The request describes the
// verification (its code, limit state, design code family, variant and
// design situation) and the action (class and subclass). The tables are
// those of DIN 1055-100 (family 1), the Eurocodes (family 2), DIN 18800
// (family 4) and one further family (8).
//
// So far only the rule itself: the standard factor sets of the verification
// management (families 16 and 32), the national annex's EN 1991 switches
// for the codes 81, 82 and 224 and the hooked entry come with the rest of
// the actions library.
//
//   Lastfall_Beiwert_Anfrage   the factor request
//   Get_Lastfall_Beiwerte      the default rule (unhooked)
#pragma once

// The factor request, ten words in this order.
struct Lastfall_Beiwert_Anfrage {
  int kind = 0;         // verification code (geotechnical: the collective kind)
  int limit_state = 1;  // 1 ultimate, 2 serviceability
  int family = 1;       // 1 DIN 1055-100, 2 Eurocode, 4 DIN 18800, 8, 16, 32
  int variant = 2;      // row set (limit state 1) or combination (limit state 2)
  int situation = 1;    // design situation bit: 1, 2, 4, 8, 16
  int category = 2;     // action class 1..7; above 98 counts as accidental
  int subclass = 1;     // 1..11
  int factor_set = -1;  // standard factor set of families 16 and 32 (above 100)
  int options = 0;      // bit 0 snow above 1000 m, bit 16 rule of code 43
  const void* parameter_set = nullptr;  // national-annex parameters, none: default
};

// Fills the four factors of the request (each output may be NULL; NULL
// request: the default request above) and returns 1 when the action takes
// part in the combination; else 0 with all four factors 0. Families 16 and
// 32 give 0 until the standard factor sets exist.
int Get_Lastfall_Beiwerte(const Lastfall_Beiwert_Anfrage* request, double* psi_1, double* psi_2,
                          double* gamma_sup, double* gamma_inf);
