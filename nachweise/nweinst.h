// The sheet "Allgemeine Nachweiseinstellungen": the module-wide choices of
// the verification management (automatic Eurocode extreme rules, building
// altitude, timber service class, DIN 18800 combination principle, DIN 1045-1
// and DIN 1052:2008 partial factors, kmod, kdef and serviceability limits,
// the γG pair of DIN 1055-100). Which sections it shows follows the global
// verification flags word (Get_Xnchw_Flags); OK stores the sheet's copies
// and brings every verification up to date.
//
//   Edit_Nachweis_Einstellungen    runs the sheet
//   Get_Holz_Gamma_M               the three timber γM
#pragma once

// Runs the sheet; nothing with the flags word 0. A component without
// verifications under the Eurocode flag gets the automatic rules of the
// persistent, accidental and earthquake situations at once (also when the
// sheet is cancelled).
void Edit_Nachweis_Einstellungen();
// γM of the persistent and transient, the earthquake and the accidental
// design situation.
void Get_Holz_Gamma_M(double* gamma_m, double* gamma_m_2, double* gamma_m_ag);
