// DIN 1054 factors of a load case.
//
// When the load collectives of the external stability are formed, every
// load case asks for its two combination factors and its partial factors
// for the unfavourable and the favourable effect. The pile's hook of the
// actions library routes the geotechnical collective kinds here: 401-406 to
// DIN 1054:1976, 430-437 to DIN 1054:2005 and 211, 450-475 to DIN 1054:2010
// (the 2021 provider answers 211 and 1450-1475, nothing routes to it). The
// partial factors come from the safety-factor record of the edition; the
// 2010 and 2021 providers take the combination factors of most kinds from
// the actions library's default rule, asked with the national annex
// "Deutschland" and the active annex put back afterwards.
//
// Design situation of a request: 1 BS-P (LF 1), 2 BS-T (LF 2), 4 LF 3,
// 8 BS-A, 16 BS-E. Category: 1 permanent, 6, 99 and 100 accidental,
// 7 earthquake, above 100 no factors, any other value variable.
//
//   Get_Beiwerte_DIN1054_2010, Get_Beiwerte_DIN1054_2021
//   Get_Beiwerte_DIN1054_2005, Get_Beiwerte_DIN1054_1976
#pragma once

#include "geotech/din1054.h"
#include "geotech/din1054_2005.h"
#include "tarvextr/actions/lfbeiw.h"

// The four factors of the request with the DIN 1054:2010 record; each
// output may be NULL. 1 when the kind and design situation are answered,
// else 0 with four zeros.
int Get_Beiwerte_DIN1054_2010(const Lastfall_Beiwert_Anfrage* request, const Teilsicherheiten_DIN1054_2010* record,
                              double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf);
// The same for DIN 1054:2021 (kinds 1450-1475 in place of 450-475).
int Get_Beiwerte_DIN1054_2021(const Lastfall_Beiwert_Anfrage* request, const Teilsicherheiten_DIN1054_2010* record,
                              double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf);
// The same with the DIN 1054:2005 record (kinds 430-437).
int Get_Beiwerte_DIN1054_2005(const Lastfall_Beiwert_Anfrage* request, const Teilsicherheiten_DIN1054_2005* record,
                              double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf);
// DIN 1054:1976 (global factors: 1 or 0 for the partial factors).
int Get_Beiwerte_DIN1054_1976(const Lastfall_Beiwert_Anfrage* request, double* psi_1, double* psi_2,
                              double* gamma_sup, double* gamma_inf);
