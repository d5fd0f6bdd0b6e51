// The active annex's EN 1990 building factors for the verification library.
//
// The verification management keeps the Eurocode factor tables (partial
// factors per design situation, combination factors per verification
// category) and refreshes its verifications from them. The national
// annexes do not call that library: it registers its tables and callbacks
// here at start, and Apply_NAD_EC0_Factors copies the annex's factors into
// them. Until it has registered, the factors go nowhere and the counts of
// verifications are 0.
//
//   Nad_Verification_Hooks             what the verification management lends
//   Register_Nad_Verification_Hooks    registers it (NULL forgets it)
//   Nad_Verification                   the hooks registered, NULL when none
//   Apply_NAD_EC0_Factors              fills the tables and refreshes
#pragma once

// Design situations of the γ tables.
inline constexpr int kFactorPersistent = 0;  // "_norm"
inline constexpr int kFactorAccidental = 1;  // "_spec"
inline constexpr int kFactorSeismic = 2;     // "_erdb"
inline constexpr int kFactorService = 3;     // "_gebr"

struct Nad_Verification_Hooks {
  // γ,sup and γ,inf per design situation, elements 0 to 5 written: the
  // action kinds permanent, variable, fluid pressure and machine loads,
  // restraint, prestress, then the situation's special action.
  double* gamma_sup[4] = {};
  double* gamma_inf[4] = {};
  // ψ0, ψ1, ψ2 and ψ2 of the seismic situation, elements 0 to 10 written:
  // the verification categories "A, B", "C, D", E, F, G, H, snow and ice,
  // wind, temperature, settlements, other actions.
  double* psi[4] = {};
  // 1 when the structure stands more than 1000 m above sea level.
  const int* site_altitude = nullptr;
  // Brings every verification up to date with the tables.
  void (*refresh_factors)() = nullptr;
  // Redraws the open entry of "Verwaltung der Nachweise"; its result.
  int (*refresh_current)() = nullptr;
  // Active verifications of a verification kind.
  int (*count_of_kind)(int kind) = nullptr;
};

// Keeps a copy of the hooks; NULL forgets them.
void Register_Nad_Verification_Hooks(const Nad_Verification_Hooks* hooks);
const Nad_Verification_Hooks* Nad_Verification();

// Copies the building factors of the active annex's EN 1990 set into the
// registered tables (the snow category by the site altitude), then
// refreshes the verifications. Returns the refresh of the open entry's
// result, 0 without one.
int Apply_NAD_EC0_Factors();
