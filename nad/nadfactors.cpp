/*
 * Carries the active annex's building factors into tables that belong to the verification
 * management. The registered hooks are copied, but their pointers still lead to the owner's
 * memory, which must outlive the registration. Applying the factors fills the tables first and
 * calls the refreshes afterwards, so these see the new values.
 */
#include "nad/nadfactors.h"

#include <optional>

#include "nad/nadactive.h"
#include "nad/nadec0.h"
#include "platform/vukstate.h"

namespace {

struct Nad_Hooks_State {
  std::optional<Nad_Verification_Hooks> hooks;
  void Reset() { hooks.reset(); }
} g_hooks;

const int kNadfactorsRegistered = Register_State_Reset([] { g_hooks.Reset(); });

// Elements 0 to 5 of one situation's pair of tables; element 5 is the
// situation's special action (-1: none), whose γ,sup goes into both.
void Fill_Gamma(const Nad_Verification_Hooks& h, int table, const double (*pairs)[2], int special) {
  double* sup = h.gamma_sup[table];
  double* inf = h.gamma_inf[table];
  // Either table may be missing; the other is still filled.
  for (int k = 0; k < 5; ++k) {
    if (sup) sup[k] = pairs[k][kSup];
    if (inf) inf[k] = pairs[k][kInf];
  }
  const double special_factor = special >= 0 ? pairs[special][kSup] : 0.0;
  if (sup) sup[5] = special_factor;
  if (inf) inf[5] = special_factor;
}

}  // namespace

void Register_Nad_Verification_Hooks(const Nad_Verification_Hooks* hooks) {
  (void)kNadfactorsRegistered;
  if (hooks)
    g_hooks.hooks = *hooks;
  else
    g_hooks.hooks.reset();
}

const Nad_Verification_Hooks* Nad_Verification() {
  // Points into the stored copy, so it is valid only until the next registration or state reset.
  return g_hooks.hooks ? &*g_hooks.hooks : nullptr;
}

int Apply_NAD_EC0_Factors() {
  const EC0_Params* set = Get_NAD_EC0();
  const Nad_Verification_Hooks* h = Nad_Verification();
  if (!h) return 0;
  Fill_Gamma(*h, kFactorPersistent, set->building_gamma[kEc0Persistent], -1);
  Fill_Gamma(*h, kFactorAccidental, set->building_gamma[kEc0Accidental], kEc0KindAccidental);
  Fill_Gamma(*h, kFactorSeismic, set->building_gamma[kEc0Seismic], kEc0KindEarthquake);
  Fill_Gamma(*h, kFactorService, set->building_gamma[kEc0Serviceability], -1);
  // The verification categories fold the two snow categories into one,
  // chosen by the site's altitude.
  const bool high = h->site_altitude && *h->site_altitude != 0;
  for (int j = 0; j <= 10; ++j) {
    // The annex has one snow category more than the tables. Element 6 takes the low or the high
    // one, and from there on the index shifts by one: element 7 reads category 8, element 10 reads
    // category 11.
    const int c = j < kEc0SnowLow ? j : j == kEc0SnowLow ? (high ? kEc0SnowHigh : kEc0SnowLow) : j + 1;
    for (int t = 0; t < 4; ++t)
      if (h->psi[t]) h->psi[t][j] = set->building_psi[c][t];
  }
  // The open entry is redrawn last, after the verifications have been brought up to date.
  if (h->refresh_factors) h->refresh_factors();
  return h->refresh_current ? h->refresh_current() : 0;
}
