#include "geotech/din1054lf.h"

#include <string>

#include "nad/nadactive.h"

namespace {

enum class Load_Class { kPermanent, kVariable, kAccidental, kEarthquake };

Load_Class Class_Of(int category) {
  if (category == 6 || category == 99 || category == 100) return Load_Class::kAccidental;
  if (category == 7) return Load_Class::kEarthquake;
  if (category == 1) return Load_Class::kPermanent;
  return Load_Class::kVariable;
}

struct Answer {
  double f[4] = {0, 0, 0, 0};  // psi_1, psi_2, gamma_sup, gamma_inf
  int result = 0;
};

int Deliver(const Answer& a, double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf) {
  double* out[4] = {psi_1, psi_2, gamma_sup, gamma_inf};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = a.f[i];
  return a.result;
}

// Activates "Deutschland" for the lifetime of the guard and puts the annex
// that was active back, also when the caller leaves early. The name is kept
// as a copy: the active name's text does not outlive the switch.
class Nad_Deutschland_Guard {
 public:
  Nad_Deutschland_Guard() {
    const char* active = Get_Active_NAD_Name();
    had_name_ = active != nullptr;
    if (active) kept_ = active;
    Set_Active_NAD("Deutschland");
  }
  ~Nad_Deutschland_Guard() { Set_Active_NAD(had_name_ ? kept_.c_str() : nullptr); }
  Nad_Deutschland_Guard(const Nad_Deutschland_Guard&) = delete;
  Nad_Deutschland_Guard& operator=(const Nad_Deutschland_Guard&) = delete;

 private:
  std::string kept_;
  bool had_name_ = false;
};

// The combination factors of the actions library's default rule for the
// request with the kind replaced, in the default rule's design situations
// (BS-P and BS-T 1, BS-A 2, BS-E 4), read for the annex "Deutschland".
void Default_Psi(const Lastfall_Beiwert_Anfrage& request, int kind, int column, Answer* a) {
  static constexpr int kDefaultSituation[4] = {1, 1, 2, 4};
  Lastfall_Beiwert_Anfrage copy = request;
  copy.kind = kind;
  copy.situation = kDefaultSituation[column];
  Nad_Deutschland_Guard guard;
  Get_Lastfall_Beiwerte(&copy, &a->f[0], &a->f[1], nullptr, nullptr);
}

// Column of the 2010 record for the request's design situation; -1 for none.
int Column_2010(int situation) {
  switch (situation) {
    case 1: return 0;
    case 2: return 1;
    case 8: return 2;
    case 16: return 3;
    default: return -1;
  }
}

void Set(Answer* a, double sup, double inf) {
  a->f[2] = sup;
  a->f[3] = inf;
}

// 2010 and 2021 share every rule; shift is 0 or 1000 (211 is not shifted).
Answer Beiwerte_2010(const Lastfall_Beiwert_Anfrage& r, const Teilsicherheiten_DIN1054_2010& t, int shift) {
  Answer a;
  const int c = Column_2010(r.situation);
  if (c < 0) return a;
  a.result = 1;
  if (r.category > 100) return a;
  const Load_Class cls = Class_Of(r.category);
  // 1, 1 for an accidental load case in BS-A and an earthquake in BS-E.
  const bool in_own_situation =
      (cls == Load_Class::kAccidental && c == 2) || (cls == Load_Class::kEarthquake && c == 3);

  int base = -1;
  if (r.kind == 211) base = 211;
  else if (r.kind - shift >= 450 && r.kind - shift <= 475) base = r.kind - shift;

  switch (base) {
    case 450:  // EQU
      Default_Psi(r, 450 + shift, c, &a);
      if (cls == Load_Class::kPermanent) Set(&a, t.actions[0][c], t.actions[1][c]);
      else if (cls == Load_Class::kVariable) Set(&a, t.actions[2][c], 0.0);
      else if (shift == 0) Set(&a, 1.0, 0.0);
      else Set(&a, in_own_situation ? 1.0 : 0.0, in_own_situation ? 1.0 : 0.0);
      return a;
    case 211:
    case 451:
    case 452:
    case 455:
    case 456:
    case 458:
    case 459:
    case 460:
    case 473:  // GEO-2
      Default_Psi(r, r.kind, c, &a);
      if (cls == Load_Class::kPermanent) Set(&a, t.actions[3][c], t.actions[4][c]);
      else if (cls == Load_Class::kVariable) Set(&a, t.actions[6][c], 0.0);
      else Set(&a, in_own_situation ? 1.0 : 0.0, in_own_situation ? 1.0 : 0.0);
      return a;
    case 454:
    case 457:  // GEO-3
      a.f[0] = a.f[1] = 1.0;
      if (cls == Load_Class::kPermanent) Set(&a, t.actions[7][c], t.actions[7][c]);
      else if (cls == Load_Class::kVariable) Set(&a, t.actions[8][c], 0.0);
      else Set(&a, in_own_situation ? 1.0 : 0.0, in_own_situation ? 1.0 : 0.0);
      return a;
    case 470:
    case 472:
    case 474:
    case 475:  // SLS
    case 471:  // SLS, permanent load cases only
      a.f[0] = a.f[1] = 1.0;
      if (cls == Load_Class::kPermanent) Set(&a, t.gamma_G_SLS, t.gamma_G_SLS);
      else if (cls == Load_Class::kVariable && base != 471) Set(&a, t.gamma_Q_SLS, 0.0);
      else Set(&a, 0.0, 0.0);
      return a;
    default:
      return Answer{};
  }
}

}  // namespace

int Get_Beiwerte_DIN1054_2010(const Lastfall_Beiwert_Anfrage* request, const Teilsicherheiten_DIN1054_2010* record,
                              double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf) {
  const Answer a = request && record ? Beiwerte_2010(*request, *record, 0) : Answer{};
  return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
}

int Get_Beiwerte_DIN1054_2021(const Lastfall_Beiwert_Anfrage* request, const Teilsicherheiten_DIN1054_2010* record,
                              double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf) {
  const Answer a = request && record ? Beiwerte_2010(*request, *record, 1000) : Answer{};
  return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
}

int Get_Beiwerte_DIN1054_2005(const Lastfall_Beiwert_Anfrage* request, const Teilsicherheiten_DIN1054_2005* record,
                              double* psi_1, double* psi_2, double* gamma_sup, double* gamma_inf) {
  Answer a;
  if (!request || !record) return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
  const Lastfall_Beiwert_Anfrage& r = *request;
  const Teilsicherheiten_DIN1054_2005& t = *record;
  int lf = -1;
  if (r.situation == 1) lf = 0;
  else if (r.situation == 2) lf = 1;
  else if (r.situation == 4 || r.situation == 8 || r.situation == 16) lf = 2;
  if (lf < 0) return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
  if (r.category > 100) {
    a.f[0] = a.f[1] = 1.0;
    a.result = 1;
    return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
  }
  const Load_Class cls = Class_Of(r.category);
  if (r.kind < 430 || r.kind > 437) return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
  if (r.kind == 433 && cls != Load_Class::kPermanent) return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);

  // Rows of the record for the kind: unfavourable and favourable permanent,
  // unfavourable variable; -1 stands for the GZ 2 pair.
  int g_sup = 0, g_inf = 0, q = 0;
  bool serviceability = false;
  switch (r.kind) {
    case 430:
    case 437: g_sup = 1, g_inf = 0, q = 2; break;  // γ G,dst, γ G,stb, γ Q,dst
    case 434:
    case 435: g_sup = 5, g_inf = 7, q = 8; break;  // γ G, γ G,inf, γ Q
    default: serviceability = true; break;         // 431, 432, 433, 436
  }
  a.f[0] = a.f[1] = 1.0;
  a.result = 1;
  const double perm_sup = serviceability ? t.sls[0] : t.actions[g_sup][lf];
  const double perm_inf = serviceability ? t.sls[0] : t.actions[g_inf][lf];
  const double var_sup = serviceability ? t.sls[1] : t.actions[q][lf];
  switch (cls) {
    case Load_Class::kPermanent: Set(&a, perm_sup, perm_inf); break;
    case Load_Class::kVariable: Set(&a, var_sup, 0.0); break;
    default: {
      const bool own = (cls == Load_Class::kAccidental && r.situation == 8) ||
                       (cls == Load_Class::kEarthquake && r.situation == 16);
      const double g = serviceability ? t.sls[0] : t.actions[g_sup][2];
      Set(&a, own ? g : 0.0, own ? g : 0.0);
      break;
    }
  }
  return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
}

int Get_Beiwerte_DIN1054_1976(const Lastfall_Beiwert_Anfrage* request, double* psi_1, double* psi_2,
                              double* gamma_sup, double* gamma_inf) {
  Answer a;
  if (!request) return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
  const int category = request->category;
  const bool variable = Class_Of(category) == Load_Class::kVariable && category <= 98;
  if (variable && request->kind == 403) return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
  a.f[0] = a.f[1] = a.f[2] = 1.0;
  a.f[3] = variable ? 0.0 : 1.0;
  a.result = 1;
  return Deliver(a, psi_1, psi_2, gamma_sup, gamma_inf);
}
