/*
 * Writes the text blocks that state which material laws, safety factors and fire parameters a
 * calculation point was run with, and the stresses or utilisations that resulted. The kind in the
 * context decides between the fire block and the block for normal design. The laws are not
 * computed here: callbacks held in the shared g_kalkpar deliver them, and code that wants this
 * output installs them through Get_Kalk_Laws beforehand. A callback that is unset or reports
 * failure ends the block early, leaving what has already been written. The four exported writers
 * return 1 on all paths, so their result does not tell whether anything was printed.
 */
#include "calcrun/kalkpar.h"

#include <string>
#include <vector>

#include "calcrun/lkpass.h"
#include "calcrun/nwstab.h"
#include "material/stbcalc.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/results/nwsect.h"
#include "tarvextr/superpos/nwtables.h"

namespace {

struct KalkState {
  Kalk_Laws laws;
  int table_switch = 0;  // set while the parameters form a table of their own
};
KalkState g_kalkpar;
// Replaces the whole state, callbacks included, so the laws must be installed again after a reset.
void Kalkpar_Reset_State() { g_kalkpar = KalkState{}; }
// The initialiser does the work: it registers the reset during static initialisation, without an
// explicit call.
const int kKalkparResetRegistered = Register_State_Reset(&Kalkpar_Reset_State);

const char kIndent[] = "  ";

bool Is_EC2(int kind) { return kind == 47 || kind == 48; }

// Strengths are held a thousand times smaller in unit than printed, so fc = 20000 prints as 20.00;
// Ec is already in the printed unit and must not be scaled.
void Write_Concrete_Line(FILE* f, const Sdl_Werte& c) {
  Vuk_Fprintf(f, " %s  f╬\\c╬r = %.2lf MN/m╬/2╬r  ¥╬\\c╬r = %.2lfë  ¥╬\\cu╬r = %.2lfë  E╬\\c╬r = %.1lf MN/m╬/2╬r\n", kIndent,
              c.fc * 0.001, c.eps_c, c.eps_cu, c.Ec);
}

void Write_Steel_Line(FILE* f, const Sdl_Werte& s) {
  // The stress at eps_su follows from the hardening slope, taken per unit of strain as stored: fy
  // = 500000, strains 2.5 and 25, slope 1000 give 522500, printed as 522.50.
  const double ft = s.fy + (s.eps_su - s.eps_sy) * s.hardening;
  // The modulus needs no factor 0.001, because the strains are held in thousandths and the two
  // scales cancel: 500000 / 2.5 = 200000. A zero eps_sy prints 0.0 instead of dividing by zero.
  Vuk_Fprintf(f,
              " %s  f╬\\y╬r = %.2lf MN/m╬/2╬r  ¥╬\\s╬r = %.2lfë  f╬\\t╬r = %.2lf MN/m╬/2╬r  ¥╬\\su╬r = %.2lfë  "
              "E╬\\s╬r = %.1lf MN/m╬/2╬r\n",
              kIndent, s.fy * 0.001, s.eps_sy, ft * 0.001, s.eps_su, s.eps_sy != 0 ? s.fy / s.eps_sy : 0.0);
}

void Write_Law_Lines(FILE* f, int kind, const Sdl_Werte& c, const Sdl_Werte& s, double phi_eff) {
  const bool ec2 = Is_EC2(kind);
  std::string suffix;
  if (c.typ == 0)
    suffix = Vuk_Format(ec2 ? " nach EC2, 3.1.7 mit n = %.2lf" : " nach DIN 1045-1, 9.1.6 mit n = %.2lf", c.param);
  else if (c.typ == 1 || c.typ == 3)
    suffix = Vuk_Format(ec2 ? " nach EC2, 3.1.5 mit k = %.2lf" : " nach DIN 1045-1, 9.1.5 mit k = %.2lf", c.param);
  else
    suffix = " ???";
  // A phi_eff of 0 is how callers say that creep plays no part in this law, and the text then
  // leaves it out.
  if ((c.typ == 0 || c.typ == 1 || c.typ == 3) && phi_eff > 0.001) suffix += Vuk_Format(", ┌╬\\eff╬r = %.2lf", phi_eff);
  Vuk_Fprintf(f, " %sfür den Beton%s:\n", kIndent, suffix.c_str());
  Write_Concrete_Line(f, c);
  const char* steel_suffix = (s.typ == 5 || s.typ == 6) ? " ???" : ec2 ? " nach EC2, 3.2" : " nach DIN 1045-1, 9.2.3";
  Vuk_Fprintf(f, " %sfür die Bewehrung%s:\n", kIndent, steel_suffix);
  Write_Steel_Line(f, s);
}

// Returns the creep coefficient times its factor, e.g. 2.5 * 0.6 = 1.5. Kinds 37 and 38 read one
// set of option fields and the EC2 kinds the second set; null options, creep switched off or
// another kind give 0.
double Phi_Eff(int kind, const Kalk_Optionen* o) {
  if (!o) return 0;
  if ((kind == 37 || kind == 38) && o->creep) return o->phi * o->phi_factor;
  if (Is_EC2(kind) && o->creep2) return o->phi2 * o->phi2_factor;
  return 0;
}

// The reinforcement's temperatures, seven to a line; the ten points of a
// line group's line on a line of their own under one number.
void Write_Steel_Temperatures(FILE* f, const std::vector<Kalk_Stahlpunkt>& steel) {
  Vuk_Fprintf(f, " %sTemperaturen in der Bewehrung:", kIndent);
  int on_line = 0, line_number = -1;
  for (const Kalk_Stahlpunkt& e : steel) {
    // Points without a positive temperature are left out and do not disturb the layout counters.
    if (e.theta <= 0) continue;
    // Further points of the same line group only append their value. This relies on the points of
    // one group standing next to each other in the vector.
    if (e.line && e.number == line_number) {
      Vuk_Fprintf(f, "%5.1lf°  ", e.theta);
      continue;
    }
    if (e.line || on_line == 0 || on_line == 7) {
      Vuk_Fprintf(f, "\n %s  ", kIndent);
      on_line = 0;
    }
    Vuk_Fprintf(f, "░╬\\%-2d╬r = %5.1lf°  ", e.number, e.theta);
    // Resetting to -1 after a single bar keeps a following line group with the same number from
    // being taken as its continuation.
    line_number = e.line ? e.number : -1;
    // Setting 7 marks the row as full, so a single bar after a line group starts a new row. With
    // single bars only, bars 1 to 7 share a row and bar 8 opens the next.
    on_line = e.line ? 7 : on_line + 1;
  }
  std::fputs("\n", f);
}

// Types 5 and 6 have a law with more points and so their own format; the others share the line
// used for cold steel. The pre-strain is printed with its sign turned, and only when the method is
// not a reduced one.
void Write_Hot_Steel(FILE* f, const Kalk_Kontext& k, const Sdl_Werte& s, double theta, bool reduced) {
  const bool prestressing = s.typ == 5 || s.typ == 6;
  const char* suffix = "";
  if (s.typ == 0) suffix = k.env ? " nach EC 2-1-2, ENV, 3.3" : " nach EC 2-1-2, 4.2.4.3";
  if (prestressing) suffix = k.env ? " nach EC 2-1-2, ENV, Anhang A.2" : " nach EC 2-1-2, 3.2.3";
  Vuk_Fprintf(f, " %sSpannungsdehnungslinienparameter", kIndent);
  Vuk_Fprintf(f, " für den heißesten Stahl%s (░╬\\s╬r = %.1lf°):\n", suffix, theta);
  if (!prestressing) {
    Write_Steel_Line(f, s);
    if (!reduced) Vuk_Fprintf(f, " %sVordehnung   ¥╬\\sV╬r = %.2lfë\n", kIndent, -s.pre_strain);
    return;
  }
  Vuk_Fprintf(f,
              " %s  f╬\\p╬r = %.2lf MN/m╬/2╬r  ¥╬\\p╬r = %.2lfë  f╬\\y╬r = %.2lf MN/m╬/2╬r  ¥╬\\sy╬r = %.2lfë  "
              "¥╬\\st╬r = %.2lfë  ¥╬\\su╬r = %.2lfë\n",
              kIndent, s.fp * 0.001, s.eps_p, s.fy * 0.001, s.eps_sy, s.eps_st, s.eps_su);
  Vuk_Fprintf(f, " %s  E╬\\s╬r = %.1lf MN/m╬/2╬r", kIndent, s.Es);
  if (!reduced) Vuk_Fprintf(f, "  ¥╬\\sV╬r = %.2lfë", -s.pre_strain);
  if (k.method == 2) Vuk_Fprintf(f, "  Druckseite: ú╠╬\\s╬r = %.2lf MN/m²", s.sigma_d * 0.001);
  std::fputs("\n", f);
}

void Write_Fire_Block(FILE* f, int point, const Kalk_Kontext& k, Nachweis* verification) {
  const Kalk_Laws& laws = g_kalkpar.laws;
  Kalk_Brand fire;
  // Without fire results nothing at all is written, not even the source of the method.
  if (!laws.fire || !laws.fire(point, &k, verification, &fire)) return;
  if (const char* source = Kalk_Brand_Quelle(k.method)) Vuk_Fprintf(f, " %sVerfahren nach %s\n", kIndent, source);
  const bool reduced = Kalk_Brand_Reduziert(k.method, Global_Option_Word()) != 0;
  if (!fire.given) Vuk_Fprintf(f, " %sTemperatur im Beton:  ░╬\\c╬r = %.1lf°C\n", kIndent, fire.theta_c);
  const double factor = reduced ? Lk_Load_Factor() : 1.0;
  const Kalk_Stahlpunkt* hottest = nullptr;
  // The strict comparison keeps the first of several equally hot bars. The pointer refers into
  // fire.steel, which must therefore stay unchanged until the end of the function.
  for (const Kalk_Stahlpunkt& e : fire.steel)
    if (e.theta > 0 && (!hottest || e.theta > hottest->theta)) hottest = &e;
  if (!fire.given && !hottest) return;  // no bar, no steel law
  Sdl_Werte c, s;
  // With given temperatures no bar is passed on; null stands for that case.
  if (!laws.hot || !laws.hot(point, &k, verification, factor, fire.given ? nullptr : hottest, &c, &s)) return;
  const char* suffix = "";
  if (c.typ == 2 || c.typ == 4) suffix = k.env ? " nach EC 2-1-2, ENV, Anhang A.1" : " nach EC 2-1-2, 3.2.2";
  if (c.typ == 0 || c.typ == 1 || c.typ == 3) suffix = k.env ? " nach EC 2-1-2, ENV, 3.2" : " nach EC 2-1-2, 4.2.4.2";
  Vuk_Fprintf(f, " %sSpannungsdehnungslinienparameter", kIndent);
  Vuk_Fprintf(f, " für den Beton%s:\n", suffix);
  Write_Concrete_Line(f, c);
  if (!reduced) {
    Vuk_Fprintf(f, " %s  ", kIndent);
    if (k.method == 3) std::fputs("mittlere ", f);
    Vuk_Fprintf(f, "Vordehnung ¥╬\\cV╬r = %.2lfë", -c.pre_strain);
    // Curvature is scaled to thousandths per metre (0.005 prints as 5.00) and the angle goes from
    // radians to degrees.
    if (c.curvature > 0)
      Vuk_Fprintf(f, "  Vorkrümmung ı╬\\V╬r = %.2lfë/m  ║╬\\V╬r = %.2lf°", 1000.0 * c.curvature,
                  c.angle * 57.29577951308232);
    std::fputs("\n", f);
  }
  if (!fire.given) Write_Steel_Temperatures(f, fire.steel);
  // hottest can be dereferenced here because the function has already returned if temperatures
  // were not given and no bar was found.
  Write_Hot_Steel(f, k, s, fire.given ? fire.theta_s : hottest->theta, reduced);
  Vuk_Fprintf(f, " %sMaß der Querschnittsreduktion (%s):  ", kIndent, "Stütze");
  const double* r = fire.reductions;
  // Section type 0 has one reduction for each of four sides, the others a single value in r[0];
  // metres become centimetres, 0.025 printing as 2.50.
  if (fire.section_type == 0)
    Vuk_Fprintf(f, "a╬\\zl╬r = %.2lf,  a╬\\zr╬r = %.2lf,  a╬\\zo╬r = %.2lf,  a╬\\zu╬r = %.2lf cm\n", r[0] * 100.0,
                r[1] * 100.0, r[2] * 100.0, r[3] * 100.0);
  else
    Vuk_Fprintf(f, "a╬\\z╬r = %.2lf cm\n", r[0] * 100.0);
}

// The timber kinds of the summary texts: the kinds of the stress and
// buckling utilisations (σc, σt, τ), and those of the two utilisations m
// and n with the first of their rows (0 for the others).
bool Kalkpar_Is_Timber_Uc(int kind) {
  return kind == 121 || kind == 124 || kind == 125 || kind == 221 || kind == 224 || kind == 225;
}
// Zero can serve as "not such a kind" because no first row is 0. Kind 122 gives 9, so its two
// utilisations are read from rows 9 and 10.
int Kalkpar_Timber_Mn_Row(int kind) { return kind == 122 ? 9 : kind == 123 ? 7 : kind == 222 ? 15 : 0; }
bool Kalkpar_Is_Timber(int kind) { return Kalkpar_Is_Timber_Uc(kind) || Kalkpar_Timber_Mn_Row(kind) != 0; }

}  // namespace

const char* Kalk_Brand_Quelle(int method) {
  if (method == 2) return "Beton- und Stahlbetonbau, 12.09";
  if (method == 3) return "Bauingenieur, 06.10";
  return nullptr;
}

int Kalk_Brand_Reduziert(int method, int option_word) {
  if (method == 2) return 1;
  // Methods 2 and 3 are fixed above; of the rest, only method 0 depends on the option bit, any
  // other nonzero method counts as reduced.
  if (method == 3) return 0;
  // The method record's second field is the method number.
  return (option_word & 0x40000) || method != 0 ? 1 : 0;
}

Kalk_Laws& Get_Kalk_Laws() { return g_kalkpar.laws; }

int Write_Kalkulationsparameter(FILE* file, int point, const Kalk_Kontext* context, Nachweis* verification,
                                int /*a*/, int /*b*/) {
  if (!file || !context) return 1;
  const int kind = context->kind;
  if (kind == 72 || kind == 82) {
    // The tabular methods need no hot materials.
    if (context->method != 4 && context->method != 5) Write_Fire_Block(file, point, *context, verification);
    return 1;
  }
  const bool design = kind == 7 || kind == 37 || kind == 47;
  const bool internal_only = kind == 8 || kind == 38 || kind == 48;
  if (!design && !internal_only) return 1;
  Vuk_Fprintf(file, " %sSpannungsdehnungslinienparameter", kIndent);
  if (design) std::fputs(" für die ständige/vorübergehende Bemessungssituation", file);
  std::fputs(":\n", file);
  const Kalk_Optionen* options = g_kalkpar.laws.options ? g_kalkpar.laws.options(point) : nullptr;
  if (design) {
    double gc = context->gamma_c, gs = context->gamma_s;
    int level = 1;
    const EC2_Params* ec2 = nullptr;
    // Kind 47 takes its factors from the national parameters instead of the context; if there are
    // none, the zeros lead to the fallback below.
    if (kind == 47) {
      ec2 = Get_NAD_EC2();
      gc = ec2 ? ec2->gamma_c[kEc2Persistent] : 0;
      gs = ec2 ? ec2->gamma_s[kEc2Persistent] : 0;
      level = 4;
    }
    // One factor that is not positive resets both: 1.5 and 0 become 1.0 and 1.0.
    if (gc <= 0 || gs <= 0) gc = gs = 1.0;
    // The given factors kept; a high-strength DIN concrete raises γc.
    const double fck = options ? (kind == 47 ? options->fck_ec2 : options->fck_din) : 0.0;
    Get_Teilsicherheitsbeiwerte(level, fck, 2, &gc, &gs, ec2);
    Vuk_Fprintf(file, " %sMaterialsicherheitsbeiwerte:  └╬\\c╬r = %.2f,  └╬\\s╬r = %.2f\n", kIndent, gc, gs);
  }
  if (!g_kalkpar.laws.build) return 1;
  Sdl_Werte concrete, steel;
  // The laws are built twice into the same two objects, with 1 for the internal forces and 0 for
  // the cross-section check, so the first pair must be printed before the second call. Creep is
  // mentioned only with the first.
  if (!g_kalkpar.laws.build(point, context, verification, 1, &concrete, &steel)) return 1;
  Vuk_Fprintf(file, " %sSchnittgrößenermittlung:\n", kIndent);
  Write_Law_Lines(file, kind, concrete, steel, kind == 7 || kind == 8 ? 0.0 : Phi_Eff(kind, options));
  if (!g_kalkpar.laws.build(point, context, verification, 0, &concrete, &steel)) return 1;
  Vuk_Fprintf(file, " %sQuerschnittssicherheit:\n", kIndent);
  Write_Law_Lines(file, kind, concrete, steel, 0.0);
  return 1;
}

// Brackets the normal output with table markers. The end marker is written even when the inner
// call prints nothing, so the table is always closed.
int Write_Kalkulationsparameter_Table(FILE* file, int point, const Kalk_Kontext* context, Nachweis* verification,
                                      int a, int b) {
  if (!file) return 1;
  std::fputs("\n#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n", file);
  g_kalkpar.table_switch = 1;
  Write_Kalkulationsparameter(file, point, context, verification, a, b);
  std::fputs("#END_OF_TEXT\n", file);
  g_kalkpar.table_switch = 0;
  return 1;
}

int Write_Utilisation_Table(FILE* file, int point, int kind, int flags, const double* u, int b, ExtrInfo* origins) {
  int record[2] = {};
  Objekt_Summary_State(point, record);
  if (!file || !u || b < 1 || !(record[0] & 0x10000)) return 1;
  // Each column is the row's value at MAX (source 5) with its origin label.
  std::vector<Extremal_Table_Column> columns;
  std::vector<const char*> formats;
  // Keeps columns and formats in step, since the table pairs them by index.
  auto column = [&](const char* format, int row) {
    columns.push_back({5, row});
    formats.push_back(format);
  };
  if (Kalkpar_Is_Timber_Uc(kind)) {
    column("U╬\\Õ,c╬r = %.3f", 6);
    column("U╬\\Õ,t╬r = %.3f", 7);
    column("U╬\\þ╬r = %.3f", 8);
  } else if (const int first = Kalkpar_Timber_Mn_Row(kind)) {
    column("U╬\\m╬r = %.3f", first);
    column("U╬\\n╬r = %.3f", first + 1);
  } else {
    column("Õ╬\\Z╬r = %.2f MN/m╬/2╬r", 5);
    column("Õ╬\\D╬r = %.2f MN/m╬/2╬r", 4);
    if (flags & 0x200000) column("þ = %.2f MN/m╬/2╬r", 2);
  }
  // The overall utilisation closes the table; timber kinds hold it in row 0, the others in row 6.
  column("U = %.3f", Kalkpar_Is_Timber(kind) ? 0 : 6);
  Extremal_Table t{};
  t.flags = 1 | 2;
  t.max = u;
  t.stride = b;
  t.origins = origins;
  // The pointers are taken only after the last column has been added, as a growing vector may move
  // its storage.
  t.columns = columns.data();
  t.formats = formats.data();
  t.column_count = static_cast<int>(columns.size());
  t.value_width = 8;
  t.indent = 3;
  t.label_texts = Achs_Komponenten_Namen();
  Write_Extremal_Table(file, point, &t);
  return 1;
}

// Prints a table if the point's record asks for it and count is nonzero, otherwise one line of
// text. Timber kinds get the overall maximum after either form.
int Write_Utilisation_Lines(FILE* file, int point, int kind, int flags, const double* u, int b, int count,
                            ExtrInfo* origins) {
  if (!file || !u || b < 1) return 1;
  const bool timber = Kalkpar_Is_Timber(kind);
  int record[2] = {};
  Objekt_Summary_State(point, record);
  if ((record[0] & 0x10000) && count) {
    Write_Utilisation_Table(file, point, kind, flags, u, b, origins);
    if (timber) Write_Max_Ausnutzung(file, "   ", u[0]);
    return 1;
  }
  // Rows lie b values apart and the first value of each is read: with b = 4, row 6 is u[24].
  auto row = [&](int r) { return u[r * b]; };
  const char* indent = "   ";
  if (Kalkpar_Is_Timber_Uc(kind)) {
    Vuk_Fprintf(file, "%sAusnutzungen:  U╬\\Õ,c╬r = %.3f,  U╬\\Õ,t╬r = %.3f,  U╬\\þ╬r = %.3f\n", indent, row(6), row(7),
                row(8));
  } else if (const int first = Kalkpar_Timber_Mn_Row(kind)) {
    Vuk_Fprintf(file, "%sAusnutzungen:  U╬\\m╬r = %.3f,  U╬\\n╬r = %.3f\n", indent, row(first), row(first + 1));
  } else {
    Vuk_Fprintf(file, "%sSpannungen:  %s╬\\Z╬r = %.2f MN/m╬/2╬r,  %s╬\\D╬r = %.2f MN/m╬/2╬r", indent, "╠", row(5), "╠",
                row(4));
    if (flags & 0x200000) Vuk_Fprintf(file, ",  %s = %.2f MN/m╬/2╬r", "Í", row(2));
    std::fputs("\n", file);
  }
  if (timber) Write_Max_Ausnutzung(file, indent, row(0));
  return 1;
}
