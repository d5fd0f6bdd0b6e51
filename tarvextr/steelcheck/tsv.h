// The partial internal forces method of steel sections: a section idealised
// as at most three rectangular plates (upper flange, lower flange, web), a
// circular tube or a solid rectangle is checked plastically for one set of
// internal forces. The forces are split into partial forces of the plates;
// each plate is checked for shear and torsion, its yield strength reduced for
// the shear, the flanges are checked for lateral bending, and the section for
// the normal force and the major-axis moment with the reduced plates.
// Units: cm, kN, kNcm, kNcm², kN/cm². z points downwards: the upper flange
// lies at negative z.
//
//   TSV_Schnittgroessen, TSV_Parameter, TSV_Querschnitt, TSV_Ergebnis
//   Eval_TSV
#pragma once

// Internal forces at the centroid: N (tension positive), Vy, Vz, Mxp (St.
// Venant torsion), My, Mz, Mxs (warping torsion), B (bimoment).
struct TSV_Schnittgroessen {
  double N = 0, Vy = 0, Vz = 0, Mxp = 0, My = 0, Mz = 0, Mxs = 0, B = 0;
};

// The first value is carried along; the second is the yield strength fy.
struct TSV_Parameter {
  double reserved = 0;
  double fy = 0;
};

// Idealisation classes.
inline constexpr int kTsvClassTube = 1;
inline constexpr int kTsvClassT = 2;
inline constexpr int kTsvClassI = 3;
inline constexpr int kTsvClassBar = 14;
inline constexpr int kTsvClassRectangle = 15;

// The idealised section. A plate exists when both its dimensions are above
// 0. Tube: hs, ts outer diameter and wall; rectangle: hs, ts its sides.
struct TSV_Querschnitt {
  int tag = 0;
  int klasse = 0;
  double alpha = 0;  // principal axes, radians
  double yS = 0, zS = 0;  // centroid
  double yM = 0, zM = 0;  // shear centre
  double yR = 0, zR = 0;  // reference point (web centre)
  double yo = 0, zo = 0, bo = 0, to = 0;  // upper flange
  double yu = 0, zu = 0, bu = 0, tu = 0;  // lower flange
  double ys = 0, zs = 0, hs = 0, ts = 0;  // web
};

// Status bits of the result.
inline constexpr int kTsvShearPassed = 1 << 0;
inline constexpr int kTsvFlangesPassed = 1 << 1;
inline constexpr int kTsvNormalPassed = 1 << 2;
inline constexpr int kTsvMomentChecked = 1 << 3;
inline constexpr int kTsvApplied = 1 << 4;
inline constexpr int kTsvRectangle = 1 << 19;
inline constexpr int kTsvUpperFlange = 1 << 20;
inline constexpr int kTsvLowerFlange = 1 << 21;
inline constexpr int kTsvWeb = 1 << 22;
inline constexpr int kTsvTube = 1 << 23;
inline constexpr int kTsvUtilisation = 1 << 24;

// The result: partial forces, limits, reduction factors and utilisations.
// -1.0 marks a utilisation (and rho_s) not computed.
struct TSV_Ergebnis {
  int status = 0;
  double Vo = 0, Vu = 0, Vs = 0;
  double Mxp_o = 0, Mxp_u = 0, Mxp_s = 0;
  double MSa_o = 0, MSa_u = 0;
  double N = 0;
  double My_c = 0;  // major moment with N at the idealised centroid
  double My_s = 0;  // major moment about the centroid
  double No_min = 0, No_max = 0;
  double Nu_min = 0, Nu_max = 0;
  double Ns_min = 0, Ns_max = 0;
  double Nmin = 0, Nmax = 0;
  double Mmin = 0, Mmax = 0;        // about the reference point
  double My_s_min = 0, My_s_max = 0;  // about the centroid
  double fy = 0;
  double tauR = 0;
  double rho_o = 0, rho_u = 0, rho_s = -1.0;
  double U_tau = -1.0, U_tau_o = -1.0, U_tau_u = -1.0, U_tau_s = -1.0;
  double U_MS = -1.0, U_MS_o = -1.0, U_MS_u = -1.0;
  double U_N = -1.0;
  double U_My = -1.0;
  double U = 0;
};

// Evaluates the forces on the section into result (reset first); 1 then. 0
// without a result record (search_useful set to 1). search_useful, when
// given, tells whether a load-increase search means anything: 1, but 0 for
// the solid rectangle. Missing parameters or section, an unknown class or
// missing plates leave the initial record (with the plate bits). Allocates
// nothing.
int Eval_TSV(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const TSV_Querschnitt* section,
             TSV_Ergebnis* result, int* search_useful);

// The load increase: evaluates the forces, then searches the factor c at
// which c times the forces just reach the plastic limit (U within 0.995 to
// 1) and combines 1/c with the evaluated U. The result finally describes the
// unscaled forces. 0 without a result record, else 1. A U above 990000 is
// reported on standard output.
int Calc_TSV(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const TSV_Querschnitt* section,
             TSV_Ergebnis* result);

// The root search's objective: U of c times the forces minus the target.
struct TSV_Laststeigerung {
  const TSV_Schnittgroessen* forces = nullptr;
  const TSV_Parameter* parameters = nullptr;
  const TSV_Querschnitt* section = nullptr;
  TSV_Ergebnis* result = nullptr;
  double target = 0.9975;
};
// Clears *error, evaluates and returns U - target; without a result record
// or for an incomplete evaluation *error is set and 10.0 returned.
double TSV_Laststeigerung_Residuum(const TSV_Laststeigerung* context, int* error, double c);
