/*
 * Supplies the strengths and elastic constants of steel and aluminium grades and checks them,
 * alone or as part of a plate. A Stahlparameter keeps yield and tensile strength for three
 * thickness ranges next to the pair fy/fu in force; Check_Stahlparameter picks that pair for a
 * thickness, from the grade tables or from the user's own values. Check_Blech runs it with the
 * plate's thickness, so a changed thickness or grade takes effect only after another check. Names
 * are handed out from buffers in one shared state object, which a registered callback empties.
 */
#include "steel/stmaterial.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/olipara.h"
#include "nad/nadec3.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "steel/sttext.h"
#include "tarvextr/profiles/alguete.h"
#include "tarvextr/profiles/stguete.h"

namespace {

// Groups the grades for code mapping and the Is_EC_ tests. S450 is filed under kF460, so whatever
// applies to S460 applies to it as well.
enum Familie { kF235, kF275, kF355, kF420, kF460, kFNone };

struct EcGuete {
  const char* name;
  double fy40, fu40, fy80, fu80, beta_w;
  Familie family;
};

// The library's Eurocode list (EN 10025 grades, t ≤ 40 and t > 40 mm).
constexpr EcGuete kEcGueten[27] = {
    {"S235", 235, 360, 215, 360, 0.8, kF235},          {"S275", 275, 430, 255, 410, 0.85, kF275},
    {"S355", 355, 490, 335, 470, 0.9, kF355},          {"S450", 440, 550, 410, 550, 1.0, kF460},
    {"S275 N/NL", 275, 390, 255, 370, 0.85, kF275},    {"S355 N/NL", 355, 490, 335, 470, 0.9, kF355},
    {"S420 N/NL", 420, 520, 390, 520, 1.0, kF420},     {"S460 N/NL", 460, 540, 430, 540, 1.0, kF460},
    {"S275 M/ML", 275, 370, 255, 360, 0.85, kF275},    {"S355 M/ML", 355, 470, 335, 450, 0.9, kF355},
    {"S420 M/ML", 420, 520, 390, 500, 1.0, kF420},     {"S460 M/ML", 460, 540, 430, 530, 1.0, kF460},
    {"S235 W", 235, 360, 215, 340, 0.8, kF235},        {"S355 W", 355, 490, 335, 490, 0.9, kF355},
    {"S460 Q/QL/QL1", 460, 570, 440, 550, 1.0, kF460}, {"S235 H", 235, 360, 215, 340, 0.8, kF235},
    {"S275 H", 275, 430, 255, 410, 0.85, kF275},       {"S355 H", 355, 510, 335, 490, 0.9, kF355},
    {"S275 NH/NLH", 275, 390, 255, 370, 0.85, kF275},  {"S355 NH/NLH", 355, 490, 335, 470, 0.9, kF355},
    {"S420 NH/NLH", 420, 540, 390, 520, 1.0, kF420},   {"S460 NH/NLH", 460, 560, 430, 550, 1.0, kF460},
    {"S275 MH/MLH", 275, 360, 0, 0, 0.85, kF275},      {"S355 MH/MLH", 355, 470, 0, 0, 0.9, kF355},
    {"S420 MH/MLH", 420, 500, 0, 0, 1.0, kF420},       {"S460 MH/MLH", 460, 530, 0, 0, 1.0, kF460},
    {"VA", 210, 520, 0, 0, 1.0, kFNone},
};

// names is a ring of ten buffers with next as the slot to hand out; din_names is filled once and
// guarded by din_filled. Reset overwrites everything in place, so pointers returned earlier stay
// valid but then read as empty strings.
struct MaterialState {
  char names[10][20] = {};
  int next = 0;
  char din_names[12][16] = {};
  int din_filled = 0;
  void Reset() { *this = MaterialState{}; }
};
MaterialState g_material_state;
// The int exists only so that the callback is registered during static initialisation.
const int kMaterialRegistered = Register_State_Reset([] { g_material_state.Reset(); });

bool Listed(int index) { return index >= 0 && index < kEcStahlgueten; }

Familie Family(int index) { return index >= 0 && index <= kEcEdelstahl ? kEcGueten[index].family : kFNone; }

void Pad_Name(Stahlparameter* m) { Pad_Text(m->name, 26); }

}  // namespace

// The memset requires Stahlparameter to remain a plain struct without constructors or owning
// members.
void Clear_Stahlparameter(Stahlparameter* m) {
  if (!m) return;
  std::memset(m, 0, sizeof *m);
  Pad_Name(m);
}

// The defaults equal row 0 of kEcGueten (S235), matching the index and kind that clearing leaves
// at 0. Returns 0 for null, else 1.
int Init_Stahlparameter(Stahlparameter* m) {
  (void)kMaterialRegistered;
  if (!m) return 0;
  Clear_Stahlparameter(m);
  m->fy_40 = m->fy = 235, m->fu_40 = m->fu = 360;
  m->fy_80 = m->fy_over80 = 215, m->fu_80 = m->fu_over80 = 360;
  m->beta_w = 0.8;
  m->E = 210000;
  m->G = m->E / 2.6;
  m->nu = 0.3;
  m->alpha_T = 0.000012;
  return 1;
}

// A null source leaves the target cleared; copying onto itself must return first, because the
// clearing would destroy the source.
void Copy_Stahlparameter(const Stahlparameter* src, Stahlparameter* dst) {
  if (!dst || src == dst) return;
  Clear_Stahlparameter(dst);
  if (src) *dst = *src;
}

// Chooses fy/fu from the copied range fields, not from the grade table, so those must be filled
// beforehand. With src equal to dst the copy is skipped and the pair is reselected in place.
void Copy_Stahlparameter_Dicke(const Stahlparameter* src, Stahlparameter* dst, double t) {
  Copy_Stahlparameter(src, dst);
  if (!dst) return;
  if (t < 40.001)
    dst->fy = dst->fy_40, dst->fu = dst->fu_40;
  else if (t < 80.001)
    dst->fy = dst->fy_80, dst->fu = dst->fu_80;
  else
    dst->fy = dst->fy_over80, dst->fu = dst->fu_over80;
}

// Two null pointers do not count as equal. As fy and fu in force are compared, the same grade can
// differ by thickness: S235 at 20 mm has 235, at 60 mm 215.
int Compare_Stahlparameter(const Stahlparameter* a, const Stahlparameter* b) {
  if (!a || !b) return 0;
  if (a->user != b->user || a->index != b->index || a->kind != b->kind) return 0;
  auto near = [](double x, double y) { return std::fabs(x - y) <= 0.01; };
  if (!near(a->fy, b->fy) || !near(a->fu, b->fu) || !near(a->G, b->G) || !near(a->nu, b->nu) ||
      !near(a->alpha_T, b->alpha_T))
    return 0;
  // For table materials the range values follow from kind and index; only user materials can
  // differ in them.
  if (a->user) {
    const double va[8] = {a->fy_40, a->fu_40, a->fy_80, a->fu_80, a->fy_over80, a->fu_over80, a->E, a->beta_w};
    const double vb[8] = {b->fy_40, b->fu_40, b->fy_80, b->fu_80, b->fy_over80, b->fu_over80, b->E, b->beta_w};
    for (int i = 0; i < 8; ++i)
      if (!near(va[i], vb[i])) return 0;
  }
  return 1;
}

// Works on m in place and returns 1 only for faulty user values; table materials return 0. Errors
// go to list and to message boxes independently, and several can be reported in one call.
int Check_Stahlparameter(Stahlparameter* m, double t, FILE* list, int boxes, const char* prefix) {
  if (!m) return 0;
  if (!prefix) prefix = "";
  const char* lp = Get_Stahl_Zeilenanfang();
  int bad = 0;
  const double T = std::min(t, 80.0);
  if (m->kind == 0 && !m->user && t > 80.1 && boxes)
    PrintMessage("%sStahldicke t = %.1lf mm > 80 mm: Materialparameter überprüfen (ggf. vorgeben)", prefix, t);
  // Only kind 0 keeps a thickness above 80.1; otherwise it is capped at 80. A user material with t
  // = 100 therefore takes fy_over80 for kind 0 but fy_80 for kind 1.
  const double used = m->kind == 0 && t > 80.1 ? t : T;
  if (m->user) {
    if (m->kind == 2) {
      // User values of kind 2 have no thickness ranges here: the _40 pair applies to every t.
      m->fy = m->fy_40, m->fu = m->fu_40;
      if (m->fy < 1) {
        bad = 1;
        if (list)
          Oli_Para_Printf(list, "%s%s0,2%%-Dehngrenze f╬\\o╬r = %.1lf N/mm² < %.0lf N/mm²  %s\n", lp, prefix, m->fy,
                          1.0, Get_Marke_Fehler());
        if (boxes) PrintMessage("%s0,2%%-Dehngrenze fo = %.1lf N/mm² < %.0lf N/mm²", prefix, m->fy, 1.0);
      } else if (m->fu < m->fy - 1) {
        bad = 1;
        if (list)
          Oli_Para_Printf(list, "%s%sZugfestigkeit f╬\\u╬r = %.1lf N/mm² < f╬\\o╬r = %.0lf N/mm²  %s\n", lp, prefix,
                          m->fu, m->fy, Get_Marke_Fehler());
        if (boxes) PrintMessage("%sZugfestigkeit fu = %.1lf N/mm² < fo = %.0lf N/mm²", prefix, m->fu, m->fy);
      } else if (m->fy > m->fu) {
        // A shortfall of up to 1 N/mm² is accepted and levelled, so that fu is not below fy
        // afterwards: fy 200 with fu 199.5 becomes 200/200.
        m->fu = m->fy;
      }
    } else {
      // Indexes above 25 use the _40 pair at any thickness.
      if (used < 40.001 || m->index > 25)
        m->fy = m->fy_40, m->fu = m->fu_40;
      else if (used < 80.001)
        m->fy = m->fy_80, m->fu = m->fu_80;
      else
        m->fy = m->fy_over80, m->fu = m->fu_over80;
      if (m->fy < 1) {
        bad = 1;
        if (list)
          Oli_Para_Printf(list, "%s%sStreckgrenze f╬\\y╬r = %.1lf N/mm² < %.0lf N/mm²  %s\n", lp, prefix, m->fy, 1.0,
                          Get_Marke_Fehler());
        if (boxes) PrintMessage("%sStreckgrenze fy = %.1lf N/mm² < %.0lf N/mm²", prefix, m->fy, 1.0);
      }
      if (m->fu < m->fy - 0.001) {
        bad = 1;
        if (list)
          Oli_Para_Printf(list, "%s%sZugfestigkeit f╬\\u╬r = %.1lf N/mm² < Streckgrenze f╬\\y╬r = %.1lf N/mm²  %s\n",
                          lp, prefix, m->fu, m->fy, Get_Marke_Fehler());
        if (boxes)
          PrintMessage("%sZugfestigkeit fu = %.1lf N/mm² < Streckgrenze fy = %.1lf N/mm²", prefix, m->fu, m->fy);
      } else if (m->fu < m->fy) {
        // Same levelling as for kind 2, but with a tolerance of only 0.001.
        m->fu = m->fy;
      }
    }
    if (m->E < 1) {
      bad = 1;
      if (list)
        Oli_Para_Printf(list, "%s%sE-Modul E = %.1lf N/mm² < %.1lf N/mm²  %s\n", lp, prefix, m->E, 1.0,
                        Get_Marke_Fehler());
      if (boxes) PrintMessage("%sE-Modul E = %.1lf N/mm² < %.1lf N/mm²", prefix, m->E, 1.0);
    }
  } else if (m->kind == 0) {
    if (Listed(m->index)) {
      const EcGuete& g = kEcGueten[m->index];
      m->fy_40 = g.fy40, m->fu_40 = g.fu40;
      // The table has two ranges, so the value above 40 mm also fills the range above 80 mm.
      m->fy_80 = m->fy_over80 = g.fy80;
      m->fu_80 = m->fu_over80 = g.fu80;
      if (used < 40.001)
        m->fy = g.fy40, m->fu = g.fu40;
      else
        m->fy = g.fy80, m->fu = g.fu80;
      m->beta_w = g.beta_w;
    }
    m->E = 210000;
    const EC3_Params* nad = Get_NAD_EC3();
    // Must follow the table lookup, whose beta_w it replaces: S420 N/NL goes from 1.0 to 0.88.
    // S450 gets 0.85 through its S460 family.
    if (nad && nad->variant != 0) {
      if (Is_EC_S420(m->index)) m->beta_w = 0.88;
      if (Is_EC_S460(m->index)) m->beta_w = 0.85;
    }
  } else if (m->kind == 1) {
    // Positions 3, 7 and 11 are the "---" entries of the DIN name list; they fall back to the
    // position before, e.g. 7 to 6. The stored index changes too.
    if (m->index == 3 || m->index == 7 || m->index == 11) --m->index;
    if (m->index >= 0 && m->index <= 11) {
      const int code = Map_EC_Stahlguete_Code(m->index);
      const Stahlguete* row = Get_Stahlguete_Record(code);
      m->fy = Get_Stahlguete_Fy(code, T);
      m->fu = row->fu;
      // Thicknesses 1, 41 and 81 are probes, one inside each range; fu has a single value for all
      // three.
      m->fy_40 = Get_Stahlguete_Fy(code, 1);
      m->fy_80 = Get_Stahlguete_Fy(code, 41);
      m->fy_over80 = Get_Stahlguete_Fy(code, 81);
      m->fu_40 = m->fu_80 = m->fu_over80 = row->fu;
      m->beta_w = row->alpha_w;
    }
    m->E = 210000;
  } else if (m->kind == 2) {
    const Aluguete* a = Get_Aluguete_Record(m->index);
    m->fy_40 = m->fy_80 = m->fy_over80 = m->fy = a->f0;
    m->fu_40 = m->fu_80 = m->fu_over80 = m->fu = a->fu;
    m->beta_w = 0;
    m->E = 70000;
  }
  if (m->kind == 2) {
    m->nu = 0.3, m->G = m->E / 2.6, m->alpha_T = 18.0;
  } else if (m->kind == 0 || m->kind == 1) {
    // The factor is 1/2.6 = 1/(2·(1 + 0.3)), so E = 210000 gives G = 80769. User materials pass
    // here too: their nu, G and alpha_T are overwritten and only E is kept.
    m->nu = 0.3, m->G = m->E * 0.3846153846153846, m->alpha_T = 0.000012;
  }
  m->index2 = m->index;
  Pad_Name(m);
  return bad;
}

// The result lives in the ring and is overwritten by the tenth call after it, so copy it for
// longer use. Any index outside 0..25 yields an empty string but still uses up a slot.
const char* Get_EC_Stahlguete_Name(int index) {
  char* buf = g_material_state.names[g_material_state.next];
  g_material_state.next = (g_material_state.next + 1) % 10;
  buf[0] = '\0';
  if (index >= 0 && index <= 25) {
    std::snprintf(buf, 20, "%s", kEcGueten[index].name);
    Trim_Text(buf);
  }
  return buf;
}

// There is no upper thickness limit: S355 returns 335 for 60 mm and for 100 mm alike. dflt is
// returned only for an index outside the list.
double Get_EC_Stahlguete_Fy(int index, double dflt, double t) {
  if (!Listed(index)) return dflt;
  return t < 40.001 ? kEcGueten[index].fy40 : kEcGueten[index].fy80;
}

double Get_EC_Stahlguete_Fu(int index, double dflt, double t) {
  if (!Listed(index)) return dflt;
  return t < 40.001 ? kEcGueten[index].fu40 : kEcGueten[index].fu80;
}

double Get_EC_Stahlguete_Beta_w(int index, double dflt) { return Listed(index) ? kEcGueten[index].beta_w : dflt; }

// The first twelve indexes map one to one; later ones collapse to their family, e.g. 13 (S355 W)
// to 7 and 20 (S420 NH/NLH) to 33. Callers must handle -1 for kEcEdelstahl; other unknown indexes
// give 5.
int Map_EC_Stahlguete_Code(int index) {
  static constexpr int kCodes[12] = {5, 6, 7, 32, 8, 10, 33, 12, 9, 11, 34, 13};
  if (index >= 0 && index < 12) return kCodes[index];
  if (index == 12 || index == 15) return 5;
  if (index == kEcEdelstahl) return -1;
  switch (Family(index)) {
    case kF275: return 6;
    case kF355: return 7;
    case kF420: return 33;
    case kF460: return 12;
    default: return 5;
  }
}

// Inverts only the twelve direct codes, so a round trip can lose the variant: index 13 gives code
// 7, which returns as 2. Unknown codes become 0 (S235).
int Map_Stahlguete_Code_EC(int code) {
  switch (code) {
    case 5: return 0;
    case 6: return 1;
    case 7: return 2;
    case 32: return 3;
    case 8: return 4;
    case 10: return 5;
    case 33: return 6;
    case 12: return 7;
    case 9: return 8;
    case 11: return 9;
    case 34: return 10;
    case 13: return 11;
    default: return 0;
  }
}

int Is_EC_S235(int index) { return index >= 0 && index <= 25 && Family(index) == kF235; }
int Is_EC_S275(int index) { return index >= 0 && index <= 25 && Family(index) == kF275; }
int Is_EC_S355(int index) { return index >= 0 && index <= 25 && Family(index) == kF355; }
int Is_EC_S420(int index) { return index >= 0 && index <= 25 && Family(index) == kF420; }
// Also true for index 3 (S450) because of its family.
int Is_EC_S460(int index) { return index >= 0 && index <= 25 && Family(index) == kF460; }
int Is_EC_Wetterfest(int index) { return index == 12 || index == 13; }

// Runs once until the state is reset. Positions with code -1 have no grade and show "---".
void Init_DIN_Stahlguete_Namen() {
  if (g_material_state.din_filled) return;
  static constexpr int kCodes[12] = {5, 6, 7, -1, 8, 10, 12, -1, 9, 11, 13, -1};
  for (int i = 0; i < 12; ++i)
    std::snprintf(g_material_state.din_names[i], 16, "%s", kCodes[i] < 0 ? "---" : Get_Stahlguete_Name(kCodes[i]));
  g_material_state.din_filled = 1;
}

// Fills the list on first use. Unlike the EC names, each position has its own fixed buffer, so
// later calls do not overwrite it.
const char* Get_DIN_Stahlguete_Name(int position) {
  Init_DIN_Stahlguete_Namen();
  return position >= 0 && position < 12 ? g_material_state.din_names[position] : "";
}

// Shear strength f/(√3·gamma): 235 with gamma 1.0 gives 135.7. gamma must not be 0.
double Calc_Schubfestigkeit(double f, double gamma) { return f / (std::sqrt(3.0) * gamma); }
double Calc_Bemessungsfestigkeit(double f, double gamma) { return f / gamma; }

void Init_Blech(Blech* p) {
  if (!p) return;
  Clear_Stahlparameter(&p->material);
  p->t = p->b = p->l = 0;
}

void Copy_Blech(const Blech* src, Blech* dst) {
  if (!dst || src == dst) return;
  Init_Blech(dst);
  if (src) *dst = *src;
}

// Sizes count as equal within 0.01 mm; the materials must then match as well.
int Compare_Blech(const Blech* a, const Blech* b) {
  if (!a || !b) return 0;
  if (std::fabs(a->t - b->t) > 0.01 || std::fabs(a->b - b->b) > 0.01 || std::fabs(a->l - b->l) > 0.01) return 0;
  return Compare_Stahlparameter(&a->material, &b->material);
}

// Above 80.1 mm the material is switched to user values and 1 is returned; a repeated call sees
// the flag and returns 0. Thicknesses between 80 and 80.1 are treated as rounding and set to 80.
int Check_Blech_Dicke(Blech* p, const char* prefix, int boxes) {
  if (!p || p->material.user) return 0;
  if (p->t > 80.1) {
    if (boxes)
      PrintMessage("%sBlechdicke t = %.1lf mm > 80 mm -> Vorgabe der Stahlparameter notwendig", prefix ? prefix : "",
                   p->t);
    p->material.user = 1;
    return 1;
  }
  if (p->t > 80) p->t = 80;
  return 0;
}

// what is a bit mask: 0x40 thickness, 0x10 length, 0x20 width, 0x01 material; 0x41 checks
// thickness and material. A selected dimension below 1 mm is an error.
int Check_Blech(Blech* p, FILE* list, int boxes, int what, const char* prefix) {
  if (!p) return 0;
  if (!prefix) prefix = "";
  const char* lp = Get_Stahl_Zeilenanfang();
  int dim_bad = 0;
  struct Dim {
    int bit;
    double value;
    const char* list_fmt;
    const char* box_fmt;
  } dims[] = {
      {0x40, p->t, "%s%sBlechdicke t = %.1lf mm < %.0lf mm  %s\n", "%sBlechdicke t = %.1lf mm < %.0lf mm"},
      {0x10, p->l, "%s%sBlechlänge l = %.1lf mm < %.0lf mm  %s\n", "%sBlechlänge l = %.1lf mm < %.0lf mm"},
      {0x20, p->b, "%s%sBlechbreite b = %.1lf mm < %.0lf mm  %s\n", "%sBlechbreite b = %.1lf mm < %.0lf mm"},
  };
  for (const Dim& d : dims) {
    if (!(what & d.bit) || d.value >= 1) continue;
    dim_bad = 1;
    if (list) Oli_Para_Printf(list, d.list_fmt, lp, prefix, d.value, 1.0, Get_Marke_Fehler());
    if (boxes) PrintMessage(d.box_fmt, prefix, d.value, 1.0);
  }
  int mat = 0;
  // Runs even after a bad dimension, so one call reports everything. It also updates the strengths
  // in p->material for p->t; without bit 0x01 they stay as they were.
  if (what & 0x01) mat = Check_Stahlparameter(&p->material, p->t, list, boxes, prefix);
  return mat ? mat : dim_bad;
}
