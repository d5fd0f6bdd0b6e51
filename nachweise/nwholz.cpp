/*
 * Works out kmod for timber verifications and writes their factor tables, as output lists and as
 * run records. Each entry is first resolved to its action, which then selects kmod and ψ2.
 * Extremal rules of types 121 and 221 are split into cumulative kmod groups unless they contain an
 * accidental or earthquake action, while a load collective takes the one largest kmod among its
 * entries. Types 121 to 123 draw on the settings and tables, types 221, 222 and 224 on the
 * parameters of the active NAD. The 221 extremal record also relies on the action the situation
 * tests leave in the shared tables.
 */
#include "nachweise/nwholz.h"

#include <cmath>
#include <new>

#include "nachweise/nwfaktor.h"
#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// While this is nonzero, Build_Kmod_Gruppen returns false, so callers take the path for groups
// that could not be built. The reset registered below puts it back to 0 together with the other
// state.
int g_nwholz_ohne_speicher = 0;
const int kNwholzRegistered = Register_State_Reset([] { g_nwholz_ohne_speicher = 0; });

// The result is a column index into the kdef and kmod tables of EC5_Params, so a setting outside 0
// to 2 falls back to 0 instead of reading past them.
int Nwholz_Klasse() {
  const int k = Xnchw_Settings().nutzungsklasse;
  return k >= 0 && k <= 2 ? k : 0;
}

// γM of EN 1995: solid, glued laminated, accidental, fire.
double Nwholz_Gamma_M_EC5(int i) {
  const EC5_Params* p = Get_NAD_EC5();
  switch (i) {
    case 0: return p->gamma_m_solid;
    case 1: return p->gamma_m_glulam;
    case 2: return p->gamma_m_accidental;
    default: return p->gamma_m_fire;
  }
}

// Types 221 and 222 take kdef from here by service class, whereas types 122 and 123 use the k_def
// value held in the settings.
double Nwholz_Kdef_EC5() { return Get_NAD_EC5()->kdef[Nwholz_Klasse()]; }

// With basis 0 an entry's number is that of an action; otherwise it names a load case, whose
// action is returned. The result is null if the load case is not found or has no action, so
// callers must test it.
const Xnchw_Tab_Einwirkung* Nwholz_Action(const Xnchw_Extremierung* e, int i) {
  const int nummer = e->eintraege[i].nummer;
  if (e->basis == 0) return Find_Tab_Einwirkung(nummer);
  const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(nummer);
  return lf ? lf->einwirkung : nullptr;
}

// The action must not be null. A kled outside 0 to 4 gives 0, which later keeps the entry out of
// every kmod group.
double Nwholz_Kmod_121(const Xnchw_Tab_Einwirkung* a) { return a->kled >= 0 && a->kled <= 4 ? Get_Holz_Kmod(a->kled) : 0; }

// The four values go out rounded to two decimals, in the column order of the printed heads: ψ dom,
// ψ sub, γ sup, γ inf.
void Nwholz_Row(FILE* f, int nummer, double a, double b, double c, double d) {
  Vuk_Fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f\n", nummer, a, b, c, d);
}

// Head of a record with a single factor table; the caller must then write the table and close it
// with Nwholz_Tail.
void Nwholz_Head_1(FILE* f, int nummer, int flags, int n, const char* name) {
  Vuk_Fprintf(f, "    %d %d %d '%s' 1 /\n", nummer, flags, n, name);
}

// Head of a record with several partial tables. The number of cases is written ahead of them, so
// it must match the number of parts the caller goes on to write.
void Nwholz_Head_2(FILE* f, int nummer, int flags, int n, const char* name, int cases) {
  Vuk_Fprintf(f, "    %d %d %d '%s' 2 /\n", nummer, flags, n, name);
  Vuk_Fprintf(f, "    %d / \n", cases);
}

// Ends the factor tables and appends the rule's own entries. These are the stored factors, not the
// ones modified for creep: a row shown as 1.18 in a table can still appear here as 1.000000.
void Nwholz_Tail(FILE* f, const Xnchw_Extremierung* e) {
  Vuk_Fprintf(f, " / #EOF\n");
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    Vuk_Fprintf(f, "        %d %f %f %f %f /\n", en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
  }
}

// Same closing for a load collective, whose entries carry a load case and two factors instead of
// four.
void Nwholz_Tail(FILE* f, const Xnchw_Lastkollektiv* lk) {
  Vuk_Fprintf(f, " / #EOF\n");
  for (int i = 0; i < lk->n_eintraege; ++i) {
    const Xnchw_Lkom_Eintrag& en = lk->eintraege[i];
    Vuk_Fprintf(f, "        %d %f %f /\n", en.lastfall, en.faktor_1, en.faktor_2);
  }
}

// 1 accidental, 2 earthquake, 0 persistent and transient; the earthquake
// test first, so that the accidental one leaves its action found last.
int Nwholz_Situation(const Xnchw_Extremierung* e) {
  const int erdbeben = Extremierung_Has_Erdbeben(e);
  const int sonderlast = Extremierung_Has_Sonderlast(e);
  return sonderlast ? 1 : erdbeben ? 2 : 0;
}

// The test order matters here as well: both tests run, and the accidental one wins if both kinds
// of action are present.
int Nwholz_Situation(const Xnchw_Lastkollektiv* lk) {
  const int erdbeben = Lastkollektiv_Has_Erdbeben(lk);
  const int sonderlast = Lastkollektiv_Has_Sonderlast(lk);
  return sonderlast ? 1 : erdbeben ? 2 : 0;
}

// The rows of the groups: the table of types 121 and 221.
int Nwholz_Gruppen_OLI(FILE* f, const Xnchw_Extremierung* e, bool ec5) {
  if (!f || !e) return 0;
  // If the groups cannot be built, only the end marker is written and the result is still 1. The
  // start of the table is not written here either, so it has to be in the file already.
  Kmod_Gruppen g;
  if (Build_Kmod_Gruppen(e, ec5, &g)) {
    for (int k = 1; k <= static_cast<int>(g.kmod.size()); ++k) {
      Vuk_Fprintf(f, " ╬{╬R0xf00} ╬bGruppe %d: kmod = %.2f╬r\n", k, g.kmod[k - 1]);
      // Groups are cumulative: table k repeats the entries of all lower groups, because a
      // combination takes the kmod of its entry with the largest value.
      for (int i = 0; i < e->n_eintraege; ++i)
        if (g.gruppe[i] >= 1 && g.gruppe[i] <= k) {
          const Xnchw_Extr_Eintrag& en = e->eintraege[i];
          Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
        }
    }
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  return 1;
}

const char* Nwholz_Entry_Head(const Xnchw_Extremierung* e) { return e->basis == 0 ? " Einw." : "  LF  "; }
constexpr char kNwholzHead4[] = "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n";

// The rule's record of the persistent and transient situation by kmod
// groups (types 121 and 221); false without memory for the groups.
bool Nwholz_Gruppen_Run(FILE* f, const Xnchw_Extremierung* e, int flags, bool ec5) {
  Kmod_Gruppen g;
  // The groups are built before anything is written, so a failure leaves no half-finished record
  // in the file.
  if (!Build_Kmod_Gruppen(e, ec5, &g)) return false;
  const int n = static_cast<int>(g.kmod.size());
  Nwholz_Head_2(f, e->nummer, flags, e->n_eintraege, e->name, n);
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  for (int k = 1; k <= n; ++k) {
    // Count_In uses the same condition as the row loop below, so the announced number of entries
    // equals the number of rows; change both together.
    Vuk_Fprintf(f, "    %d %d %d 'Fall %d (kmod=%.2f)' 1 /\n", k, flags, g.Count_In(k), k, g.kmod[k - 1]);
    if (!ec5) {
      Vuk_Fprintf(f, "    0 2 0 %f %f \n", s.gamma_m, g.kmod[k - 1]);
    } else {
      // With auto_art 4 the accidental γM replaces both the solid and the glued laminated value;
      // otherwise the two are written separately, with kmod between them.
      const bool lowlands = e->auto_art == 4;
      const double g1 = lowlands ? Nwholz_Gamma_M_EC5(2) : Nwholz_Gamma_M_EC5(0);
      const double g2 = lowlands ? Nwholz_Gamma_M_EC5(2) : Nwholz_Gamma_M_EC5(1);
      Vuk_Fprintf(f, "    0 3 0 %f %f %f \n", g1, g.kmod[k - 1], g2);
    }
    for (int i = 0; i < e->n_eintraege; ++i)
      if (g.gruppe[i] >= 1 && g.gruppe[i] <= k) {
        const Xnchw_Extr_Eintrag& en = e->eintraege[i];
        Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
      }
  }
  Nwholz_Tail(f, e);
  return true;
}

// Rows of part B of type 122 and 222 (creep by ψ2 × kdef).
void Nwholz_Rows_Kriechen_122(FILE* f, const Xnchw_Extremierung* e, double kdef, bool with_psi2) {
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    const Xnchw_Tab_Einwirkung* a = Nwholz_Action(e, i);
    // An entry without an action counts with ψ2 = 1, so it creeps in full.
    const double psi2 = a ? Get_Psi2_DIN1055(a) : 1.0;
    const double c = psi2 * kdef;
    // An action with art 1 keeps only the creep share c, since its instantaneous deflection is not
    // part of this check. Others add c to their own ψ: with kdef 0.6, ψ2 0.3 and factors 1.0 and
    // 0.7, c is 0.18 and the row shows 1.18 and 0.88.
    if (a && a->art == 1) {
      if (with_psi2) Vuk_Fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f    -\n", en.nummer, c, c, en.faktor[2], en.faktor[3]);
      else Nwholz_Row(f, en.nummer, c, c, en.faktor[2], en.faktor[3]);
    } else if (with_psi2) {
      Vuk_Fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f  %5.2f\n", en.nummer, en.faktor[0] + c, en.faktor[1] + c,
                  en.faktor[2], en.faktor[3], psi2);
    } else {
      Nwholz_Row(f, en.nummer, en.faktor[0] + c, en.faktor[1] + c, en.faktor[2], en.faktor[3]);
    }
  }
}

// Eurocode counterpart of the ψ2 lookup in type 122, with the same value of 1 for an entry without
// an action.
double Nwholz_Psi2_EC(const Xnchw_Tab_Einwirkung* a) { return a ? Get_Psi2_Eurocode(a) : 1.0; }

// Rows of w_fin of type 222 (with the ψ2 column in the output list).
void Nwholz_Rows_222_Fin(FILE* f, const Xnchw_Extremierung* e, double kdef, bool with_psi2) {
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    const Xnchw_Tab_Einwirkung* a = Nwholz_Action(e, i);
    const double psi2 = Nwholz_Psi2_EC(a);
    double d, s;
    // Art 1 gets 1 + kdef in both ψ columns, for example 1.60 with kdef 0.6. Other actions use a
    // fixed 1 as the dominant share, not faktor[0]; with ψ2 0.3 and faktor[1] 0.7 this gives 1.18
    // and 0.88.
    if (a && a->art == 1) {
      d = s = 1 + kdef;
    } else {
      d = 1 + psi2 * kdef;
      s = en.faktor[1] + psi2 * kdef;
    }
    if (with_psi2)
      Vuk_Fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f  %5.2f\n", en.nummer, d, s, en.faktor[2], en.faktor[3], psi2);
    else
      Nwholz_Row(f, en.nummer, d, s, en.faktor[2], en.faktor[3]);
  }
}

// The quasi-permanent form uses ψ2 both as dominant and as subordinate factor and puts creep into
// the γ columns instead: with kdef 0.6, a γ of 1.0 becomes 1.60.
void Nwholz_Rows_222_Net_Quasi(FILE* f, const Xnchw_Extremierung* e, double kdef) {
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    const double psi2 = Nwholz_Psi2_EC(Nwholz_Action(e, i));
    Nwholz_Row(f, en.nummer, psi2, psi2, (1 + kdef) * en.faktor[2], (1 + kdef) * en.faktor[3]);
  }
}

}  // namespace

// --- kmod ------------------------------------------------------------------------------

double Get_Holz_Kmod(int index) {
  (void)kNwholzRegistered;
  // An index outside the five stored values gives 0, which the group and maximum searches treat as
  // no kmod.
  return index >= 0 && index <= 4 ? Xnchw_Settings().k_mod[index] : 0.0;
}

// Returns 0 for a missing action or a kled outside 0 to 4, so the table is never indexed out of
// range and callers may pass null.
double Get_EC5_Kmod(const Xnchw_Tab_Einwirkung* a) {
  if (!a || a->kled < 0 || a->kled > 4) return 0.0;
  const EC5_Params* p = Get_NAD_EC5();
  const int k = Nwholz_Klasse();
  // If the NAD asks for it, flagged actions of art 2 and kategorie 7 take the mean of rows 3 and
  // 4, whatever their own kled: 0.90 and 1.10 would give 1.00.
  if (a->zusatzflag && p->na1_index_b && a->art == 2 && a->kategorie == 7)
    return (p->kmod[3][k] + p->kmod[4][k]) / 2;
  return p->kmod[a->kled][k];
}

namespace {

// Finds the largest kmod among the load cases; 0.6 and 0.9 give 0.9. Entries with no load case or
// action are skipped, and the result is 0 if none remains or the list is null. This differs from
// the groups, where such an entry counts with 0.01.
double Nwholz_Lkom_Kmod(int count, const Xnchw_Lkom_Eintrag* entries, bool ec5) {
  double best = 0;
  for (int i = 0; i < count && entries; ++i) {
    const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(entries[i].lastfall);
    if (!lf || !lf->einwirkung) continue;
    const double k = ec5 ? Get_EC5_Kmod(lf->einwirkung) : Nwholz_Kmod_121(lf->einwirkung);
    if (k > best) best = k;
  }
  return best;
}

}  // namespace

double Lkom_Holz_Kmod(int count, const Xnchw_Lkom_Eintrag* entries) { return Nwholz_Lkom_Kmod(count, entries, false); }
double Lkom_EC5_Kmod(int count, const Xnchw_Lkom_Eintrag* entries) { return Nwholz_Lkom_Kmod(count, entries, true); }

// Counts the entries of groups 1 to g together, not of group g alone. Entries marked 0 belong to
// no group and are left out.
int Kmod_Gruppen::Count_In(int g) const {
  int n = 0;
  for (int v : gruppe)
    if (v >= 1 && v <= g) ++n;
  return n;
}

void Set_Kmod_Gruppen_Ohne_Speicher(int on) { g_nwholz_ohne_speicher = on; }

// Groups entries by rising kmod. Values 0.6, 0.9, 0.6 and 0.01 give the groups 3, 1... in order of
// size: 0.01 is group 1, both 0.6 are group 2 and 0.9 is group 3, so Count_In(2) is 3 and
// Count_In(3) is 4. The output is cleared first, so a failed call leaves it empty. A rule without
// entries succeeds with no groups.
bool Build_Kmod_Gruppen(const Xnchw_Extremierung* e, bool ec5, Kmod_Gruppen* out) {
  *out = Kmod_Gruppen{};
  if (g_nwholz_ohne_speicher || !e) return false;
  const int n = e->eintraege ? e->n_eintraege : 0;
  out->wert.resize(n);
  out->gruppe.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    const Xnchw_Tab_Einwirkung* a = Nwholz_Action(e, i);
    // An entry without an action gets 0.01 rather than 0. It therefore lands in the lowest group
    // and, as groups are cumulative, appears in every table.
    out->wert[i] = !a ? 0.01 : ec5 ? Get_EC5_Kmod(a) : Nwholz_Kmod_121(a);
  }
  double t = 0;
  // There are at most six groups. An entry still unassigned after the sixth pass, or one with kmod
  // 0, keeps group 0 and appears in no table.
  for (int g = 1; g <= 6; ++g) {
    int first = -1;
    for (int i = 0; i < n; ++i)
      if (out->wert[i] > t && (first < 0 || out->wert[i] < out->wert[first])) first = i;
    if (first < 0) break;
    const double smallest = out->wert[first];
    // The tolerance puts values that differ only by rounding into the same group.
    for (int i = 0; i < n; ++i)
      if (std::fabs(out->wert[i] - smallest) < 0.0001) out->gruppe[i] = g;
    out->kmod.push_back(smallest);
    // Raising the threshold by the same tolerance keeps the next pass from picking the group just
    // formed.
    t = smallest + 0.0001;
  }
  return true;
}

// --- Output list ------------------------------------------------------------------------

int Write_Kmod_Gruppen_OLI(FILE* f, const Xnchw_Extremierung* e) { return Nwholz_Gruppen_OLI(f, e, false); }
int Write_EC5_Kmod_Gruppen_OLI(FILE* f, const Xnchw_Extremierung* e) { return Nwholz_Gruppen_OLI(f, e, true); }

// Writes two tables: part A for the variable actions without creep, part B with the creep factors
// built from k_def and ψ2. Returns 0 without writing if the file or the rule is missing.
int Write_Extr_122_OLI(FILE* f, const Xnchw_Extremierung* e, int nachweis) {
  if (!f || !e) return 0;
  const double kdef = Xnchw_Settings().k_def;
  Vuk_Fprintf(f, "#SHOWTABLE\n0 1 3\n ╬H%d: %s╬r\n \n", e->nummer, e->name);
  Vuk_Fprintf(f,
              " ╬HA:╬r Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis A:╬r  w╬TQ,inst╬r ¾ w╬TA,zul╬r\n",
              nachweis);
  Vuk_Fprintf(f, " mit w╬TQ,inst╬r = Durchbiegungen aus ╬_veränderlichen╬r Einwirkungen ╬_ohne╬r Kriecheinfluss\n");
  Vuk_Fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s", Nwholz_Entry_Head(e), kNwholzHead4);
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    const Xnchw_Tab_Einwirkung* a = Nwholz_Action(e, i);
    // Actions with art 1 are listed with zeros instead of being dropped, so the table still shows
    // every entry.
    if (a && a->art == 1) Nwholz_Row(f, en.nummer, 0, 0, 0, 0);
    else Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  Vuk_Fprintf(f, "#SHOWTABLE\n0 0 4\n");
  Vuk_Fprintf(f,
              " ╬HB:╬r Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis B:╬r  w╬Tfin╬r - w╬TG,inst╬r ¾ "
              "w╬TB,zul╬r\n",
              nachweis);
  Vuk_Fprintf(f,
              " Erläuterung: Die zeitabhängigen Verformungen (Kriecheinfluss) in w╬Tfin╬r werden mit dem "
              "Verformungsbeiwert k╬Tdef╬r = %.2f berücksichtigt.\n",
              kdef);
  Vuk_Fprintf(f,
              " Unter Anwendung der DIN 1052:2004-08 Abs. 8.3 Gleichungen (6), (7) und (8) ergeben sich hierdurch "
              "modifizierte Kombinationsbeiwerte:\n");
  Vuk_Fprintf(f,
              " für ständige Einwirkungen: ©╬Tdom╬r = ©╬Tsub╬r = k╬Tdef╬r;   für veränderlich Einwirkungen: ©╬Tdom╬r "
              "= 1 + ©╬T2╬r k╬Tdef╬r  und  ©╬Tsub╬r = ©╬T0╬r + ©╬T2╬r k╬Tdef╬r\n");
  Vuk_Fprintf(f, "1 0 -1 -1 3\n6.0 18.5 31.5\n%s  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r    ©╬T2╬r\n",
              Nwholz_Entry_Head(e));
  // The last argument adds the ψ2 column announced in the head above; it shows a dash for art 1.
  Nwholz_Rows_Kriechen_122(f, e, kdef, true);
  Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  return 1;
}

// Creep goes into the γ columns alone here and ψ stays as stored: with k_def 0.6, a γ of 1.0 is
// listed as 1.60.
int Write_Extr_123_OLI(FILE* f, const Xnchw_Extremierung* e, int nachweis) {
  if (!f || !e) return 0;
  const double kdef = Xnchw_Settings().k_def;
  Vuk_Fprintf(f, "#SHOWTABLE\n0 1 4\n ╬H%d: %s╬r\n \n", e->nummer, e->name);
  Vuk_Fprintf(f,
              " Extremalbildungsvorschrift zum Nachweis %d: w╬Tfin╬r ¾ w╬Tzul╬r mit w╬Tfin╬r = Durchbiegung unter "
              "Berücksichtigung des Kriecheinflusses.\n",
              nachweis);
  Vuk_Fprintf(f,
              " Die zeitabhängigen Verformungen (Kriecheinfluss) werden durch Multiplikation der "
              "Teilsicherheitsfaktoren mit (1 + k╬Tdef╬r)\n");
  Vuk_Fprintf(f, " berücksichtigt. (k╬Tdef╬r = %.2f)\n", kdef);
  Vuk_Fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s", Nwholz_Entry_Head(e), kNwholzHead4);
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], (1 + kdef) * en.faktor[2], (1 + kdef) * en.faktor[3]);
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  return 1;
}

// Elements 1 to 3 of optionen switch the parts for w_inst, w_fin and w_net,fin, so the array needs
// at least four elements. With all three off nothing is written, yet the result is 1.
int Write_Extr_222_OLI(FILE* f, const Xnchw_Extremierung* e, int nachweis, const int* optionen) {
  if (!f || !e || !optionen) return 0;
  const double kdef = Nwholz_Kdef_EC5();
  const char* labels[3] = {"(erste Teilkombination)", "(zweite Teilkombination)", "(dritte Teilkombination)"};
  int written = 0;
  // The label follows the count of parts written so far, not the option number: with only options
  // 2 and 3 set, w_fin is headed as the first partial combination.
  auto heading = [&]() { Vuk_Fprintf(f, "#SHOWTABLE\n0 1 2\n ╬H%d: %s╬r %s\n \n", e->nummer, e->name, labels[written++]); };
  if (optionen[1]) {
    heading();
    Vuk_Fprintf(f, " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tinst╬r", nachweis);
    Vuk_Fprintf(f, " (Durchbiegungen auf charakteristischem Niveau ohne Kriecheinfluss)\n");
    Vuk_Fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s", Nwholz_Entry_Head(e), kNwholzHead4);
    for (int i = 0; i < e->n_eintraege; ++i) {
      const Xnchw_Extr_Eintrag& en = e->eintraege[i];
      Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
    }
    Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  }
  const char* head5 = "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r   (©╬T2╬r)\n";
  if (optionen[2]) {
    heading();
    Vuk_Fprintf(f,
                " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tfin╬r (= w╬Tinst╬r + w╬Tcreep╬r = "
                "w╬Tinst╬r mit Kriecheinfluss); k╬Tdef╬r = %.2f\n",
                nachweis, kdef);
    Vuk_Fprintf(f, "1 0 -1 -1 3\n6.0 18.5 31.0\n%s%s", Nwholz_Entry_Head(e), head5);
    Nwholz_Rows_222_Fin(f, e, kdef, true);
    Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  }
  if (optionen[3]) {
    heading();
    // With value 1 the net final deflection reuses the rows of w_fin; otherwise it gets the
    // quasi-permanent rows and a table without the ψ2 column. Write_Extr_222_Run makes the same
    // choice, so keep the two in step.
    if (Get_NAD_EC5()->w_inst_combination == 1) {
      Vuk_Fprintf(f,
                  " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tnet,fin╬r (charakteristische "
                  "Netto-Enddurchbiegung); k╬Tdef╬r = %.2f\n",
                  nachweis, kdef);
      Vuk_Fprintf(f, "1 0 -1 -1 3\n6.0 18.5 31.0\n%s%s", Nwholz_Entry_Head(e), head5);
      Nwholz_Rows_222_Fin(f, e, kdef, true);
    } else {
      Vuk_Fprintf(f,
                  " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tnet,fin╬r (quasiständige "
                  "Netto-Enddurchbiegung); k╬Tdef╬r = %.2f\n",
                  nachweis, kdef);
      Vuk_Fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s", Nwholz_Entry_Head(e), kNwholzHead4);
      Nwholz_Rows_222_Net_Quasi(f, e, kdef);
    }
    Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  }
  return 1;
}

// --- Run records ------------------------------------------------------------------------

int Write_Extr_121_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Extremierung* e, int flags) {
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  // An accidental or earthquake rule has one kmod from the tables for all entries and needs no
  // groups. Only the default case can return 0, when the groups cannot be built.
  switch (Nwholz_Situation(e)) {
    case 1:
      Nwholz_Head_1(f, e->nummer, flags, e->n_eintraege, e->name);
      Vuk_Fprintf(f, "    0 2 0 %f %f \n", s.gamma_m_ag, t.kmod_sonderlast);
      Nwholz_Tail(f, e);
      return 1;
    case 2:
      Nwholz_Head_1(f, e->nummer, flags, e->n_eintraege, e->name);
      Vuk_Fprintf(f, "    0 2 0 %f %f \n", s.gamma_m_2, t.kmod_erdbeben);
      Nwholz_Tail(f, e);
      return 1;
    default:
      return Nwholz_Gruppen_Run(f, e, flags, false) ? 1 : 0;
  }
}

int Write_Extr_221_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Extremierung* e, int flags) {
  // Cleared before the situation tests so that an action found for an earlier rule cannot supply
  // the kmod below. If it stays null, Get_EC5_Kmod returns 0.
  Xnchw_Tabs().gefunden = nullptr;
  const int situation = Nwholz_Situation(e);
  if (situation == 0) return Nwholz_Gruppen_Run(f, e, flags, true) ? 1 : 0;
  const double kmod = Get_EC5_Kmod(Xnchw_Tabs().gefunden);
  Nwholz_Head_1(f, e->nummer, flags, e->n_eintraege, e->name);
  if (situation == 1)
    Vuk_Fprintf(f, "    0 3 0 %f %f %f\n", Nwholz_Gamma_M_EC5(2), kmod, Nwholz_Gamma_M_EC5(2));
  else
    Vuk_Fprintf(f, "    0 3 0 %f %f %f\n", Nwholz_Gamma_M_EC5(0), kmod, Nwholz_Gamma_M_EC5(1));
  Nwholz_Tail(f, e);
  return 1;
}

// A collective is one fixed combination, so its largest kmod applies in every situation and only
// γM changes: gamma_m_ag if accidental, gamma_m_2 for earthquake, gamma_m otherwise.
int Write_Lkom_121_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Lastkollektiv* lk, int flags) {
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  const int situation = Nwholz_Situation(lk);
  const double gamma = situation == 1 ? s.gamma_m_ag : situation == 2 ? s.gamma_m_2 : s.gamma_m;
  const double kmod = lk->n_eintraege > 0 ? Lkom_Holz_Kmod(lk->n_eintraege, lk->eintraege) : 0.0;
  Nwholz_Head_1(f, lk->nummer, flags, lk->n_eintraege, lk->name);
  Vuk_Fprintf(f, "    0 2 0 %f %f \n", gamma, kmod);
  Nwholz_Tail(f, lk);
  return 1;
}

// Only the accidental situation changes γM, using one value in both places; earthquake shares the
// solid and glued laminated pair with the persistent case.
int Write_Lkom_221_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Lastkollektiv* lk, int flags) {
  const int situation = Nwholz_Situation(lk);
  const double kmod = lk->n_eintraege > 0 ? Lkom_EC5_Kmod(lk->n_eintraege, lk->eintraege) : 0.0;
  Nwholz_Head_1(f, lk->nummer, flags, lk->n_eintraege, lk->name);
  if (situation == 1)
    Vuk_Fprintf(f, "    0 3 0 %f %f %f \n", Nwholz_Gamma_M_EC5(2), kmod, Nwholz_Gamma_M_EC5(2));
  else
    Vuk_Fprintf(f, "    0 3 0 %f %f %f \n", Nwholz_Gamma_M_EC5(0), kmod, Nwholz_Gamma_M_EC5(1));
  Nwholz_Tail(f, lk);
  return 1;
}

// Run counterpart of Write_Extr_122_OLI with the same factors in both parts, but without the ψ2
// column.
int Write_Extr_122_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Extremierung* e, int flags) {
  const double kdef = Xnchw_Settings().k_def;
  Nwholz_Head_2(f, e->nummer, flags, e->n_eintraege, e->name, 2);
  Vuk_Fprintf(f, "    1 %d %d 'Teil A: wQ,inst < wA,req' 1 /\n    1 0 0   1 \n", flags, e->n_eintraege);
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    const Xnchw_Tab_Einwirkung* a = Nwholz_Action(e, i);
    // The part head announces n_eintraege rows, so entries with art 1 must be written as zeros and
    // not skipped.
    if (a && a->art == 1) Nwholz_Row(f, en.nummer, 0, 0, 0, 0);
    else Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
  }
  Vuk_Fprintf(f, "    2 %d %d 'Teil B: wfin - wG,inst < wB,req' 1 /\n    1 0 0   2 \n", flags, e->n_eintraege);
  Nwholz_Rows_Kriechen_122(f, e, kdef, false);
  Nwholz_Tail(f, e);
  return 1;
}

// Each entry closes its own line and the γ factors already include 1 + kdef, so this record has
// neither a separate table nor the common tail.
int Write_Extr_123_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Extremierung* e, int flags) {
  const double kdef = Xnchw_Settings().k_def;
  Vuk_Fprintf(f, "    %d %d %d '%s' /\n", e->nummer, flags, e->n_eintraege, e->name);
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    Vuk_Fprintf(f, "        %d %f %f %f %f /\n", en.nummer, en.faktor[0], en.faktor[1], (1 + kdef) * en.faktor[2],
                (1 + kdef) * en.faktor[3]);
  }
  return 1;
}

int Write_Extr_222_Run(FILE* f, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags) {
  const int* o = v ? v->optionen : nullptr;
  // A missing verification or option array switches all parts off; the record then has 0 cases and
  // consists of head and tail only.
  const int on[3] = {o && o[1], o && o[2], o && o[3]};
  const double kdef = Nwholz_Kdef_EC5();
  Nwholz_Head_2(f, e->nummer, flags, e->n_eintraege, e->name, on[0] + on[1] + on[2]);
  int p = 1;
  if (on[0]) {
    // The part number p runs on over the parts actually written, while the letter and the last
    // digit stay fixed: with only options 1 and 3, 'Teil C' is part 2 but keeps its 3.
    Vuk_Fprintf(f, "    %d %d %d 'Teil A: winst' 1 /\n    1 0 0   1 \n", p++, flags, e->n_eintraege);
    for (int i = 0; i < e->n_eintraege; ++i) {
      const Xnchw_Extr_Eintrag& en = e->eintraege[i];
      Nwholz_Row(f, en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
    }
  }
  if (on[1]) {
    Vuk_Fprintf(f, "    %d %d %d 'Teil B: wfin' 1 /\n    1 0 0   2 \n", p++, flags, e->n_eintraege);
    Nwholz_Rows_222_Fin(f, e, kdef, false);
  }
  if (on[2]) {
    Vuk_Fprintf(f, "    %d %d %d 'Teil C: wnet,fin' 1 /\n    1 0 0   3 \n", p++, flags, e->n_eintraege);
    if (Get_NAD_EC5()->w_inst_combination == 1) Nwholz_Rows_222_Fin(f, e, kdef, false);
    else Nwholz_Rows_222_Net_Quasi(f, e, kdef);
  }
  Nwholz_Tail(f, e);
  return 1;
}

// In the fire case kmod is written as a constant 1.00 between two equal fire γM, so neither groups
// nor a situation test are needed.
int Write_Extr_224_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Extremierung* e, int flags) {
  Nwholz_Head_1(f, e->nummer, flags, e->n_eintraege, e->name);
  Vuk_Fprintf(f, "    0 3 0 %.2f 1.00 %.2f \n", Nwholz_Gamma_M_EC5(3), Nwholz_Gamma_M_EC5(3));
  Nwholz_Tail(f, e);
  return 1;
}

int Write_Lkom_224_Run(FILE* f, const Xnchw_Nachweis*, const Xnchw_Lastkollektiv* lk, int flags) {
  Nwholz_Head_1(f, lk->nummer, flags, lk->n_eintraege, lk->name);
  Vuk_Fprintf(f, "    0 3 0 %.2f 1.00 %.2f \n", Nwholz_Gamma_M_EC5(3), Nwholz_Gamma_M_EC5(3));
  Nwholz_Tail(f, lk);
  return 1;
}

// Hands out pointers into the settings themselves, so a value written through them takes effect
// the next time the functions above read it. Null arguments are skipped, which lets a caller ask
// for single values.
void Get_Holz_Einstellungen(int** nutzungsklasse, int** modus_1, int** modus_2, int** grenzwerte_norm,
                            double** gamma_m, double** gamma_m_2, double** gamma_m_ag, double** k_mod, double** k_def,
                            double** g1, double** g2, double** g3, double** g4, double** g5, double** g6) {
  Xnchw_Einstellungen& s = Xnchw_Settings();
  if (nutzungsklasse) *nutzungsklasse = &s.nutzungsklasse;
  if (modus_1) *modus_1 = &s.holz_modus_1;
  if (modus_2) *modus_2 = &s.holz_modus_2;
  if (grenzwerte_norm) *grenzwerte_norm = &s.grenzwerte_norm;
  if (gamma_m) *gamma_m = &s.gamma_m;
  if (gamma_m_2) *gamma_m_2 = &s.gamma_m_2;
  if (gamma_m_ag) *gamma_m_ag = &s.gamma_m_ag;
  // This points to the first of the k_mod values that Get_Holz_Kmod reads by index 0 to 4; the
  // other pointers from nutzungsklasse to k_def refer to single values.
  if (k_mod) *k_mod = s.k_mod;
  if (k_def) *k_def = &s.k_def;
  double** g[6] = {g1, g2, g3, g4, g5, g6};
  for (int i = 0; i < 6; ++i)
    if (g[i]) *g[i] = &s.grenzwerte[i];
}
