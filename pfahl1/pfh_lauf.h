// What the pile's in-run steps need of the calculation run: solving one load
// collective, storing its results and reading the stored result points back.
// The run installs these hooks (pfahl1 does not call the run); without them a
// solve goes straight to the beam engine, storing does nothing and no result
// points are found.
//
//   Pfh_Lk_Punkte, Pfh_Lauf_Hooks, Set_Pfh_Lauf_Hooks,
//   Pfh_Solve_Lastkollektiv, Pfh_Store_Lastkollektiv, Pfh_Get_Lk_Punkte
#pragma once

struct ClcBexa_Status;
struct Lastkollektiv;

// Result component indices of a point.
inline constexpr int kPfhKompVerschiebungX = 1;
inline constexpr int kPfhKompVerschiebungY = 2;
inline constexpr int kPfhKompBettungX = 33;  // bedding stress in x (kN/m²)
inline constexpr int kPfhKompBettungY = 34;  // bedding stress in y (kN/m²)

// The stored result points of one collective, in result order.
struct Pfh_Lk_Punkte {
  int count;
  const double* x;       // axis position of each point (m)
  const double* values;  // component c of point k at values[k * stride + c]
  int stride;
};

struct Pfh_Lauf_Hooks {
  // Solves the collective in the engine and gives the solver's status; 0 when
  // no solution was made.
  int (*solve)(Lastkollektiv* collective, ClcBexa_Status* status);
  // Stores the solved collective into the run's results; 0 on failure.
  int (*store)(Lastkollektiv* collective, void* context);
  // The stored points of the collective (found by its running index among
  // all collectives); 0 when there are none.
  int (*points)(const Lastkollektiv* collective, Pfh_Lk_Punkte* out);
};

// Installs the hooks (null: the defaults); the state reset puts the
// defaults back.
void Set_Pfh_Lauf_Hooks(const Pfh_Lauf_Hooks* hooks);

int Pfh_Solve_Lastkollektiv(Lastkollektiv* collective, ClcBexa_Status* status);
// The solutions made through the hooks since the state reset (the bedding
// check's share of a run, for its benchmark).
long Pfh_Lauf_Solves();
int Pfh_Store_Lastkollektiv(Lastkollektiv* collective, void* context);
// Empty points (count 0) when none are stored.
int Pfh_Get_Lk_Punkte(const Lastkollektiv* collective, Pfh_Lk_Punkte* out);
