/*
 * Turns the outcome of a pile's steel check into German list text: a description table, the
 * summary lines of a point and a message for a plastic check that cannot be made. Create_Stp_Oli
 * opens the list file, Write_Stp_Oli finds the matching check record and lets the installed build
 * callback fill a Stp_Daten, and Write_Stp_Text prints it. The shared g_stahltxt holds the
 * callbacks and the path of a list that was written and closed without error. The source must
 * therefore be installed before the list is created, and the include can only follow a successful
 * creation.
 */
#include "calcrun/stahltxt.h"

#include <cerrno>
#include <cmath>
#include <numbers>
#include <string>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

struct StpState {
  Stp_Quelle source;
  std::string written;  // the list this run wrote, empty when none
};
StpState g_stahltxt;
// Assigning a fresh object also drops the installed callbacks, so the source has to be installed
// again after a reset. The file named by written stays on disk; removing it is the task of
// Forget_Stp_Oli.
void Stahltxt_Reset_State() { g_stahltxt = StpState{}; }
const int kStahltxtResetRegistered = Register_State_Reset(&Stahltxt_Reset_State);

const char kI[] = "";  // the indent of the list's lines

struct Find {
  int kind;
  Nachweis* found;
};
// Answers 0 at a match and 1 otherwise. found is not touched for other kinds, so it is still null
// after a walk without a match.
int Visit(Nachweis* verification, int*, void* user) {
  Find* f = static_cast<Find*>(user);
  if (verification->type_id != f->kind) return 1;
  f->found = verification;
  return 0;
}

// b and t are in m, fd and taud in kN/m², which gives kN and kNm. The format in line must take its
// values in exactly this order: text, V, Mxp, N, M, share, text, ratio.
void Write_Part(FILE* f, const char* line, double b, double t, double fd, double taud, double share, double ratio) {
  const double V = taud * b * t, Mxp = 0.25 * taud * t * t * (2 * b - t), N = fd * b * t, M = fd * b * b * t / 4;
  Vuk_Fprintf(f, line, kI, V, Mxp, N, M, share, "¢", ratio);
}

// Handles shapes 1, 2, 3, 14 and 15; for another shape class nothing is printed. The strengths
// arrive in MN/m² and are multiplied by 1000 to kN/m², the dimensions in cm by 0.01 to m.
void Write_Limit_Forces(FILE* f, const Stp_Daten& d, double fyd, double taurd) {
  const double fd = 1000 * fyd, taud = 1000 * taurd;
  const double* D = d.dims;
  if (d.shape == 2 || d.shape == 3) {
    Vuk_Fprintf(f, " %s plastische Grenzschnittgrößen der Querschnittsteile in KN,m:\n", kI);
    const double b[3] = {D[8] * 0.01, D[10] * 0.01, D[12] * 0.01}, t[3] = {D[9] * 0.01, D[11] * 0.01, D[13] * 0.01};
    // The torsion share of a part is its b·t³ over the sum of the existing parts. Parts of 20 x 2,
    // 30 x 1 and 20 x 2 cm give 1.6, 0.3 and 1.6 (times 1e-6 m⁴), so the shares print as 0.46,
    // 0.09 and 0.46.
    double sum = 0;
    for (int p = 0; p < 3; ++p)
      if (b[p] > 0 && t[p] > 0) sum += b[p] * t[p] * t[p] * t[p];
    auto share = [&](int p) { return sum > 0 ? b[p] * t[p] * t[p] * t[p] / sum : 0.0; };
    if (b[0] > 0 && t[0] > 0)
      Write_Part(f,
                 " %s  V╬\\pl,o╬r = %.1f,  M╬\\pl,xp,o╬r = %.2f,  N╬\\pl,o╬r = %.1f,  M╬\\pl,o╬r = %.2f,  "
                 "I╬\\T,o╬r/I╬\\T╬r = %.2f,  %s╬\\o╬r = %.2f\n",
                 b[0], t[0], fd, taud, share(0), 2 * (D[2] - D[0]) / D[8]);
    // This part has no ratio at the end of its line, so it prints itself instead of going through
    // Write_Part.
    if (b[1] > 0 && t[1] > 0) {
      const double V = taud * b[1] * t[1], Mxp = 0.25 * taud * t[1] * t[1] * (2 * b[1] - t[1]);
      Vuk_Fprintf(f,
                  " %s  V╬\\pl,s╬r = %.1f,  M╬\\pl,xp,s╬r = %.2f,  N╬\\pl,s╬r = %.1f,  M╬\\pl,s╬r = %.2f,  "
                  "I╬\\T,s╬r/I╬\\T╬r = %.2f\n",
                  kI, V, Mxp, fd * b[1] * t[1], fd * b[1] * b[1] * t[1] / 4, share(1));
    }
    if (b[2] > 0 && t[2] > 0)
      Write_Part(f,
                 " %s  V╬\\pl,u╬r = %.1f,  M╬\\pl,xp,u╬r = %.2f,  N╬\\pl,u╬r = %.1f,  M╬\\pl,u╬r = %.2f,  "
                 "I╬\\T,u╬r/I╬\\T╬r = %.2f,  %s╬\\u╬r = %.2f\n",
                 b[2], t[2], fd, taud, share(2), 2 * (D[6] - D[0]) / D[12]);
  } else if (d.shape == 15) {
    const double b = D[10] * 0.01, t = D[11] * 0.01;
    Vuk_Fprintf(f,
                " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\y,pl╬r = %.2f kNm,  "
                "M╬\\z,pl╬r = %.2f kNm\n",
                kI, taud * b * t, 0.25 * taud * t * t * (2 * b - t), fd * b * t, fd * b * b * t / 4, fd * b * t * t / 4);
  } else if (d.shape == 1 || d.shape == 14) {
    // D[10] is the outer diameter and D[11] the wall. Shape 1 takes the same formulas, so it
    // counts as solid only if D[11] equals the radius, which makes ri 0.
    const double ra = D[10] * 0.01 / 2, ri = ra - D[11] * 0.01;
    const double a2 = ra * ra - ri * ri, a3 = ra * ra * ra - ri * ri * ri;
    Vuk_Fprintf(f, " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\pl╬r = %.2f kNm\n", kI,
                2 * taud * a2, 2 * std::numbers::pi / 3 * taud * a3, std::numbers::pi * fd * a2, 4.0 / 3 * fd * a3);
  }
}

}  // namespace

// Hands out the shared record itself: the run installs its callbacks and the code switch by
// assigning through the reference.
Stp_Quelle& Get_Stp_Quelle() { return g_stahltxt.source; }

// The interaction bit wins over the partial forces bit, and with neither set the elastic text is
// printed. The result is 1 even if the disk refuses the text; such an error stays in the stream,
// where Create_Stp_Oli asks for it.
int Write_Stp_Text(FILE* f, const Stp_Daten* d) {
  if (!f || !d) return 0;
  std::fputs("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n", f);
  const int mask = d->mask;
  if (mask & kStp_Plastic_Interaction) {
    Vuk_Fprintf(f, d->en ? " %sPlastischer Nachweis (EN 1993-1-1 6.2.1(6)):  Interaktion %d"
                         : " %sPlastischer Nachweis (El. 757):  Interaktion %d",
                kI, d->interaction);
    // A partial factor of 0 prints a strength of 0.0 instead of dividing by it.
    Vuk_Fprintf(f, ",  %s╬\\M╬r = %.2f,  %s╬\\S,d╬r = %.1f MN/m╬/2╬r\n", "└", d->gamma_m, "╗",
                d->gamma_m != 0 ? d->section_fy / d->gamma_m : 0.0);
  } else if (mask & kStp_Partial_Forces) {
    // The shear strength is the design strength over √3: fy = 240 and γM = 1.1 give 218.18 and
    // 125.97 MN/m².
    const double fyd = d->gamma_m != 0 ? d->fy / d->gamma_m : 0.0;
    const double taurd = d->gamma_m != 0 ? fyd * 0.5773502691896258 : 0.0;
    Vuk_Fprintf(f, " %sPlastischer Querschnittsnachweis: Teilschnittgrößenverfahren", kI);
    std::fputs(d->redistribution ? " mit Umlagerung" : " ohne Umlagerung", f);
    Vuk_Fprintf(f, ":\n %s %s╬\\M╬r = %.2f,  f╬\\y,d╬r = %.2f MN/m╬/2╬r,  %s╬\\R,d╬r = %.2f MN/m╬/2╬r\n", kI, "└",
                d->gamma_m, fyd, "Í", taurd);
    if (mask & kStp_No_Moment_Limit) {
      Vuk_Fprintf(f, d->en ? " %s Keine Begrenzung der Grenzbiegemomente.\n"
                           : " %s Keine Begrenzung der Grenzbiegemomente nach Element 755.\n",
                  kI);
    } else {
      // 0.8 · 1.25 is 1.0, so the factor has no jump at the threshold: a value of 1.2 gives 1.0,
      // and 1.5 gives 1.2.
      const double m1 = d->value14 > 1.25 ? 0.8 * d->value14 : 1.0, m2 = d->value15 > 1.25 ? 0.8 * d->value15 : 1.0;
      Vuk_Fprintf(f, " %s Faktoren der Biegemomente wegen der Begrenzung nach El. 755:", kI);
      Vuk_Fprintf(f, "  %s╬\\M%s╬r = %.3f,  %s╬\\M%s╬r = %.3f\n", "└", "┴", m1, "└", "Ë", m2);
    }
    Write_Limit_Forces(f, *d, fyd, taurd);
  } else {
    Vuk_Fprintf(f, d->en ? " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f"
                         : " %sElastischer Nachweis (El. 747):  %s╬\\M╬r = %.2f",
                kI, "└", d->gamma_m);
    if (mask & (0x4 | 0x8 | 0x10 | 0x100 | 0x200)) {
      std::string list;
      if (mask & 0x4) list += "╠";
      // The comma is put in front of an entry only if an earlier bit has already added one, so no
      // combination starts with a comma.
      if (mask & 0x8) list += std::string(list.empty() ? "" : ", ") + "Í";
      if (mask & 0x10) list += std::string(list.empty() ? "" : ", ") + "╠╬\\v╬r";
      Vuk_Fprintf(f, ",  Ausnutzung aus %s", list.c_str());
    }
    if (mask & (0x20 | 0x40 | 0x80)) {
      std::string list;
      if (mask & 0x20) list += "El. 747";
      if (mask & 0x40) list += std::string(list.empty() ? "" : ", ") + "El. 749";
      if (mask & 0x80) list += std::string(list.empty() ? "" : ", ") + "El. 750";
      Vuk_Fprintf(f, "\n %sÖrtlich begrenzte Plastizierung nach %s", kI, list.c_str());
    }
    // Both optional parts leave their line open, so the one line end here serves all combinations.
    std::fputs("\n", f);
  }
  Vuk_Fprintf(f, " %s%sGrenzwerte grenz (c/t)\n", kI, (mask & kStp_Ct_Limits) ? "" : "keine ");
  std::fputs("#END_OF_TEXT\n", f);
  return 1;
}

// Answers 0 before the first byte is written if there is no tree, no matching record, no build
// callback or no section.
int Write_Stp_Oli(FILE* file) {
  Find find{g_stahltxt.source.en == 1 ? 212 : 12, nullptr};
  if (Nachweise* tree = Current_Nachweise()) For_Each_Nachweis(tree, Visit, &find);
  if (!find.found || !g_stahltxt.source.build) return 0;
  Stp_Daten d;
  // Set before build is called, so the callback finds the design code in the record. Fields it
  // leaves alone keep their defaults; a mask of 0 leads to the elastic text.
  d.en = g_stahltxt.source.en == 1;
  if (!g_stahltxt.source.build(find.found, &d)) return 0;
  return Write_Stp_Text(file, &d);
}

int Create_Stp_Oli() {
  // Forgotten first, so that each early return below leaves nothing to include.
  g_stahltxt.written.clear();
  const char* name = Component_File_Name("_stp.oli");
  if (!name) return 0;
  const std::string path = name;
  // Cleared so that the value reported for a failed open cannot stem from an earlier call.
  errno = 0;
  FILE* f = Vuk_Fopen(path.c_str(), "w");
  if (!f) {
    // The steel chapter would go without its description: said as for
    // any list the disk refused.
    Close_Written_File(nullptr, path, errno);
    return 0;
  }
  const int ok = Write_Stp_Oli(f);
  // Nothing to describe is no failure; a write or close the disk refused is.
  const bool written = !ok && !std::ferror(f) ? std::fclose(f) == 0 : Close_Written_File(f, path, 0);
  // The open has already created the file, so it is removed in both cases: when there was nothing
  // to describe and when the text is cut.
  if (!ok || !written) {
    std::remove(path.c_str());
    return 0;
  }
  g_stahltxt.written = path;
  return 1;
}

void Forget_Stp_Oli() {
  if (!g_stahltxt.written.empty()) std::remove(g_stahltxt.written.c_str());
  g_stahltxt.written.clear();
}

int Include_Stp_Oli(FILE* file) {
  if (!file || g_stahltxt.written.empty()) return 0;
  Vuk_Fprintf(file, "\n#INCLUDE\n%s\n", g_stahltxt.written.c_str());
  return 1;
}

// Null arguments print nothing and still give 1. Shear and comparison stress join the first line
// only with their flags; the second line needs at least one of the three check flags.
int Write_Steel_Summary(FILE* f, int flags, const Stp_Ergebnis* r) {
  if (!f || !r) return 1;
  Vuk_Fprintf(f, "%sSpannungen:  %s╬\\max╬r = %.2f MN/m╬/2╬r,  %s╬\\min╬r = %.2f MN/m╬/2╬r", "   ", "╠", r->sigma_max, "╠",
              r->sigma_min);
  if (flags & kStp_Shear_Shown) Vuk_Fprintf(f, ",  %s = %.2f MN/m╬/2╬r", "Í", r->tau);
  if (flags & kStp_Comparison_Shown) Vuk_Fprintf(f, ",  %s╬\\v╬r = %.2f MN/m╬/2╬r", "╠", r->sigma_v);
  std::fputs("\n", f);
  if (flags & (kStp_Ct_Checked | kStp_Elastic | kStp_Plastic)) {
    Vuk_Fprintf(f, "%sAusnutzungen:", "   ");
    bool any = false;
    if (flags & kStp_Elastic) {
      Vuk_Fprintf(f, "  U╬\\%s,el╬r = %.3f", "╠", r->u_el);
      any = true;
    }
    if (flags & kStp_Plastic) {
      Vuk_Fprintf(f, "  U╬\\%s,pl╬r = %.3f", "╠", r->u_pl);
      any = true;
    }
    // The comma only separates the c/t values from a utilisation before them; with the c/t flag
    // alone the line starts without one.
    if (flags & kStp_Ct_Checked)
      Vuk_Fprintf(f, "%s  grenz(c/t)╬\\o-o╬r = %.3f,  grenz(c/t)╬\\--o╬r = %.3f", any ? "," : "", r->ct_oo, r->ct_o);
    std::fputs("\n", f);
  }
  return 1;
}

int Report_Plastic_Check_Failure(int section, double x, int kind, int verification, const char* item_text,
                                 int item_number) {
  if (kind != 1) return 1;
  // Item number 0 selects the wording without an item. A null item_text is printed as empty text,
  // because %s needs a string.
  if (item_number)
    Add_Calc_Message(0, 1,
                     "Nachweis %d, %s %d, Abschnitt %d, x = %.4f m: Der plastische Nachweis kann nicht geführt werden.",
                     verification, item_text ? item_text : "", item_number, section, x);
  else
    Add_Calc_Message(0, 1, "Nachweis %d, Abschnitt %d, x = %.4f m: Der plastische Nachweis kann nicht geführt werden.",
                     verification, section, x);
  return 1;
}
