/*
 * Answers a factor request by choosing one row of tables and reading four numbers from it.
 * Choose_Row dispatches on the family and returns pointers to two tables indexed by subclass and
 * two indexed by action class. Get_Lastfall_Beiwerte reads them, lets Annex_Leading adjust the
 * leading factor, has Pair drop an action that takes no part, and writes the outputs through
 * Put_All. Families 16 and 32 bypass the rows and ask the verification management. The hook and
 * the host settings live in the context behind Ctx(), so they stay in force from call to call.
 */
#include "tarvextr/actions/lfbeiw.h"

#include "nachweise/nwmanage.h"
#include "nad/nadactive.h"
#include "nad/nadec1.h"
#include "tarvextr/actions/tarvctx_internal.h"

namespace {

// Combination factors by subclass 1..11: living/office, assembly/shops,
// storage, traffic up to 30 kN, traffic up to 160 kN, roofs, snow, wind,
// temperature, settlement, other.
using Psi_Table = double[11];
// Row for serviceability variants other than 1, 2 and 4: variable actions get 0 and 0 and are
// dropped by Pair, while permanent ones never read this table and stay in.
constexpr Psi_Table kZero = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Psi_Table kOne = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr Psi_Table kD0 = {0.7, 0.7, 1.0, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1.0, 0.8};
constexpr Psi_Table kD1 = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.5, 0.5, 1.0, 0.7};
constexpr Psi_Table kD2 = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1.0, 0.5};
// The three h tables differ from the plain ones in the snow entry alone, the seventh: 0.7 for 0.5,
// 0.5 for 0.2 and 0.2 for 0.
constexpr Psi_Table kD0h = {0.7, 0.7, 1.0, 0.7, 0.7, 0, 0.7, 0.6, 0.6, 1.0, 0.8};
constexpr Psi_Table kD1h = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.5, 0.5, 0.5, 1.0, 0.7};
constexpr Psi_Table kD2h = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.2, 0, 0, 1.0, 0.5};
constexpr Psi_Table kC33 = {1, 1, 1, 1, 1, 0, 0, 0, 0.5, 1, 0};
constexpr Psi_Table kE0 = {0.7, 0.7, 1.0, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1.0, 0.8};
constexpr Psi_Table kE1 = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1.0, 0.7};
constexpr Psi_Table kE2 = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1.0, 0.5};
// Equals kE2 except for snow, which gets 0.5 instead of 0; Family_2 takes it for situation 4.
constexpr Psi_Table kE2q = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1.0, 0.5};
constexpr Psi_Table kS09 = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};

// Partial factors by action class 1..6.
using Gamma_Table = double[6];
constexpr Gamma_Table kG135Sup = {1.35, 1.5, 1.35, 1.0, 1.0, 0};
// The second entry is 0 in each favourable table, so a variable action that relieves is left out.
// Where the sixth entry is 0 in both tables of a row, as here and in kG135Sup, Pair drops
// accidental actions.
constexpr Gamma_Table kG135Inf = {1.0, 0, 0, 0, 1.0, 0};
constexpr Gamma_Table kG110Sup = {1.1, 1.5, 1.35, 1.0, 1.0, 0};
constexpr Gamma_Table kG110Inf = {0.9, 0, 0, 0, 1.0, 0};
constexpr Gamma_Table kG105Sup = {1.05, 1.5, 1.35, 1.0, 1.0, 0};
constexpr Gamma_Table kG105Inf = {0.95, 0, 0, 0, 1.0, 0};
constexpr Gamma_Table kASup = {1, 1, 1, 1, 1, 1};
constexpr Gamma_Table kAInf = {1, 0, 1, 0, 1, 1};
constexpr Gamma_Table kA4Inf = {1, 0, 0, 0, 1, 1};
constexpr Gamma_Table kKSup = {1, 1, 1, 1, 1, 0};
constexpr Gamma_Table kKInf = {1, 0, 0, 0, 1, 0};
constexpr Gamma_Table kK2Inf = {1, 0, 1, 0, 1, 0};
constexpr Gamma_Table kC33Sup = {1, 1, 0, 1, 1, 0};
constexpr Gamma_Table kC33Inf = {1, 0, 0, 1, 1, 0};
constexpr Gamma_Table kSSup = {1.35, 1.5, 1.5, 1.5, 1.2, 0};
constexpr Gamma_Table kSInf = {1, 0, 0, 0, 1, 0};
constexpr Gamma_Table kF1Sup = {1, 1, 1, 0.5714, 1, 1};
constexpr Gamma_Table kF2Sup = {1, 0.8, 0.8, 1, 1, 0.8};
constexpr Gamma_Table kFSup = {1, 1, 1, 1, 1, 1};
constexpr Gamma_Table kFInf = {1, 0, 0, 0, 0, 0};

// The four tables of one row of the rule; a null leading table: no row.
struct Rule_Row {
  // The pointers refer to constants of this source, so a row can be returned by value. A row sets
  // all four or none, which is why testing leading is enough.
  const Psi_Table* leading = nullptr;
  const Psi_Table* accompanying = nullptr;
  const Gamma_Table* sup = nullptr;
  const Gamma_Table* inf = nullptr;
};

Rule_Row Family_1(const Lastfall_Beiwert_Anfrage& r, bool snow_high) {
  const Psi_Table& d0 = snow_high ? kD0h : kD0;
  const Psi_Table& d1 = snow_high ? kD1h : kD1;
  const Psi_Table& d2 = snow_high ? kD2h : kD2;
  if (r.limit_state == 1) {
    switch (r.situation) {
      case 1:
      case 16:
        // These codes are tested before the variant, so for them the variant has no effect in this
        // situation.
        if (r.kind == 33) return {&kC33, &kC33, &kC33Sup, &kC33Inf};
        if (r.kind == 71 || r.kind == 72 || r.kind == 124) return {&d1, &d2, &kASup, &kAInf};
        if (r.variant == 2) return {&kOne, &d0, &kG110Sup, &kG110Inf};
        if (r.variant == 4) return {&kOne, &d0, &kG105Sup, &kG105Inf};
        return {&kOne, &d0, &kG135Sup, &kG135Inf};
      // Variant 4 changes just the favourable factor of action class 3, from 1 to 0.
      case 2: return {&d1, &d2, &kASup, r.variant == 4 ? &kA4Inf : &kAInf};
      case 4: return {&d2, &d2, &kASup, r.variant == 4 ? &kA4Inf : &kAInf};
      default: return {};
    }
  }
  if (r.limit_state == 2 && r.situation == 1) {
    // Here the variant is the combination: an office load gets 1.0 and 0.7 for variant 1, 0.5 and
    // 0.3 for 2, 0.3 and 0.3 for 4.
    switch (r.variant) {
      case 1: return {&kOne, &d0, &kKSup, &kKInf};
      case 2: return {&d1, &d2, &kKSup, &kKInf};
      case 4: return {&d2, &d2, &kKSup, &kKInf};
      default: return {&kZero, &kZero, &kKSup, &kKInf};
    }
  }
  return {};
}

Rule_Row Family_2(const Lastfall_Beiwert_Anfrage& r) {
  if (r.limit_state == 1) {
    switch (r.situation) {
      case 1:
        if (r.kind == 81 || r.kind == 82 || r.kind == 224) return {&kE1, &kE2, &kASup, &kAInf};
        // Option bit 16 decides whether code 43 reduces variable actions: an office load gets 0.5
        // and 0.3 with the bit, 1 and 1 without it. The partial factors are the same either way.
        if (r.kind == 43)
          return (r.options & (1 << 16)) ? Rule_Row{&kE1, &kE2, &kKSup, &kK2Inf}
                                         : Rule_Row{&kOne, &kOne, &kKSup, &kK2Inf};
        return {&kOne, &kE0, &kG135Sup, &kG135Inf};
      case 2:
      // Situation 16 goes with situation 2 here, whereas Family_1 treats it like situation 1.
      case 16: return {&kE1, &kE2, &kASup, &kAInf};
      case 4: return {&kE2q, &kE2q, &kASup, &kAInf};
      default: return {};
    }
  }
  if (r.limit_state == 2 && r.situation == 1) {
    switch (r.variant) {
      case 1: return {&kOne, &kE0, &kKSup, &kK2Inf};
      case 2: return {&kE1, &kE2, &kKSup, &kK2Inf};
      case 4: return {&kE2, &kE2, &kKSup, &kK2Inf};
      default: return {&kZero, &kZero, &kKSup, &kK2Inf};
    }
  }
  return {};
}

// The variant is not read. Situation 1 gives the same row for both limit states; situation 2 has a
// row for limit state 1 alone.
Rule_Row Family_4(const Lastfall_Beiwert_Anfrage& r) {
  if (r.limit_state == 1 && r.situation == 2) return {&kS09, &kS09, &kASup, &kKInf};
  if (r.situation == 1) return {&kOne, &kS09, &kSSup, &kSInf};
  return {};
}

// Neither limit state, situation nor variant matters; the code picks the unfavourable table and
// the combination factors stay 1.
Rule_Row Family_8(const Lastfall_Beiwert_Anfrage& r) {
  if (r.kind == 1) return {&kOne, &kOne, &kF1Sup, &kFInf};
  if (r.kind == 2) return {&kOne, &kOne, &kF2Sup, &kFInf};
  return {&kOne, &kOne, &kFSup, &kFInf};
}

Rule_Row Choose_Row(const Lastfall_Beiwert_Anfrage& r) {
  switch (r.family) {
    case 1: return Family_1(r, (r.options & 1) != 0);
    case 2: return Family_2(r);
    case 4: return Family_4(r);
    case 8: return Family_8(r);
    default: return {};
  }
}

void Lfbeiw_Put(double* out, double value) {
  if (out) *out = value;
}

// The leading factor of the codes 81, 82 and 224 under the EN 1991
// switches of the active annex: the second switch 2 makes wind's leading
// factor its accompanying one, else the first switch 2 does so for the
// other subclasses.
double Annex_Leading(const Lastfall_Beiwert_Anfrage& r, const Rule_Row& row, double leading) {
  if (r.kind != 81 && r.kind != 82 && r.kind != 224) return leading;
  const EC1_Tables* ec1 = Get_NAD_EC1();
  if (!ec1) return leading;
  // The caller has checked that the subclass is 1 to 11, so the index stays inside the table.
  const int si = r.subclass - 1;
  if (r.subclass == 8) return ec1->option2 == 2 ? (*row.accompanying)[si] : leading;
  return ec1->option1 == 2 ? (*row.accompanying)[si] : leading;
}

// Both combination factors 0 clear the partial factors, both partial
// factors 0 the combination factors; 1 when the action takes part.
int Pair(double f[4]) {
  // One zero in a pair is normal and keeps the action: 1.0, 0.7, 1.5, 0 passes. Roofs with 0 and 0
  // are dropped, whatever their partial factors are.
  if (f[0] == 0.0 && f[1] == 0.0) {
    f[2] = f[3] = 0.0;
    return 0;
  }
  if (f[2] == 0.0 && f[3] == 0.0) {
    f[0] = f[1] = 0.0;
    return 0;
  }
  return 1;
}

void Put_All(const double f[4], double* leading, double* accompanying, double* unfavourable, double* favourable) {
  Lfbeiw_Put(leading, f[0]);
  Lfbeiw_Put(accompanying, f[1]);
  Lfbeiw_Put(unfavourable, f[2]);
  Lfbeiw_Put(favourable, f[3]);
}

}  // namespace

int Get_Lastfall_Beiwerte(const Lastfall_Beiwert_Anfrage* request, double* leading, double* accompanying,
                          double* unfavourable, double* favourable) {
  const Lastfall_Beiwert_Anfrage r = request ? *request : Lastfall_Beiwert_Anfrage{};
  double f[4] = {0, 0, 0, 0};
  int result = 0;
  if (r.family == 16 || r.family == 32) {
    // Without a factor set above 100, such as the default -1, the four zeros and result 0 stand.
    if (r.factor_set > 100) {
      Get_Nw_Standard_Beiwerte(r.kind, r.factor_set, r.parameter_set, &f[0], &f[1], &f[2], &f[3]);
      result = Pair(f);
    }
    Put_All(f, leading, accompanying, unfavourable, favourable);
    return result;
  }

  int category = r.category;
  // The test needs the category as given, because the next line folds class 7 into 6. Done
  // afterwards, it could not tell 7 in situation 2 (refused) from 6 in situation 2 (allowed).
  const bool refused = (category == 7 && r.situation == 2) || (category == 6 && r.situation == 4);
  if (category == 7 || category > 98) category = 6;
  const Rule_Row row = refused ? Rule_Row{} : Choose_Row(r);
  if (row.leading) {
    const int ci = category - 1;
    // These classes do not read the subclass, so any value is accepted for them.
    if (category == 1 || category == 3 || category == 5 || category == 6) {
      f[0] = 1.0;
      f[1] = 1.0;
      f[2] = (*row.sup)[ci];
      f[3] = (*row.inf)[ci];
    } else if ((category == 2 || category == 4) && r.subclass >= 1 && r.subclass <= 11) {
      const int si = r.subclass - 1;
      f[0] = Annex_Leading(r, row, (*row.leading)[si]);
      f[1] = (*row.accompanying)[si];
      f[2] = (*row.sup)[ci];
      f[3] = (*row.inf)[ci];
    }
    // An unknown category or a subclass such as 12 has left f at zero, which Pair turns into
    // result 0.
    result = Pair(f);
  }
  Put_All(f, leading, accompanying, unfavourable, favourable);
  return result;
}

void Set_Lastfall_Beiwerte_Hook(Lastfall_Beiwerte_Hook_Fn hook) { tarvextr_internal::Ctx().beiwerte_hook = hook; }
Lastfall_Beiwerte_Hook_Fn Get_Lastfall_Beiwerte_Hook() { return tarvextr_internal::Ctx().beiwerte_hook; }

int Lastfall_Beiwerte_With_Hook(const Lastfall_Beiwert_Anfrage* request, double* leading, double* accompanying,
                                double* unfavourable, double* favourable) {
  double f[4] = {0, 0, 0, 0};
  const Lastfall_Beiwerte_Hook_Fn hook = Get_Lastfall_Beiwerte_Hook();
  // The hook gets the request as it came, null included, but always four valid output pointers, so
  // callers may still pass null outputs. A result other than 1 skips the pairing.
  int result = hook ? hook(request, &f[0], &f[1], &f[2], &f[3]) : Get_Lastfall_Beiwerte(request, &f[0], &f[1], &f[2], &f[3]);
  if (result == 1) result = Pair(f);
  Put_All(f, leading, accompanying, unfavourable, favourable);
  return result;
}

int Set_Beiwert_Request_Options(Lastfall_Beiwert_Anfrage* request, const Beiwert_Settings* settings) {
  if (!request) return 0;
  const auto& host = tarvextr_internal::Ctx();
  const int altitude = settings ? settings->altitude : host.beiwert_altitude;
  const int variant = settings ? settings->variant : host.beiwert_variant;
  // Bits above the low three survive: variant 10 with settings value 3 becomes 8 | 4 = 12. In
  // limit state 2 the variant names the combination and must not be touched.
  if (request->limit_state == 1) request->variant = (request->variant & ~7) | (variant == 2 ? 2 : variant == 3 ? 4 : 1);
  // Other option bits, such as bit 16 for code 43, are kept.
  request->options = altitude ? request->options | 1 : request->options & ~1;
  return 1;
}

// Takes effect when Set_Beiwert_Request_Options next runs without settings; requests already
// filled keep their values.
void Set_Beiwert_Host_Settings(int altitude, int variant) {
  tarvextr_internal::Ctx().beiwert_altitude = altitude;
  tarvextr_internal::Ctx().beiwert_variant = variant;
}
