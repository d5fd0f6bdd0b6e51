// Safety and combination factors of a load case: when load cases are
// superposed for a verification, each asks for four factors: the
// combination factor as the leading variable action, the one as an
// accompanying action, and the partial factors for the unfavourable and the
// favourable case. The request describes the verification (its code, limit
// state, design code family, variant and design situation) and the action
// (class and subclass). The tables are those of DIN 1055-100 (family 1),
// the Eurocodes (family 2, with the EN 1991 switches of the active national
// annex for the codes 81, 82 and 224), DIN 18800 (family 4) and one further
// family (8); families 16 and 32 take the standard factor sets of the
// verification management.
//
// The program answers through Lastfall_Beiwerte_With_Hook: a hook installed
// at start (the pile's factor dispatcher) answers first.
//
//   Lastfall_Beiwert_Anfrage        the factor request
//   Get_Lastfall_Beiwerte           the rule (unhooked)
//   Lastfall_Beiwerte_With_Hook, Set_/Get_Lastfall_Beiwerte_Hook
//   Set_Beiwert_Request_Options, Set_Beiwert_Host_Settings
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
// part in the combination; else 0 with all four factors 0.
int Get_Lastfall_Beiwerte(const Lastfall_Beiwert_Anfrage* request, double* leading, double* accompanying,
                          double* unfavourable, double* favourable);

// The hook that answers before the rule (same arguments and result).
using Lastfall_Beiwerte_Hook_Fn = int (*)(const Lastfall_Beiwert_Anfrage* request, double* leading,
                                          double* accompanying, double* unfavourable, double* favourable);
// Installs the hook (NULL: the rule answers alone).
void Set_Lastfall_Beiwerte_Hook(Lastfall_Beiwerte_Hook_Fn hook);
Lastfall_Beiwerte_Hook_Fn Get_Lastfall_Beiwerte_Hook();
// The hook's answer when one is installed, else the rule's; then both
// combination factors 0 clear the partial factors, and both partial factors
// 0 clear the combination factors (result 0).
int Lastfall_Beiwerte_With_Hook(const Lastfall_Beiwert_Anfrage* request, double* leading, double* accompanying,
                                double* unfavourable, double* favourable);

// Settings of a request: the altitude flag, an ignored value and the
// variant value.
struct Beiwert_Settings {
  int altitude;
  int ignored;
  int variant;
};
// For a request of limit state 1 the variant from the settings' variant
// value (2 gives 2, 3 gives 4, any other 1, in the low three bits); option
// bit 0 from the altitude flag. Without settings the host's (see
// Set_Beiwert_Host_Settings). 1, or 0 for a NULL request.
int Set_Beiwert_Request_Options(Lastfall_Beiwert_Anfrage* request, const Beiwert_Settings* settings);
// The host's two settings of the same meaning (0, 0 at start).
void Set_Beiwert_Host_Settings(int altitude, int variant);
