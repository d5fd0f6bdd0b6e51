/*
 * Computes and reports the skin friction of a single pile, layer by layer. Calc_Mantelreibung
 * first settles the neutral point, then walks the layers downward from z0, filling one
 * Schicht_Werte record per layer while adding up the positive resistance at two settlements and
 * the negative friction force. The two table functions run only after the walk and format those
 * records without changing any result. Depths grow downward, and lengths along the shaft are
 * vertical extents divided by the cosine of the inclination. The footnote counter is module state
 * shared by both tables and by the accessors Pfh_Fussnote and Set_Pfh_Fussnote.
 */
#include "pfahl1/pfh_mantel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geotech/erddruck_beiwerte.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/olitab.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfh_oli_internal.h"
#include "pfahl1/pfh_schichtwerte.h"
#include "pfahl1/pfh_setzung.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

struct Mantel_State {
  int footnote = 0;
  // Assigning a fresh object restores the default initializer of each member, so a field added
  // later is reset without touching this function.
  void Reset() { *this = Mantel_State(); }
};

Mantel_State g_pfh_mantel_state;
// The initializer runs for its side effect of registering the reset callback; the value of the
// constant carries no information.
const int kPfhMantelRegistered = Register_State_Reset([] { g_pfh_mantel_state.Reset(); });

// Sentinel for "no value". It is compared exactly with !=, so it must be stored unchanged and
// never enter a sum or product.
constexpr double kKeinWert = kOliDashes;

// Overlap of [a, b] with [c, d] (0 when they do not meet).
double Ueberdeckung(double a, double b, double c, double d) {
  // Example: [3, 8] with [5, 12] gives 8 - 5 = 3. A reversed interval gives 0.
  return std::max(0.0, std::min(b, d) - std::max(a, c));
}

// Symbols of the report by the safety concept.
struct Symbole {
  std::string q, r, s_star, s, cu, t;
  // Edition 0 selects the first variant of each symbol, any other value the second, where q, r, cu
  // and t carry the index k.
  explicit Symbole(int edition) {
    const bool global = edition == 0;
    q = global ? "Í╬\\mf╬r" : "q╬\\s,k╬r";
    r = global ? "Q╬\\r╬r" : "R╬\\s,k╬r";
    s_star = global ? "s╬\\rg*╬r" : "s╬\\sg*╬r";
    s = global ? "s╬\\rg╬r" : "s╬\\sg╬r";
    cu = global ? "c╬\\u╬r" : "c╬\\u,k╬r";
    t = global ? "Í╬\\n╬r" : "Í╬\\n,k╬r";
  }
};

// Per-layer values of the walk.
struct Schicht_Werte {
  double q_star = 0, q = 0;  // as shown (without model factor); kKeinWert for no value
  // Lengths run along the shaft, not vertically. Unlike q_star and q above, qa_star and qa include
  // the model factor, so qa / a_s differs from the q shown whenever that factor is not 1.
  double l_s = 0, l_eff = 0, a_s = 0, qa_star = 0, qa = 0;
  double cu = kKeinWert, sv = kKeinWert, sv_max = kKeinWert, sv_cal = kKeinWert;
  double phi = kKeinWert, k0 = kKeinWert, tau = kKeinWert, tau_cal = kKeinWert;
  // The force is per metre of shaft circumference; the walk multiplies by the circumference only
  // when it adds to the total.
  double q_limit = kKeinWert, l_n = kKeinWert, f_red = kKeinWert, force = kKeinWert;
};

// Prints the negative friction table from the finished records. With a casing it adds the
// reduction column and uses up one footnote number.
void Negativ_Tabelle(FILE* file, const PfahlDaten* pile, const Symbole& sym,
                     const pfh_internal::Schicht_Namen& names, const std::vector<Schicht_Werte>& w) {
  int rows = static_cast<int>(w.size());
  // Trailing layers without a negative length, or with one that rounds to 0.00, are dropped.
  // Layers above the last real one stay even if empty, so the rows still line up with the layer
  // names.
  while (rows > 0) {
    const double l_n = w[static_cast<size_t>(rows - 1)].l_n;
    if (l_n != kKeinWert && Round_Value(l_n, 2) != 0.0) break;
    --rows;
  }
  // The pointer to member picks the field, and each column gets exactly the number of rows the
  // table was created with.
  auto column = [&](double Schicht_Werte::*field) {
    std::vector<double> v;
    for (int r = 0; r < rows; ++r) v.push_back(w[static_cast<size_t>(r)].*field);
    return v;
  };
  const bool casing = pile->casing != 0;
  if (casing)
    Oli_Print_Text(file, "Reduzierte Wirkung im Bereich der Schutzhülse von  %.1f %%%%",
                   pile->casing_reduction * 100.0);
  pfh_internal::Tabelle table(rows);
  table.Text("-Schicht", names.width, names.length, names.names);
  table.Number(sym.cu, "kN/m╬/2", 8, 2, column(&Schicht_Werte::cu));
  if (pile->pile_group) {
    table.Number("╠'╬\\v", "kN/m╬/2", 8, 2, column(&Schicht_Werte::sv));
    table.Number("╠'╬\\v,max", "kN/m╬/2", 8, 2, column(&Schicht_Werte::sv_max));
  }
  table.Number("╠'╬\\v,cal", "kN/m╬/2", 8, 2, column(&Schicht_Werte::sv_cal));
  table.Number("┌'", "°", 6, 2, column(&Schicht_Werte::phi));
  table.Number("K╬\\0", "-", 6, 2, column(&Schicht_Werte::k0));
  table.Number(sym.t, "kN/m╬/2", 8, 2, column(&Schicht_Werte::tau));
  if (pile->neg_friction_limit_mode == 1)
    table.Number(sym.q, "kN/m╬/2", 8, 2, column(&Schicht_Werte::q_limit));
  else if (pile->neg_friction_limit_mode == 2)
    table.Number(sym.t + "╬\\,cal", "kN/m╬/2", 8, 2, column(&Schicht_Werte::tau_cal));
  table.Number("l╬\\s╬r", "m", 6, 2, column(&Schicht_Werte::l_n));
  std::string note;
  if (casing) {
    const int number = g_pfh_mantel_state.footnote;
    table.Number(Vuk_Format("f╬\\red╬r╬/%d)", number), "-", 6, 2, column(&Schicht_Werte::f_red));
    note = Vuk_Format("%d) reduzierte Wirkung infolge der Schutzhülse", number);
    // Advanced only after both the column heading and the note have used the number, so that the
    // two agree.
    ++g_pfh_mantel_state.footnote;
  }
  const std::string last = sym.t + "╬/.╬rl╬\\s╬r" + (casing ? "╬/.╬rf╬\\red╬r" : "");
  table.Number(last, "kN/m", 6, 2, column(&Schicht_Werte::force)).sum = rows > 1;
  const char* after[] = {note.c_str()};
  table.Print(file, 0, nullptr, casing ? 1 : 0, casing ? after : nullptr, 12);
  Oli_Add_Notation("K╬\\0", "Erdruhedruckbeiwert");
}

// Prints the formula, the table and the resulting resistance. r_star and r are the totals already
// summed in the walk; f_n only decides which closing text appears.
void Positiv_Ausgabe(FILE* file, int edition, const PfahlDaten* pile, const Symbole& sym,
                     const pfh_internal::Schicht_Namen& names, const std::vector<Schicht_Werte>& w,
                     bool eff_column, double r_star, double r, double f_n) {
  const bool factored = pile->steel_profile == 1 || pile->model_factors;
  const std::string prefix = factored ? "┴╬\\s╬r╬/.╬r" : "";
  if (factored) Oli_Add_Notation("┴╬\\s╬r", "Modellfaktor Pfahlmantelreibung");
  Oli_Print_Table_Line(file, "%s(%s) = %s%s %s╬\\,i╬r╬/.╬rA╬\\s,i╬r   mit A╬\\s,i╬r = l╬\\s,i╬r╬/.╬rU╬\\s╬r",
                       sym.r.c_str(), sym.s.c_str(), prefix.c_str(), "▓", sym.q.c_str());
  Oli_Advance_Lines(file, 0.3);
  Oli_Add_Notation(sym.q.c_str(), "bezogene Pfahlmantelreibung in der Schicht i");
  Oli_Add_Notation("l╬\\s,i╬r", "Pfahllänge in der Schicht i");
  Oli_Add_Notation("A╬\\s,i╬r", "Pfahlmantelfläche in der Schicht i");
  if (pile->steel_profile == 1 && !pile->model_factors)
    Get_Eta_S(file, &pile->steel_section, pile->resistance_options[1]);
  if (pile->resistance_mode == 0 && pile->resistance_options[2]) {
    Oli_Print_Text(file, "Berücksichtigt werden auch Schichten mit geringer Festigkeit (q╬\\c╬r < 7.5 MN/m² bzw.");
    Oli_Print_Text(file, "c╬\\u╬r < 60 kN/m²).");
    Oli_Advance_Lines(file, 0.5);
  }
  Get_Schaftumfang(file, pile);

  const int rows = static_cast<int>(w.size());
  auto column = [&](double Schicht_Werte::*field) {
    std::vector<double> v;
    for (const Schicht_Werte& x : w) v.push_back(x.*field);
    return v;
  };
  // When both totals agree to two decimals, one q column and one resistance column replace the
  // pairs for the two settlements.
  const bool equal = Round_Value(r_star - r, 2) == 0.0;
  pfh_internal::Tabelle table(rows);
  table.Text("-Schicht", names.width, names.length, names.names);
  if (equal) {
    table.Number(sym.q, "kN/m╬/2", 8, 2, column(&Schicht_Werte::q));
  } else {
    table.Number(Vuk_Format("%s(%s)", sym.q.c_str(), sym.s_star.c_str()), "kN/m╬/2", 8, 2,
                 column(&Schicht_Werte::q_star));
    table.Number(Vuk_Format("%s(%s)", sym.q.c_str(), sym.s.c_str()), "kN/m╬/2", 8, 2,
                 column(&Schicht_Werte::q));
  }
  table.Number("l╬\\s", "m", 6, 2, column(&Schicht_Werte::l_s));
  std::vector<std::string> notes;
  if (eff_column) {
    const int number = g_pfh_mantel_state.footnote;
    table.Number(Vuk_Format("l╬\\s,eff╬/%d)", number), "m", 6, 2, column(&Schicht_Werte::l_eff));
    notes.push_back(Vuk_Format(
        "%d) l╬\\s,eff╬r %s l╬\\s╬r zur Berücksichtigung von Schutzhülsen, Fußerweiterung", number, "¾"));
    notes.push_back("    und unwirksamen Bereichen inf. neg. Mantelreibung");
    ++g_pfh_mantel_state.footnote;
  }
  table.Number("A╬\\s", "m╬/2", 7, 3, column(&Schicht_Werte::a_s));
  if (equal) {
    table.Number(Vuk_Format("%s%s╬/.╬rA╬\\s╬r", prefix.c_str(), sym.q.c_str()), "kN", 10, 2,
                 column(&Schicht_Werte::qa));
  } else {
    table.Number(Vuk_Format("%s%s(%s)╬/.╬rA╬\\s╬r ", prefix.c_str(), sym.q.c_str(), sym.s_star.c_str()),
                 "kN", 10, 2, column(&Schicht_Werte::qa_star));
    table.Number(Vuk_Format("%s%s(%s)╬/.╬rA╬\\s╬r ", prefix.c_str(), sym.q.c_str(), sym.s.c_str()), "kN",
                 10, 2, column(&Schicht_Werte::qa));
  }
  std::vector<const char*> after;
  // The pointers are taken only once notes is complete, because a further push_back could move the
  // strings and leave them dangling. notes must also outlive the Print call.
  for (const std::string& n : notes) after.push_back(n.c_str());
  table.Print(file, 0, nullptr, static_cast<int>(after.size()), after.empty() ? nullptr : after.data(), 10);

  Oli_Advance_Lines(file, -0.2);
  // Without negative friction the resistance at s_star is printed too, provided it differs. With
  // it, the simplifying assumption is stated instead and only the resistance at s follows.
  if (Round_Value(f_n, 2) <= 0.0) {
    if (!equal) Oli_Print_Text(file, "%s %s(%s) = %.2f kN", "ê", sym.r.c_str(), sym.s_star.c_str(), r_star);
  } else {
    Oli_Print_Text(file, "Vereinfachend wird angenommen, dass die positive Mantelreibung unterhalb ");
    Oli_Print_Text(file, "und die negative Mantelreibung oberhalb des neutralen Punktes voll aktiviert ist.");
    Oli_Advance_Lines(file, 0.2);
  }
  Oli_Print_Text(file, "%s %s(%s) = %.2f kN", "ê", sym.r.c_str(), sym.s.c_str(), r);
  Oli_Advance_Lines(file, 0.3);
  (void)edition;
}

}  // namespace

// Returns the next free number, since the tables increment after use: 2 after a calculation that
// printed one footnote.
int Pfh_Fussnote() {
  (void)kPfhMantelRegistered;
  return g_pfh_mantel_state.footnote;
}

// A number set here lasts only until the next Calc_Mantelreibung, which starts again at 1.
void Set_Pfh_Fussnote(int number) { g_pfh_mantel_state.footnote = number; }

// Dividing a vertical extent by this gives the length along the shaft: with a cosine of 0.8, 4 m
// of depth become 5 m of pile. A missing pile counts as vertical.
double Pfh_Cos_Neigung(const PfahlDaten* pile) {
  if (!pile) return 1.0;
  return std::cos(Inclination_Angle_3D(pile->head, pile->foot));
}

// Each result pointer may be null, and a null file suppresses the tables while the calculation
// still runs in full. The flags choose the output only; they do not affect the numbers.
void Calc_Mantelreibung(FILE* file, int edition, const PfahlDaten* pile, const BodenProfil* profile,
                        double s_pile, double s_soil, int flags, double* r_s_star, double* r_s,
                        double* f_n, double* z_n) {
  g_pfh_mantel_state.footnote = 1;
  const int n = profile && profile->Schichten ? profile->Anzahl : 0;
  const double z0 = profile ? profile->z0 : 0.0;
  double sum_star = 0.0, sum = 0.0, force = 0.0, neutral = z0;
  // Without a pile or layers the forces are 0 and the neutral point is z0, or 0 when there is no
  // profile either.
  if (!pile || n <= 0) {
    if (r_s_star) *r_s_star = 0.0;
    if (r_s) *r_s = 0.0;
    if (f_n) *f_n = 0.0;
    if (z_n) *z_n = neutral;
    return;
  }
  FILE* neg_file = (flags & kMantelNegativAusgabe) ? file : nullptr;
  const Symbole sym(edition);
  const pfh_internal::Schicht_Namen names = pfh_internal::Get_Schicht_Namen(profile);
  const double z_head = pile->head[2], z_foot = pile->foot[2];

  // Neutral point.
  bool negative = false;
  if (pile->negative_skin_friction) {
    // Negative friction needs the soil to settle more than the pile. Otherwise neutral stays at
    // z0, and the whole embedded shaft counts as positive.
    if (Round_Value(s_soil - s_pile, 6) <= 0.0) {
      if (neg_file) {
        Oli_Print_Text(neg_file, "Die Setzung des Pfahlkopfes ist größer als die des Bodens.");
        Oli_Print_Text(neg_file, "ê Es entsteht keine negative Mantelreibung.");
      }
    } else {
      neutral = Calc_Neutraler_Punkt(neg_file, pile, profile, s_pile);
      // With no neutral point found, the foot takes its place, so the whole shaft counts as
      // negative and no positive length remains.
      if (neutral == kPfhKeinErgebnis) neutral = z_foot;
      negative = neutral > z_head;
      if (neg_file && !negative) {
        Oli_Print_Text(neg_file, "Der neutrale Punkt liegt oberhalb vom Pfahlkopf.");
        Oli_Print_Text(neg_file, "ê Es entsteht keine negative Mantelreibung.");
      }
    }
  }

  // Geometry.
  const double cos_a = Pfh_Cos_Neigung(pile);
  const double u_s = Get_Schaftumfang(nullptr, pile);
  // The height of an enlarged base is taken off the shaft; base_length runs along the pile, hence
  // the cosine. Both the positive and the negative range end here.
  const double z_foot_eff = pile->enlarged_base ? z_foot - cos_a * pile->base_length : z_foot;
  // Remaining depth from the current layer top to the pile head. Example: head 3 m below z0,
  // layers of 2 m and 4 m: h is 3, then 1, then 0, so the second layer contributes only below its
  // first metre.
  double h = std::max(z_head - z0, 0.0);
  double sigma_top = Pfh_Auflast(profile);
  const bool casing = pile->casing != 0;
  const double c_top = pile->casing_top_z, c_bottom = pile->casing_bottom_z;

  std::vector<Schicht_Werte> w(static_cast<size_t>(n));
  bool eff_column = false;
  double a = z0;
  for (int i = 0; i < n; ++i) {
    const BodenSchicht& layer = profile->Schichten[i];
    Schicht_Werte& v = w[static_cast<size_t>(i)];
    const double b = a + layer.Schichtdicke;
    // The head cuts off the part of the layer above it.
    const double below_head = a + h;

    double q_star = 0.0, eta = 1.0;
    const double q = Get_Mantelreibung_Schicht(pile, profile, i, &q_star, &eta);
    const bool has_values = q >= 0.0 && q_star >= 0.0;
    // The report shows q without the model factor, so it is divided out again. A factor that
    // rounds to 0.00 or less is replaced by 1 to avoid the division.
    const double shown = Round_Value(eta, 2) > 0.0 ? eta : 1.0;
    v.q = has_values ? q / shown : kKeinWert;
    v.q_star = has_values ? q_star / shown : kKeinWert;

    // The layer bottom is cut at the foot. For a layer wholly below the foot this lies above its
    // top, and the max below turns the negative length into 0.
    const double b_foot = Round_Value(z_foot - b, 5) > 0.0 ? b : z_foot;
    v.l_s = std::max(b_foot - a - h, 0.0) / cos_a;

    // Positive skin friction from the neutral point (or the layer top) down
    // to the effective foot; of that range only the part below the head
    // counts.
    const double begin = Round_Value(neutral - a, 5) >= 0.0 ? neutral : a;
    const double end = Round_Value(z_foot_eff - b_foot, 5) <= 0.0 ? z_foot_eff : b_foot;
    const double begin_eff = std::max(begin, below_head);
    double length = std::max(end - begin_eff, 0.0);
    // Positive friction is lost completely over the cased stretch, whereas negative friction
    // further down is only reduced by casing_reduction.
    if (casing && length > 0.0) length -= Ueberdeckung(begin_eff, end, c_top, c_bottom);
    v.l_eff = std::max(length / cos_a, 0.0);
    // One layer shortened by a visible amount is enough to show the extra column for the whole
    // table: 4.00 against 3.98 m does, a difference of 0.004 m does not.
    if (Round_Value(v.l_eff - v.l_s, 2) < 0.0) eff_column = true;

    v.a_s = u_s * v.l_eff;
    if (has_values) {
      v.qa_star = q_star * v.a_s;
      v.qa = q * v.a_s;
      sum_star += v.qa_star;
      sum += v.qa;
    } else {
      // No table value for this layer: no resistance from it.
      v.qa_star = v.qa = kKeinWert;
    }

    if (negative) {
      // Negative friction ends at the neutral point or at the end of the usable shaft in this
      // layer, whichever comes first.
      const double e_n = Round_Value(neutral - end, 5) <= 0.0 ? neutral : end;
      // Measured from the layer top, including any part above the head, because that soil still
      // adds vertical stress; l_n then removes it for the friction length.
      const double l_n0 = e_n - a;
      const double l_n = std::max(l_n0 - h, 0.0);
      // The unit weight above the water is taken also below it: the larger
      // vertical stress gives the larger negative skin friction, which lies
      // on the safe side.
      const double sv = sigma_top + 0.5 * layer.Wichte * l_n0;
      // Must follow the computation of sv, which needs the stress at the layer top. Example: 10
      // kN/m² at the top, unit weight 18 and 2 m give sv = 28 at mid-height and 46 for the next
      // layer.
      sigma_top += layer.Wichte * l_n0;
      if (Round_Value(a - neutral, 5) < 0.0) {
        double x = 0.0;
        if (casing) x = Ueberdeckung(below_head, e_n, c_top, c_bottom);
        // Share of the friction left after the casing. With l_n = 4 m, 1 m of it cased and a
        // reduction of 0.5, it is (4 - 0.5) / 4 = 0.875. The test for zero prevents a division by
        // zero.
        const double f_red = l_n <= 0.0 ? 0.0 : (l_n - x * pile->casing_reduction) / l_n;
        double sv_cal = sv;
        double tau = 0.0;
        if (layer.Bodentyp == kBindig) {
          v.cu = layer.Cu;
          tau = layer.Cu;
        } else if (layer.Bodentyp == kNichtBindig) {
          if (pile->pile_group) {
            v.sv = sv;
            // In a group, the stress is capped by the soil weight within one pile's grid cell,
            // spread over the circumference: 18 * 2 * 2 / 3 = 24 kN/m².
            v.sv_max = u_s > 0.0 ? layer.Wichte * pile->spacing_x * pile->spacing_y / u_s : sv;
            sv_cal = std::min(sv, v.sv_max);
          }
          v.sv_cal = sv_cal;
          v.phi = layer.Reibungswinkel;
          const double k0 = Calc_K0gh(0, 0.0, 0.0, 0.0, layer.Reibungswinkel, nullptr);
          v.k0 = k0;
          tau = std::tan(layer.Reibungswinkel * std::numbers::pi / 180.0) * k0 * sv_cal;
        }
        double tau_cal = tau;
        if (pile->neg_friction_limit_mode == 1) {
          v.q_limit = v.q;
          // A layer without a skin friction value gives no limit.
          if (has_values) tau_cal = std::min(tau, q);
        } else if (pile->neg_friction_limit_mode == 2) {
          tau_cal = std::min(tau, pile->neg_friction_limit);
        }
        v.tau = tau;
        v.tau_cal = tau_cal;
        v.l_n = l_n / cos_a;
        v.f_red = f_red;
        v.force = tau_cal * v.l_n * f_red;
        force += u_s * f_red * tau_cal * v.l_n;
      }
    }
    // Updated only at the end, since all lengths of this layer depend on the head offset from its
    // own top.
    h = std::max(h - layer.Schichtdicke, 0.0);
    a = b;
  }

  // The negative table comes first, so it takes footnote 1 if it needs one and the positive table
  // continues the numbering.
  if (file && negative && (flags & kMantelNegativAusgabe)) Negativ_Tabelle(file, pile, sym, names, w);
  if (file && (flags & kMantelPositivAusgabe))
    Positiv_Ausgabe(file, edition, pile, sym, names, w, eff_column, sum_star, sum, force);

  if (r_s_star) *r_s_star = sum_star;
  if (r_s) *r_s = sum;
  if (f_n) *f_n = force;
  if (z_n) *z_n = neutral;
}
