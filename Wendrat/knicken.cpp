/*
 * Works out what a screw in timber carries under axial compression: the smaller of pushing its
 * thread through the wood and buckling of its steel core. Calc_Schraube_Knicken finds the bedded
 * thread length and the pressing-in resistance, then passes them to Knickwerte_Schreiben, which
 * adds the buckling side and fills the result record. The k_mod values must already be in that
 * record. For kinds 43 and 44 the takeover has to run first, because the calculation reads the
 * dimensions from the main fields.
 */
#include "Wendrat/knicken.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/auszieh.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/verbindung_intern.h"
#include "nad/nadec3.h"

using namespace vm_intern;

namespace {

constexpr double kEStahl = 210000;

double Gamma_M1() {
  const EC3_1_Params* stahl = Aktive_Stahlparameter(0);
  return stahl ? stahl->gamma_m1 : 1.1;
}

void Uebernehme(Connection_Data* c, const Schraube_Benutzer& s) {
  c->edelstahl = s.edelstahl;
  c->d_scheibe = s.scheibe ? s.d_scheibe : -1;
  c->d = s.d;
  c->d1 = s.d1;
  c->dk = s.dk;
  c->laenge = s.laenge;
  c->gewindelaenge = s.gewindelaenge;
  c->epsilon = s.winkel;
}

}  // namespace

namespace vm_intern {

void Knickwerte_Schreiben(double d, double d1, double rho, double eps, int edelstahl,
                          double f_ax_k, double f_ax_d, double F_ci_k, double F_ci_d,
                          Connection_Result* res) {
  const double f_yk = edelstahl ? 500 : 1000;
  const double gamma = Gamma_M1();
  const double n_pl_k = kPi / 4 * f_yk * d1 * d1;
  const double n_pl_d = n_pl_k / gamma;
  // eps is in degrees here: the last factor is 1 at 90° and falls to 0.5 at 0°.
  const double c_h = (0.19 + 0.012 * d) * rho * (90 + eps) / 180;
  const double i_s = 0.04908738521234375 * std::pow(d1, 4);
  const double n_ki_k = std::sqrt(c_h * kEStahl * i_s);
  const double lambda2 = n_pl_k / n_ki_k;
  const double lambda = std::sqrt(lambda2);
  const double k = 0.5 * (1 + 0.49 * (lambda - 0.2) + lambda2);
  // At λ_k² = 0.04, k is 0.52 and the formula gives 1 / (0.52 + 0.48) = 1, so the switch has no
  // jump. Above it k is never below λ_k, which keeps the root real.
  const double kappa = lambda2 > 0.04 ? 1 / (k + std::sqrt(k * k - lambda2)) : 1;
  res->kappa_c = kappa;
  res->lambda_k = lambda;
  res->k_c_aux = k;
  res->N_ki_k = n_ki_k;
  res->N_pl_k = n_pl_k;
  res->N_pl_d = n_pl_d;
  res->f_y_k = f_yk;
  res->c_h = c_h;
  res->E_s = kEStahl;
  res->I_s = i_s;
  res->gamma_M1_s = gamma;
  res->F_ki_k = kappa * n_pl_k;
  res->F_ci_k = F_ci_k;
  res->F_ki_d = kappa * n_pl_d;
  res->F_ci_d = F_ci_d;
  res->f_ax_k_c = f_ax_k;
  res->f_ax_d_c = f_ax_d;
  res->F_c_k = std::min(res->F_ki_k, res->F_ci_k);
  res->F_c_d = std::min(res->F_ki_d, res->F_ci_d);
  // A tie counts as buckling.
  res->buckling_k = res->F_ki_k <= res->F_ci_k ? 1 : 0;
  res->buckling_d = res->F_ki_d <= res->F_ci_d ? 1 : 0;
}

}  // namespace vm_intern

int Calc_Schraube_Knicken(Connection_Data c, double t_pen, Connection_Result* res) {
  if (!res) return 0;
  const double s = Sin_Grad(c.epsilon);
  // Along the grain the penetration gives no thread length.
  if (Sinus_Null(s)) res->code = kNichtErmittelbar;
  // Turns the depth into a length along the screw axis: 80 mm at 30° gives 160 mm, which a thread
  // of 100 mm cuts to 100.
  const double l_ef = Sinus_Null(s) ? 0 : std::min(c.gewindelaenge, t_pen / s);
  const double rho = Rohdichte(c.material1, c.klasse1, c.t1, c.material);
  // The withdrawal parameter of the approvals by diameter.
  const double f_ax_k = Get_Ausziehparameter_Tabelle_B(c.d);
  const double f_ax_d = Bemessungswert(f_ax_k, res->kmod_1, res->kmod_2, c.gammaM1, c.gammaM2);
  const double cs = std::cos(c.epsilon * kGrad);
  const double den = 1.2 * cs * cs + s * s;
  const double F_ci_k = std::pow(rho / 350, 0.8) * f_ax_k * l_ef * c.d / den;
  Knickwerte_Schreiben(c.d, c.d1, rho, c.epsilon, c.edelstahl, f_ax_k, f_ax_d, F_ci_k,
                       F_ci_k * f_ax_d / f_ax_k, res);
  return 0;
}

Connection_Data* Uebernehme_Schraube43(Connection_Data* c) {
  if (c && c->art == 43) Uebernehme(c, c->schraube43);
  return c;
}

Connection_Data* Uebernehme_Schraube44(Connection_Data* c) {
  if (c && c->art == 44) Uebernehme(c, c->schraube44);
  return c;
}
