/*
 * Writes the options of a reinforced-concrete design as text blocks that open with "#SHOWTABLE"
 * and close with "#END_OF_TEXT". One group of functions prints a single option record: material
 * data, reinforcement layout and the parameters of one verification. The other group prints a
 * table with one row per member, built over several calls: the first opens the table, later ones
 * add rows, and a call with a member number below 1 closes it. That open state is the one thing
 * kept between calls. Numeric type codes choose the check and whether the d88_, din_ or ec2_
 * fields are read, while the application number chooses the layout.
 */
#include "btnfelka2/bemoptab.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "btnfelka2/bemeig.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace {

struct Bemoptab_Familie {
  int beton, stahl, quer, schub, mindest, riss, spannung;
  double fck, ecm, fyk, es;
};

// The braces fill Bemoptab_Familie by position, so both lists must keep the order in which the
// struct declares its fields. Two swapped int fields would still compile and give wrong values.
Bemoptab_Familie Bemoptab_Werte(const Stbemop* o, bool ec2) {
  if (ec2)
    return {o->ec2_betonguete,   o->ec2_stahlguete_laengs, o->ec2_stahlguete_quer, o->ec2_schubbemessung,
            o->ec2_mindestbewehrung, o->ec2_rissnachweis, o->ec2_spannungsnachweis, o->ec2_fck,
            o->ec2_ecm,           o->ec2_fyk,               o->ec2_es};
  return {o->din_betonguete,   o->din_stahlguete_laengs, o->din_stahlguete_quer, o->din_schubbemessung,
          o->din_mindestbewehrung, o->din_rissnachweis, o->din_spannungsnachweis, o->din_fck,
          o->din_ecm,           o->din_fyk,               o->din_es};
}

// A list entry without the blanks around it.
std::string Bemoptab_Eintrag(const char* text) {
  // A null pointer becomes an empty string, since building a std::string from null is undefined.
  std::string s = text ? text : "";
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  // Text that is empty or all blanks gives npos and returns an empty string. Otherwise "  C20 "
  // has a = 2 and b = 4, so substr(2, 3) yields "C20".
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// The second parameter is only handed on; Print_Nachweisparameter leaves it unnamed and does not
// read it.
void Write_Bemessungsoptionen_Tabelle(FILE* file, int unused, const Stbemop* o, int kind) {
  Print_Nachweisparameter(file, unused, o, kind);
}

// Returns 1 when the concrete grade, or the longitudinal or transverse steel grade, of the chosen
// family sits on the free entry of its list. A null record counts as 0.
int Bemop_Freie_Guete(const Stbemop* o, int ec2) {
  if (!o) return 0;
  const int variant = Get_Bemop_Listenvariante();
  const Bemoptab_Familie f = Bemoptab_Werte(o, ec2 != 0);
  const int beton = Get_Betonliste_Frei_Index(variant), stahl = Get_Stahlliste_Frei_Index(variant, 0);
  // A negative list index is ruled out before the comparison; without that check a stored grade of
  // -1 would count as a match.
  return (beton >= 0 && f.beton == beton) || (stahl >= 0 && (f.stahl == stahl || f.quer == stahl)) ? 1 : 0;
}

void Write_Materialdaten_DIN1045(FILE* file, const Stbemop* o) { Print_Materialdaten_DIN(file, o); }
void Write_Materialdaten_EC2(FILE* file, const Stbemop* o) { Print_Materialdaten_EC2(file, o); }

namespace {

// Each block written with this opening needs kBemoptabEnde after it. The functions below therefore
// test their exit conditions before they write it.
constexpr const char* kBemoptabKopf = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
constexpr const char* kBemoptabEnde = "#END_OF_TEXT\n";

// Shared body of the DIN and EC 2 material blocks. The option mask must have bit 4 set for DIN or
// bit 16 for EC 2. If a condition fails, nothing is written, not even the block header.
void Bemoptab_Materialblock(FILE* file, const Stbemop* o, bool ec2) {
  if (!file || !o || !o->bemessen || !(Get_Bemop_Optionsmaske() & (ec2 ? 16 : 4))) return;
  const int variant = Get_Bemop_Listenvariante();
  const std::string beton = Bemoptab_Eintrag(Get_Betonguete_Text(ec2 ? o->ec2_betonguete : o->din_betonguete, variant));
  const std::string stahl =
      Bemoptab_Eintrag(Get_Stahlguete_Text(ec2 ? o->ec2_stahlguete_laengs : o->din_stahlguete_laengs, variant, 0));
  std::fputs(kBemoptabKopf, file);
  // The two branches differ in more than the source fields: the DIN line also carries the
  // reduction factor din_alpha, and the EC 2 line has no such entry.
  if (ec2)
    std::fprintf(file, " Materialdaten des Betons: %s,  Rohdichte ╦╬\\c╬r = %.0lf kg/m·\n", beton.c_str(),
                 o->ec2_rohdichte);
  else
    std::fprintf(file, " Materialdaten des Betons: %s,  Rohdichte ╦╬\\c╬r = %.0lf kg/m·,  Abminderungsbeiwert ║ = %.3lf\n",
                 beton.c_str(), o->din_rohdichte, o->din_alpha);
  std::fprintf(file,
               "   f╬\\ck╬r = %.1lf MN/m²,  ¥╬\\c2╬r = %.1lf%s,  ¥╬\\c2u╬r = %.1lf%s,  n╬\\c╬r = %.2lf,  E╬\\cm╬r = %.1lf MN/m²,  "
               "f╬\\ctm╬r = %.2lf MN/m²\n",
               ec2 ? o->ec2_fck : o->din_fck, ec2 ? o->ec2_eps_c2 : o->din_eps_c2, "ë",
               ec2 ? o->ec2_eps_c2u : o->din_eps_c2u, "ë", ec2 ? o->ec2_n : o->din_n, ec2 ? o->ec2_ecm : o->din_ecm,
               ec2 ? o->ec2_fctm : o->din_fctm);
  std::fprintf(file, " Materialdaten der Bewehrung: %s\n", stahl.c_str());
  std::fprintf(file, "   f╬\\yk╬r = %.1lf MN/m²,  f╬\\tk╬r = %.1lf MN/m²,  ¥╬\\su╬r = %.1lf%s,  E╬\\s╬r = %.1lf MN/m²\n",
               ec2 ? o->ec2_fyk : o->din_fyk, ec2 ? o->ec2_ftk : o->din_ftk, ec2 ? o->ec2_eps_su : o->din_eps_su, "ë",
               ec2 ? o->ec2_es : o->din_es);
  std::fputs(kBemoptabEnde, file);
}

// Serves the layouts that know two arrangements. A code other than 0 or 1 shows as "?" instead of
// passing for one of the two texts.
const char* Bemoptab_Anordnung(int code, const char* null_text, const char* eins_text) {
  return code == 0 ? null_text : code == 1 ? eins_text : "?";
}

// Both variants print the same field, max_bewehrungsgrad; kappa changes only the symbol in front
// of it.
void Bemoptab_Grad(FILE* file, const Stbemop* o, bool kappa) {
  std::fprintf(file, " maximaler (rechnerischer) Bewehrungsgrad: max %s = %.2lf%%\n", kappa ? "╦" : "ã",
               o->max_bewehrungsgrad);
}

}  // namespace

void Print_Materialdaten_DIN(FILE* file, const Stbemop* o) { Bemoptab_Materialblock(file, o, false); }
void Print_Materialdaten_EC2(FILE* file, const Stbemop* o) { Bemoptab_Materialblock(file, o, true); }

// Prints the layout for non-round sections and returns the cross-section type, or -1 for a null
// record. The record is not const because an undefined type is filled in here.
int Print_Bewehrung_Text(FILE* file, int kind, Stbemop* o) {
  if (!o) return -1;
  if (!o->bemessen) return o->querschnittsart;
  // Only a negative type is replaced, and this happens before the file check, so a call with a
  // null file can be used just to set the type. With -1 stored and kind 3 the record then holds 3,
  // and a later call with kind 5 still returns 3.
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  if (!file) return o->querschnittsart;
  int a = CurOb_Application_Number();
  // Application 35 shares the layout of 33. No branch below matches 33, so for both the block
  // holds just its header and end marker.
  if (a == 35) a = 33;
  std::fputs(kBemoptabKopf, file);
  const bool kappa = a == 56 || a == 58 || a == 94;
  if (a == 84) {
    std::fputs(" ╬SAbkürzungen für Achsabstände: o = oben,  u = unten,  l = links,  r = rechts\n", file);
    std::fputs(" ╬SAbkürzungen für Bewehrungslagen: ol = oben links,  or = oben rechts,  ul = unten links,  ur = unten rechts\n",
               file);
    // Application 84 uses the four distances and the four corner areas under their own names. The
    // branches for 56 read the same fields with other meanings.
    std::fprintf(file, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm,  r╬\\l╬r = %.2lf cm,  r╬\\r╬r = %.2lf cm\n",
                 o->achsabstand_oben, o->achsabstand_unten, o->achsabstand_links, o->achsabstand_rechts);
    std::fprintf(file,
                 " Grundbewehrung: A╬\\s0ul╬r = %.2lf cm╬/2╬r,  A╬\\s0ur╬r = %.2lf cm╬/2╬r,  A╬\\s0or╬r = %.2lf cm╬/2╬r,  "
                 "A╬\\s0ol╬r = %.2lf cm╬/2╬r\n",
                 o->grundbewehrung_ul, o->grundbewehrung_ur, o->grundbewehrung_or, o->grundbewehrung_ol);
    const int s = o->bewehrungsanordnung;
    // This layout has four arrangement codes, so it cannot use Bemoptab_Anordnung, which tells
    // only 0 and 1 apart.
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 s == 0   ? "vollsymmetrisch"
                 : s == 1 ? "symmetrisch um die n-Achse"
                 : s == 2 ? "symmetrisch um die m-Achse"
                 : s == 3 ? "unsymmetrisch"
                          : "?");
    Bemoptab_Grad(file, o, kappa);
  } else if (a == 56 && o->wendel_oder_querbewehrung) {
    // With wendel_oder_querbewehrung set, application 56 reinforces two faces in two directions,
    // and the four position fields are read as inner/outer and vertical/horizontal.
    std::fputs(" ╬SAbkürzungen: i = innen (luftseitig),  a = außen (erdseitig),  v = vertikal (lotrecht),  h = horizontal "
               "(waagerecht)\n",
               file);
    // The distances map as bottom to inner vertical, right to inner horizontal, top to outer
    // vertical and left to outer horizontal.
    std::fprintf(file, " Achsabstände: r╬\\iv╬r = %.2lf cm,  r╬\\ih╬r = %.2lf cm,  r╬\\av╬r = %.2lf cm,  r╬\\ah╬r = %.2lf cm\n",
                 o->achsabstand_unten, o->achsabstand_rechts, o->achsabstand_oben, o->achsabstand_links);
    // The areas map as ur to inner vertical, ul to inner horizontal, or to outer vertical and ol
    // to outer horizontal. Bemoptab_Riss uses the same order for the bar diameters, so a change
    // here has to be made there too.
    std::fprintf(file,
                 " Grundbewehrung: A╬\\s0iv╬r = %.2lf cm╬/2╬r,  A╬\\s0ih╬r = %.2lf cm╬/2╬r,  A╬\\s0av╬r = %.2lf cm╬/2╬r,  "
                 "A╬\\s0ah╬r = %.2lf cm╬/2╬r\n",
                 o->grundbewehrung_ur, o->grundbewehrung_ul, o->grundbewehrung_or, o->grundbewehrung_ol);
    std::fprintf(file, " Querbewehrung (horizontal): A╬\\sh╬r = %.2lf%sA╬\\sv╬r\n", o->querbewehrung_verhaeltnis, "╬/.╬r");
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (innen = außen)", "Zugbewehrung"));
    Bemoptab_Grad(file, o, kappa);
  } else if (a == 56) {
    std::fputs(" ╬SAbkürzungen: i = innen (luftseitig),  a = außen (erdseitig)\n", file);
    // With one direction only, bottom stands for the inner face and top for the outer one. The
    // areas follow suit: ur is inner and or is outer.
    std::fprintf(file, " Achsabstände: r╬\\i╬r = %.2lf cm,  r╬\\a╬r = %.2lf cm\n", o->achsabstand_unten, o->achsabstand_oben);
    std::fprintf(file, " Grundbewehrung: A╬\\s0i╬r = %.2lf cm╬/2╬r/m,  A╬\\s0a╬r = %.2lf cm╬/2╬r/m\n", o->grundbewehrung_ur,
                 o->grundbewehrung_or);
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (innen = außen)", "Zugbewehrung"));
    Bemoptab_Grad(file, o, kappa);
  } else if (a == 58) {
    std::fputs(" ╬SAbkürzungen: o = oben,  u = unten\n", file);
    std::fprintf(file, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm\n", o->achsabstand_oben, o->achsabstand_unten);
    // Application 58 shows the basic reinforcement only if one of the two areas exceeds 0.001, and
    // it prints neither an arrangement nor a maximum degree.
    if (o->grundbewehrung_or > 0.001 || o->grundbewehrung_ur > 0.001)
      std::fprintf(file, " Grundbewehrung: a╬\\s0o╬r = %.2lf cm╬/2╬r,  a╬\\s0u╬r = %.2lf cm╬/2╬r\n", o->grundbewehrung_or,
                   o->grundbewehrung_ur);
  } else if (a != 33) {
    // Common layout for the other applications: grundbewehrung_or holds the top area and
    // grundbewehrung_ur the bottom one, while ol and ul are not shown.
    std::fputs(" ╬SAbkürzungen: o = oben,  u = unten\n", file);
    std::fprintf(file, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm\n", o->achsabstand_oben, o->achsabstand_unten);
    std::fprintf(file, " Grundbewehrung: A╬\\s0o╬r = %.2lf cm╬/2╬r,  A╬\\s0u╬r = %.2lf cm╬/2╬r", o->grundbewehrung_or,
                 o->grundbewehrung_ur);
    if (o->grundbewehrung_buegel > 0.01)
      std::fprintf(file, ",  a╬\\sb0l╬r = %.2lf cm╬/2╬r/m\n", o->grundbewehrung_buegel);
    std::fputs("\n", file);
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (oben = unten)", "Zugbewehrung"));
    Bemoptab_Grad(file, o, kappa);
  }
  std::fputs(kBemoptabEnde, file);
  return o->querschnittsart;
}

// Counterpart of Print_Bewehrung_Text for circles (kind 4) and rings (kind 5), with the same early
// exits and the same filling of an undefined type. The layout follows the kind argument, while the
// return value is the stored type.
int Print_Bewehrung_Rund_Text(FILE* file, int kind, Stbemop* o) {
  if (!o) return -1;
  if (!o->bemessen) return o->querschnittsart;
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  if (!file) return o->querschnittsart;
  const int a = CurOb_Application_Number();
  const bool ring = kind == 5;
  std::fputs(kBemoptabKopf, file);
  std::fprintf(file, " ╬SAbkürzungen: a = außen%s\n", ring ? ",  i = innen" : "");
  // For round sections the bottom fields hold the outer layer and the top fields the inner one.
  // The inner values are printed only for a ring.
  std::fprintf(file, " Achsabstand: r╬\\a╬r = %.2lf cm", o->achsabstand_unten);
  if (ring) std::fprintf(file, ",  r╬\\i╬r = %.2lf cm", o->achsabstand_oben);
  std::fputs("\n", file);
  std::fprintf(file, " Grundbewehrung: A╬\\s0a╬r = %.2lf cm²", o->grundbewehrung_ur);
  if (ring) std::fprintf(file, ",  A╬\\s0i╬r = %.2lf cm²", o->grundbewehrung_or);
  if (o->grundbewehrung_buegel > 0.01)
    std::fprintf(file, ",  a╬\\sb0l╬r = %.2lf cm╬/2╬r/m\n", o->grundbewehrung_buegel);
  std::fputs("\n", file);
  // Only a ring has two layers between which an arrangement can be chosen. For a full circle the
  // flag wendel_oder_querbewehrung means spiral reinforcement here, whereas Print_Bewehrung_Text
  // reads it as transverse reinforcement for application 56.
  if (ring)
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (außen = innen)", "Zugbewehrung"));
  else if (kind == 4 && o->wendel_oder_querbewehrung)
    std::fprintf(file,
                 " Wendelbewehrung (nur DIN 1045 (7.88)): d╬\\w╬r = %.1lf cm,  d╬\\sw╬r = %.1lf mm,  s╬\\w╬r = %.1lf cm,  "
                 "Knicklänge der Stütze s╬\\k╬r = %.1lf m\n",
                 o->wendel_dw, o->wendel_dsw, o->wendel_sw, o->wendel_sk);
  // The application number is not mapped in this function, so 35 has to be excluded by name next
  // to 33.
  if (a != 33 && a != 35 && a != 58) Bemoptab_Grad(file, o, a == 56 || a == 94);
  std::fputs(kBemoptabEnde, file);
  return o->querschnittsart;
}

namespace {

// The fields of one family (DIN 1045-1 or EC 2) that the verification
// parameters read.
struct Bemoptab_Satz {
  // The order of these fields is fixed by BEMOPTAB_SATZ, which fills them by position. A new field
  // must go in at the same place in both, because a shift between neighbouring ints would not be
  // reported.
  int beton, stahl, quer, schub, mindest, kriechen, schub_mindest, unbewehrt, riss, ermuedung, spannung;
  int verbund, zwang, zwang_ausserhalb, begrenzung, klasse, mindestzug, langsam, kurzfristig, verfahren, hebelarm,
      min_vrdct, t0, brand, dauer, kalkstein, zonen, kaltverformt, seiten, widerstand, leitfaehigkeit_oben,
      genauigkeit, temperaturen, expo_xc, expo_xf, expo_w;
  double kriechzahl, schwinden, c_vd, winkel, wirksamkeit, wk_1, wk_2, k_zt, k_zt0, ds_ol, ds_or, ds_ul, ds_ur,
      dsigma, dsigma_v, zul_c, zul_s, fck, fyk, brandlaenge, feuchte, betontemperatur, stahltemperatur,
      kritisch, rohdichte;
};

// P is pasted in front of each field name, so one list serves both the din_ and the ec2_ fields.
// KLASSE is not a parameter: it is replaced when the macro is expanded and must therefore be
// defined at that point.
#define BEMOPTAB_SATZ(P)                                                                                         \
  Bemoptab_Satz {                                                                                                \
    o->P##betonguete, o->P##stahlguete_laengs, o->P##stahlguete_quer, o->P##schubbemessung,                      \
        o->P##mindestbewehrung, o->P##kriechen_schwinden, o->P##schubbewehrung_mindest, o->P##unbewehrt,         \
        o->P##rissnachweis, o->P##ermuedungsnachweis, o->P##spannungsnachweis, o->P##verbund,                    \
        o->P##mindestbewehrung_zwang, o->P##zwang_ausserhalb, o->P##rissbreitenbegrenzung, KLASSE,               \
        o->P##mindestzugfestigkeit, o->P##langsam_erhaertend, o->P##kurzfristige_last, o->P##rissverfahren,      \
        o->P##hebelarm, o->P##min_vrdct, o->P##erstbelastung_t0, o->P##brandbemessung, o->P##branddauer,         \
        o->P##zuschlag_kalkstein, o->P##anzahl_zonen, o->P##stahl_kaltverformt, o->P##beflammte_seiten,          \
        o->P##feuerwiderstand, o->P##leitfaehigkeit_oben, o->P##rechengenauigkeit,                               \
        o->P##temperaturen_vorgegeben, o->P##expo_xc, o->P##expo_xf, o->P##expo_w, o->P##kriechzahl,             \
        o->P##schwinddehnung, o->P##c_vd, o->P##druckstrebenwinkel, o->P##wirksamkeitsfaktor, o->P##wk_1,        \
        o->P##wk_2, o->P##k_zt, o->P##k_zt0, o->P##ds_rissvert_ol, o->P##ds_rissvert_or, o->P##ds_rissvert_ul,   \
        o->P##ds_rissvert_ur, o->P##dsigma_rsk, o->P##dsigma_rsk_v, o->P##zul_sigma_c, o->P##zul_sigma_s,        \
        o->P##fck, o->P##fyk, o->P##stuetzenlaenge_brand, o->P##anfangsfeuchte, o->P##betontemperatur,           \
        o->P##stahltemperatur, o->P##kritische_temperatur, o->P##rohdichte_stahlbeton                            \
  }

// Copies one family into a common record, so that the printing code need not choose between the
// din_ and ec2_ names for each value.
Bemoptab_Satz Bemoptab_Satz_Von(const Stbemop* o, bool ec2) {
  if (ec2) {
// The EC 2 set is given no class index. A class of -1 makes Bemoptab_Klassenbreite fall back to
// the stored crack width.
#define KLASSE -1
    return BEMOPTAB_SATZ(ec2_);
#undef KLASSE
  }
// For the DIN set the class index is taken from din_reserve_184.
#define KLASSE o->din_reserve_184
  return BEMOPTAB_SATZ(din_);
#undef KLASSE
}
#undef BEMOPTAB_SATZ

// Table lookup with a bounds check: a negative or too large index returns the fallback. Callers
// with codes that start at 1 pass code - 1, so a code of 0 also ends in the fallback.
const char* Bemoptab_Text(const char* const* texte, int n, int index, const char* sonst) {
  return index >= 0 && index < n ? texte[index] : sonst;
}

// Index 0 means that no class is chosen. The lengths of these tables (12, 11, 5, 6 and 3) are
// repeated as numbers at the calls of Bemoptab_Text, so a longer table needs its calls changed as
// well.
constexpr const char* kExpoXc[] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4", "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
constexpr const char* kExpoXf[] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1", "XA2", "XA3", "XM1", "XM2", "XM3"};
constexpr const char* kExpoW[] = {"---", "WO ", "WF ", "WA ", "WS "};
constexpr const char* kFeuerwiderstand[] = {"R 30 ", "R 60 ", "R 90 ", "R 120", "R 180", "R 240"};
constexpr const char* kGenauigkeit[] = {"niedrige", "mittlere", "hohe"};

// Crack width of method 1 from the class index (type 2 the old table, 32
// the DIN 1045-1 one; a negative class keeps the stored width).
double Bemoptab_Klassenbreite(int typ, int klasse, double gespeichert) {
  // Old table: class 0 gives 0.4 mm, 4 gives 0.2 mm and 5 gives 0.15 mm. Other classes, negative
  // ones included, give 0.25 mm.
  if (typ == 2) return klasse == 0 ? 0.4 : klasse == 4 ? 0.2 : klasse == 5 ? 0.15 : 0.25;
  if (typ == 32) {
    if (klasse < 0) return gespeichert;
    // Classes 1 and 2 have no case of their own and fall through to 0.3 mm, as does a class above
    // 5.
    return klasse == 0 ? 0.4 : klasse == 3 ? 0.2 : klasse == 4 ? 0.15 : klasse == 5 ? 0.1 : 0.3;
  }
  // Other types, such as 42 for EC 2, have no class table here and keep the width from the record.
  return gespeichert;
}

// Prints the parameters held in the d88_ fields. Type 3 yields at most the stress range, type 2
// nothing, and the remaining types the design data with grades, minimum reinforcement and shear.
void Bemoptab_Alt(FILE* f, const Stbemop* o, int typ, bool guete_zeilen) {
  static constexpr const char* kBeton[] = {"B15", "B25", "B35", "B45", "B55"};
  static constexpr const char* kStahl[] = {"BSt 220/340", "BSt 420", "BSt 500"};
  if (typ == 3) {
    if (o->d88_schwingbreitennachweis) std::fprintf(f, " Schwingbreite ú╠ = %.1lf N/mm²\n", o->d88_schwingbreite);
    return;
  }
  if (typ == 2) return;
  if (guete_zeilen) {
    std::fprintf(f, " Beton: %s\n", Bemoptab_Text(kBeton, 5, o->d88_betonguete, "???"));
    std::fprintf(f, " Längsbewehrung: %s\n", Bemoptab_Text(kStahl, 3, o->d88_stahlguete_laengs, "???"));
  }
  std::fprintf(f, " Mindestbewehrung für %s\n", o->d88_mindestbewehrung_art == 1 ? "Biegeglieder" : "Druckglieder");
  // The lines from here on describe the shear design, so without one the list ends at the minimum
  // reinforcement.
  if (!o->d88_schubbemessung) return;
  std::fprintf(f, " Schubbewehrung: %s\n", Bemoptab_Text(kStahl, 3, o->d88_stahlguete_schub, "???"));
  // Code 1 means full cover in all shear zones and 2 full cover in zone 2 only; other values print
  // "nein".
  const int v = o->d88_volle_schubdeckung;
  std::fprintf(f, " volle Schubdeckung %s\n",
               v == 1 ? "in allen Schubbereichen" : v == 2 ? "im Schubbereich 2" : "nein");
  std::fprintf(f, " Fertigteil mit Ortbetonergänzung: %s\n", o->d88_fertigteil_ortbeton ? "ja" : "nein");
  // Staggering only matters where the shear is not fully covered.
  if (v != 1) {
    std::fprintf(f, " gestaffelte Feldbewehrung: %s\n", o->d88_gestaffelte_bewehrung ? "ja" : "nein");
    std::fprintf(f, " Schubbewehrung für Í╬\\0╬r = k╬\\%d╬r%sÍ╬\\011╬r\n", o->d88_schubbereich_grenze == 1 ? 1 : 2,
                 "╬/.╬r");
  }
}

// Prints the crack check for old and new standards alike. Type 2 takes its values from the d88_
// fields of o and the others from s, so each value is picked with alt before it is used.
void Bemoptab_Riss(FILE* f, const Stbemop* o, const Bemoptab_Satz& s, int typ, int a, int art) {
  const bool alt = typ == 2;
  const int verfahren = alt ? o->d88_rissverfahren : s.verfahren;
  // Only these applications name the method. The codes start at 1, hence the subtraction, and an
  // unknown code leaves the name empty.
  if (a == 56 || a == 58 || a == 84) {
    static constexpr const char* kVerfahren[] = {"Norm (ohne direkte Berechnung)", "Schießl (Heft 400, DAfStb, 1994)",
                                                 "Noakowski (Beton- und Stahlbeton, Heft 7+8, 1985)",
                                                 "Norm (Berechnung der Rissbreite)"};
    std::fprintf(f, " Verfahren nach %s\n", Bemoptab_Text(kVerfahren, 4, verfahren - 1, ""));
  }
  // The order is top left, top right, bottom left, bottom right. Layouts with two layers read
  // index 0 as the top or outer layer and index 2 as the bottom or inner one; round sections and
  // application 84 show index 0 alone.
  const double ds[4] = {alt ? o->d88_ds_rissvert_1 : s.ds_ol, alt ? o->d88_ds_rissvert_2 : s.ds_or,
                        alt ? o->d88_ds_rissvert_3 : s.ds_ul, alt ? o->d88_ds_rissvert_4 : s.ds_ur};
  const bool rund = art == 4 || art == 5;
  std::fputs(" î der rissvert. Längsbewehrung: ", f);
  if (rund)
    std::fprintf(f, "d╬\\sa╬r = %.0lf mm", ds[0]);
  else if (a == 84)
    std::fprintf(f, "d╬\\s╬r = %.0lf mm", ds[0]);
  else if (a == 56 && o->wendel_oder_querbewehrung)
    std::fprintf(f, "d╬\\siv╬r = %.0lf mm,  d╬\\sih╬r = %.0lf mm,  d╬\\sav╬r = %.0lf mm,  d╬\\sah╬r = %.0lf mm", ds[3],
                 ds[2], ds[1], ds[0]);
  else if (a == 56)
    std::fprintf(f, "d╬\\si╬r = %.0lf mm,  d╬\\sa╬r = %.0lf mm", ds[2], ds[0]);
  else
    std::fprintf(f, "d╬\\so╬r = %.0lf mm,  d╬\\su╬r = %.0lf mm", ds[0], ds[2]);
  std::fputs("\n", f);
  const int verbund = alt ? o->d88_verbund : s.verbund;
  // Method 1 reports good bond whatever the record holds. For the other methods the stored flag
  // decides, except in application 84, which shows no bond line.
  if (verfahren == 1)
    std::fputs(" Verbund zwischen Bewehrung und Beton: gut\n", f);
  else if (a != 84)
    std::fprintf(f, " Verbund zwischen Bewehrung und Beton: %s\n", verbund ? "schlecht" : "gut");
  // The old standard has a single crack width, so both faces start with the same value.
  double w1 = alt ? o->d88_rissbreite : s.wk_1, w2 = alt ? o->d88_rissbreite : s.wk_2;
  // Method 1 takes the width from the class instead of the input. For type 32 with class 3 both
  // faces become 0.20 mm, while for type 42 the two stored widths stay as they are.
  if (verfahren == 1) {
    const int klasse = alt ? o->d88_umweltzeile : s.klasse;
    w1 = Bemoptab_Klassenbreite(typ, klasse, w1);
    w2 = Bemoptab_Klassenbreite(typ, klasse, w2);
  }
  const char* index = alt ? "cal" : "k";
  std::fputs(" rechnerische Rissbreite:", f);
  if (rund || a == 84)
    std::fprintf(f, " w╬\\%s╬r = %.2f mm", index, w1);
  else if (a == 56)
    std::fprintf(f, " w╬\\%si╬r = %.2f mm,  w╬\\%sa╬r = %.2f mm", index, w1, index, w2);
  else
    std::fprintf(f, " w╬\\%so╬r = %.2f mm,  w╬\\%su╬r = %.2f mm", index, w1, index, w2);
  std::fputs("\n", f);
  const int zwang = alt ? o->d88_mindestbewehrung_zwang : s.zwang;
  // A code of 0 or less drops the whole restraint part, including the time factor and the notes on
  // the concrete. Code 3 still prints it, with "kein Nachweis" as its text.
  if (zwang > 0) {
    std::fputs(" Mindestbewehrung: ", f);
    // The difference between direct and indirect action is made only for type 32 and only for the
    // two real restraint cases.
    if (typ == 32 && (zwang == 1 || zwang == 2))
      std::fprintf(f, "%s bei %s Belastung",
                   zwang == 1 ? "Erstrissbildung aus zentrischem Zwang" : "Erstrissbildung aus Biegezwang",
                   s.zwang_ausserhalb ? "indirekter" : "direkter");
    else
      std::fputs(zwang == 1   ? "Erstrissbildung aus zentrischem Zwang"
                 : zwang == 2 ? "Erstrissbildung aus Biegezwang"
                 : zwang == 3 ? "kein Nachweis"
                              : "?",
                 f);
    std::fputs("\n", f);
    if (a != 84)
      std::fprintf(f, " Beiwert zur Erfassung des Betrachtungszeitpunkt: k╬\\zt╬r = %.2f (Zwang)\n",
                   alt ? o->d88_k_zt : s.k_zt);
    // The notes on minimum tensile strength, slow hardening and short-term loading come from
    // fields of s that have no old counterpart here.
    if (!alt) {
      if ((a == 32 || a == 33) && s.mindestzug)
        std::fputs(" Berücksichtigung der Mindestzugfestigkeit des Betons (nur bei k╬\\zt╬r ‗ 1)\n", f);
      if (Get_Bemop_Normstufe() >= 2 && a != 94) {
        if (s.langsam) std::fputs(" Langsam erhärtender Beton (Mindestbewehrung wird reduziert)\n", f);
        if (s.kurzfristig) std::fputs(" Kurzfristige Lasteinwirkung\n", f);
      }
    }
  }
  const int last = alt ? o->d88_regeln_statisch_erforderlich : s.begrenzung;
  std::fprintf(f, " Rissbildung aus Lastbeanspruchung: %s\n", last ? "ja" : "kein Nachweis");
  // The factor for load is shown only when cracking from load is checked. The old standard has no
  // field for it and prints a fixed 1.00.
  if (last && a != 84)
    std::fprintf(f, " Beiwert zur Erfassung des Betrachtungszeitpunkt: k╬\\zt0╬r = %.2f (Last)\n", alt ? 1.0 : s.k_zt0);
}

// Prints one of two forms of the fire check. With temperaturen set, the mean temperatures come
// from the input; otherwise the data of the temperature calculation are listed.
void Bemoptab_Brand(FILE* f, const Bemoptab_Satz& s) {
  if (!s.temperaturen) {
    std::fprintf(f, " Temperaturermittlung (%s Genauigkeit)\n", Bemoptab_Text(kGenauigkeit, 3, s.genauigkeit, "?"));
    // The heated sides are a bit mask: 1 left, 2 right, 4 top, 8 bottom. A value of 5 gives "
    // links, oben,", which fits between "von" and "unter" in the sentence below.
    std::string seiten;
    if (s.seiten & 1) seiten += " links,";
    if (s.seiten & 2) seiten += " rechts,";
    if (s.seiten & 4) seiten += " oben,";
    if (s.seiten & 8) seiten += " unten,";
    std::fprintf(f, "  Beflammung einer Stütze von%s unter Normbrandbedingungen,  Branddauer %d min\n", seiten.c_str(),
                 s.dauer);
    // The two coefficients are constants of the printout and not fields of the record.
    std::fprintf(f,
                 "  konvektiver Wärmeübergangskoeffizient ║ = %.1lf W/m²K,  Emissionswert für die Betonoberfläche ¥ = "
                 "%.2lf\n",
                 25.0, 0.7);
    std::fprintf(f, "  Feuchtegehalt des Betons %.1lf %%,  %s Grenzwert der thermischen Leitfähigkeit\n", s.feuchte,
                 s.leitfaehigkeit_oben ? "oberer" : "unterer");
    std::fprintf(f, "  Rohdichte von Stahlbeton ╦╬\\c╬r = %.0lf kg/m╬/3╬r\n", s.rohdichte);
  } else {
    std::fputs(" 4-seitige Beflammung einer Stütze unter Normbrandbedingungen\n", f);
    std::fprintf(f, " mittlere Betontemperatur Tc = %.0lf°C,  mittlere Stahltemperatur Ts = %.0lf°C\n",
                 s.betontemperatur, s.stahltemperatur);
  }
  // The adjectives are put together from a stem and a common ending, so the inserted word must
  // stay without its own ending: "quarz" + "haltigen", "warmgewalzt" + "er".
  std::fprintf(f, " Normalbeton mit %shaltigen Zuschlägen", s.kalkstein ? "kalkstein" : "quarz");
  std::fprintf(f, ",  %ser Bewehrungsstahl", s.kaltverformt ? "kaltverformt" : "warmgewalzt");
  // The last entry depends on the form chosen above: the number of zones for a calculated
  // temperature field, the critical steel temperature for given temperatures.
  if (!s.temperaturen)
    std::fprintf(f, ",  %d Zonen", s.zonen);
  else
    std::fprintf(f, ",  kritische Temperatur ░╬\\crit╬r = %.0lf°C", s.kritisch);
  std::fputs("\n", f);
}

}  // namespace

// Prints the parameters of one check. In typ the tens choose the standard (3 DIN and 4 EC 2; for
// fire 7 DIN and 8 EC 2) and the units the check, while 1, 2, 3 and 9 belong to the old one. A
// branch writes the block header only if its check applies; the end marker goes out for every
// non-null file.
void Print_Nachweisparameter(FILE* file, int, const Stbemop* o, int typ) {
  if (!file) return;
  const EC2_Params* nad = Get_NAD_EC2();
  // Without loaded national parameters the variant counts as 0, so both cases take the same path
  // below.
  const int nad_erster = nad ? nad->variant : 0;
  int a = CurOb_Application_Number();
  // The bridge flag has to be taken before 114 and 115 are turned into 104 and 105, because
  // afterwards they can no longer be told apart.
  const bool bruecke = a == 114 || a == 115;
  if (a == 114) a = 104;
  if (a == 115) a = 105;
  if (a == 35) a = 33;
  const int variant = Get_Bemop_Listenvariante();
  const int stufe = Get_Bemop_Normstufe();
  // Uses the unmapped application number. The steel list option is set only for 220 from stage 2
  // on.
  const int option = CurOb_Application_Number() == 220 && stufe >= 2 ? 1 : 0;
  const bool guete_zeilen = a != 56 && a != 58;
  const bool kopf_noetig = o && o->bemessen;
  auto kopf = [&] { std::fputs(kBemoptabKopf, file); };
  if (kopf_noetig) {
    const bool ec2 = (typ >= 41 && typ <= 49) || typ == 81 || typ == 82;
    const bool din = (typ >= 31 && typ <= 39) || typ == 71 || typ == 72;
    // The old types also come with ec2 false and so receive the DIN set, but their output reads
    // the d88_ fields of o.
    const Bemoptab_Satz s = Bemoptab_Satz_Von(o, ec2);
    const int art = o->querschnittsart;
    const int k = typ % 10;
    // Types 1 and 9 need no switch of their own. Types 2 and 3 are printed only if their check is
    // turned on in the record.
    if (typ == 1 || typ == 9 || (typ == 2 && o->d88_rissnachweis) || (typ == 3 && o->d88_schwingbreitennachweis)) {
      kopf();
      if (typ == 2)
        Bemoptab_Riss(file, o, s, typ, a, art);
      else
        Bemoptab_Alt(file, o, typ, guete_zeilen);
    } else if (typ == 51 || typ == 57 || typ == 59) {
      kopf();
    } else if ((din || ec2) && (k == 1 || k == 7 || k == 9) && typ < 70) {
      kopf();
      if (guete_zeilen) {
        std::fprintf(file, " Beton: %s\n", Bemoptab_Eintrag(Get_Betonguete_Text(s.beton, variant)).c_str());
        if ((k == 7 || k == 9) && Get_Bemop_Global_Flag() && stufe >= 2 && s.kriechen) {
          // Creep and shrinkage are named only if they matter numerically. The shrinkage strain is
          // negative, hence the test below -0.001, and "und" appears only when both are present.
          const bool phi = s.kriechzahl > 0.001, eps = s.schwinden < -0.001;
          std::fputs(" Verformungsberechnungen mit", file);
          if (phi) std::fprintf(file, " Kriechen (┌╬\\ý,t0╬r = %.3lf)", s.kriechzahl);
          if (phi && eps) std::fputs(" und", file);
          if (eps) std::fprintf(file, " Schwinden (¥╬\\cs,ý╬r = %.3lfë)", s.schwinden);
          std::fputs("\n", file);
        }
        std::fprintf(file, " Längsbewehrung: %s",
                     Bemoptab_Eintrag(Get_Stahlguete_Text(s.stahl, variant, option)).c_str());
        // For type 37 or 47 the text ends here. The other types put a comma, because the words on
        // minimum reinforcement follow on the same line.
        std::fputs(k == 7 ? "\n" : ",", file);
      }
      if (k != 7) {
        if (s.unbewehrt) {
          std::fputs(" Nachweis für unbewehrten Beton\n", file);
        } else {
          const bool platte = a == 56 || a == 58 || a == 80;
          if (s.mindest == 0) {
            std::fputs(" ohne Mindestbewehrung", file);
          } else {
            if (a == 80) std::fputs(" mit", file);
            std::fputs(" Mindestbewehrung", file);
            static constexpr const char* kPlatte[] = {" für Platten bzw. Wände", " für Platten", " für Wände"};
            static constexpr const char* kTraeger[] = {" für Träger bzw. Stützen", " für Träger", " für Stützen"};
            // Code 1 covers both kinds of member, 2 plates or beams, and 3 walls or columns.
            // Another nonzero code finds no table entry and leaves out the addition.
            std::fputs(Bemoptab_Text(platte ? kPlatte : kTraeger, 3, s.mindest - 1, ""), file);
          }
          std::fputs("\n", file);
        }
        // The class for reinforcement corrosion leads this line, so without it the classes for
        // concrete attack and concrete corrosion are not shown either.
        if (guete_zeilen && stufe >= 2 && Get_Bemop_Expositionsklassen() && s.expo_xc > 0) {
          std::fprintf(file, " Expositionsklasse für Bewehrungskorrosion %3s", Bemoptab_Text(kExpoXc, 12, s.expo_xc, "???"));
          if (s.expo_xf > 0) std::fprintf(file, ", Betonangriff %3s", Bemoptab_Text(kExpoXf, 11, s.expo_xf, "???"));
          if (s.expo_w > 0) std::fprintf(file, ", Betonkorrosion %3s", Bemoptab_Text(kExpoW, 5, s.expo_w, "???"));
          std::fputs("\n", file);
        }
        if (s.schub && s.unbewehrt) {
          std::fputs(" einschl. Schubnachweis\n", file);
        } else if (s.schub) {
          std::fprintf(file, " Schubbewehrung %s\n", Bemoptab_Eintrag(Get_Schubstahl_Text(s.quer, variant, option)).c_str());
          if (a == 56 || a == 58) {
            // With EC 2 and national variant 0 the simple lever arm 0.9 d has no limit from the
            // concrete cover, so neither the limit nor c_v,D is printed.
            const bool kurz = ec2 && nad_erster == 0;
            std::fputs(" innerer Hebelarm z ", file);
            if (s.hebelarm == 0)
              std::fputs("aus Biegebemessung", file);
            else if (s.hebelarm == 1 && kurz)
              std::fprintf(file, "= 0.9%sd", "╬/.╬r");
            else if (s.hebelarm == 1)
              std::fprintf(file, "= 0.9%sd ¾ 2%sc╬\\v,D╬r", "╬/.╬r", "╬/.╬r");
            else
              std::fprintf(file, "aus Biegebemessung ¾ 2%sc╬\\v,D╬r", "╬/.╬r");
            // The cover is given only where the formula above contains it: with code 1 outside the
            // short form, and with higher codes. This condition has to follow the branches above
            // if they change.
            if (s.hebelarm > 0 && !(s.hebelarm == 1 && kurz)) std::fprintf(file, " mit c╬\\v,D╬r = %.1lf cm", s.c_vd);
            std::fputs("\n", file);
            std::fprintf(file, " Mindestwert min V╬\\Rdct╬r %s", s.min_vrdct ? "nicht unterschreiten" : "ignorieren");
          } else {
            // The flag is inverted: schub_mindest set means a design without minimum shear
            // reinforcement.
            const bool mit = !s.schub_mindest;
            std::fprintf(file, "%s Schubmindestbewehrung", mit ? " mit" : " ohne");
            if (mit && (!ec2 || nad_erster != 0))
              std::fprintf(file, "\n Betondeckung zur Drucklängsbewehrung c╬\\v,D╬r = %.1lf cm", s.c_vd);
          }
          std::fputs("\n", file);
          std::fputs(" Druckstrebenwinkel", file);
          // An angle of practically zero is the code for the smallest permitted strut angle and is
          // shown as a word instead of 0°.
          if (s.winkel >= 0.001)
            std::fprintf(file, " ░ = %.0lf°", s.winkel);
          else
            std::fputs(" minimal", file);
          if (art == 4 || art == 5) std::fprintf(file, ", Wirksamkeitsfaktor der Rundbügel ║╬\\k╬r = %.2lf", s.wirksamkeit);
          std::fputs("\n", file);
        }
      }
    } else if ((typ == 32 || typ == 42) && s.riss) {
      kopf();
      Bemoptab_Riss(file, o, s, typ, a, art);
    } else if ((typ == 33 || typ == 43) && s.ermuedung) {
      kopf();
      std::fputs(" Nachweis für die Längsbewehrung:\n", file);
      // Bridges and other structures print the same field dsigma; only the label and the symbol
      // change.
      if (bruecke)
        std::fprintf(file,
                     "  bezogene Spannungsschwingbreite für N╬/*╬r Lastzyklen ú╠╬\\Rsk╬r/┼╬\\s╬r = %.1lf N/mm²\n",
                     s.dsigma);
      else
        std::fprintf(file, "  Spannungsschwingbreite für N╬/*╬r Lastzyklen ú╠╬\\Rsk╬r = %.1lf N/mm²\n", s.dsigma);
      std::fputs(" Nachweis für die Querkraftbewehrung:\n", file);
      std::fprintf(file, "  bezogene Spannungsschwingbreite ú╠╬\\Rsk,V╬r = %.1lf N/mm²\n", s.dsigma_v);
      std::fputs(" Nachweis für den Beton:\n", file);
      std::fprintf(file, "  Zeitpunkt der Erstbelastung des Betons   t╬\\0╬r = %d d\n", s.t0);
    } else if ((typ == 34 || typ == 44) && s.spannung) {
      kopf();
      // The record holds the allowed stresses; the factors follow from the strengths.
      const double zul_c = std::fabs(s.zul_c), zul_s = std::fabs(s.zul_s);
      // The factor is worked back from stress and strength: 18 N/mm² allowed with f_ck = 30 gives
      // 0.600. The stress is shown without its sign, and a strength of 0 gives a factor of 0
      // instead of a division by zero.
      std::fprintf(file,
                   " zulässige Betondruckspannung zul ╠╬\\c╬r = fak╬\\╠c╬r%sf╬\\ck╬r = %.3lf%sf╬\\ck╬r = %.1lf N/mm²\n",
                   "╬/.╬r", s.fck > 0 ? zul_c / s.fck : 0.0, "╬/.╬r", zul_c);
      std::fprintf(file,
                   " zulässige Stahlzugspannung   zul ╠╬\\s╬r = fak╬\\╠s╬r%sf╬\\yk╬r = %.3lf%sf╬\\yk╬r = %.1lf N/mm²\n",
                   "╬/.╬r", s.fyk > 0 ? zul_s / s.fyk : 0.0, "╬/.╬r", zul_s);
    } else if ((typ == 71 || typ == 81) && s.brand) {
      kopf();
      std::fprintf(file, " Ersatzlänge im Brandfall l╬\\col╬r = %.2lf m,  geforderter Feuerwiderstand %s\n", s.brandlaenge,
                   Bemoptab_Text(kFeuerwiderstand, 6, s.widerstand, "?"));
    } else if ((typ == 72 || typ == 82) && s.brand) {
      kopf();
      Bemoptab_Brand(file, s);
    }
  }
  std::fputs(kBemoptabEnde, file);
}

// ---- Verification options of the members ----

namespace {

// Lives between the calls of Print_Nachweisoptionen_Staebe. offen is 1 from the heading of a
// member table until the call that closes it.
struct Nchwopt_State {
  int offen = 0;
  void Reset() { *this = Nchwopt_State{}; }
} g_nchwopt;

// The constant exists so that the registration runs during static initialisation. The callback
// clears offen, so that a table left open does not make the next one start without its heading.
const int kNchwoptRegistered = Register_State_Reset([] { g_nchwopt.Reset(); });

// Parameters of the application (114/115 count as 104/105).
struct Nchwopt_App {
  int a = 0;            // application as the layouts read it
  bool bruecke = false;
  int liste = 1;        // grade list
  int stahl_option = 0;
  // Whether the crack table has the columns on first cracking; Nchwopt_Parameter turns it off only
  // for application 242 below stage 2.
  bool erstriss = true;
  bool fugen = false;
  int lagen = 2;  // 2 two layers, 4 corner layers, 94 columns
};

// Derives the layout settings of the member tables from application number and stage. The branches
// test the unmapped number, so bridge 114 gets list 4 and no joint columns even though its a is
// 104, like the real 104.
Nchwopt_App Nchwopt_Parameter() {
  Nchwopt_App p;
  const int roh = CurOb_Application_Number();
  const int stufe = Get_Bemop_Normstufe();
  p.bruecke = roh == 114 || roh == 115;
  p.a = roh == 114 ? 104 : roh == 115 ? 105 : roh == 35 ? 33 : roh;
  if (p.bruecke) {
    p.liste = 4;
  } else if (roh == 35) {
    p.liste = 1;
  } else if ((roh == 32 && stufe >= 2) || (roh == 220 && stufe >= 2) || (roh == 104 && stufe >= 2)) {
    p.liste = roh == 32 ? 2 : 1;
    p.stahl_option = roh == 104 ? 0 : 1;
    p.fugen = true;
  } else if (roh == 32 || roh == 56) {
    p.liste = 2;
  } else if (roh == 94) {
    p.liste = 7;
  } else if (roh == 242 && stufe < 2) {
    p.erstriss = false;
  }
  // Works on the mapped number, so 35 is treated as 33 and 115 as 105; both get the four corner
  // layers.
  p.lagen = p.a == 33 || p.a == 105 || p.a == 242 ? 4 : p.a == 94 ? 94 : 2;
  return p;
}

// Returns exactly n characters. All blanks are removed, also inner ones, and longer text is cut.
// An odd remainder goes to the left: "BSt 500" with n = 8 becomes " BSt500 ", and a text of five
// characters gets two blanks before it and one after.
std::string Nchwopt_Zentriert(const std::string& text, int n) {
  std::string ohne;
  for (char c : text)
    if (c != ' ') ohne += c;
  if (static_cast<int>(ohne.size()) > n) ohne.resize(n);
  std::string out((n - static_cast<int>(ohne.size()) + 1) / 2, ' ');
  out += ohne;
  out.resize(n, ' ');
  return out;
}

std::string Nchwopt_Betonname(int index, int liste) {
  // The free entry has fixed text instead of its list name. It is eight characters wide, like the
  // padded or cut names below, so the next column stays in line.
  if (index == Get_Betonliste_Frei_Index(liste)) return " frei   ";
  std::string name = Bemoptab_Eintrag(Get_Betonguete_Text(index, liste));
  name.resize(8, ' ');
  return name;
}

std::string Nchwopt_Stahlname(int index, const Nchwopt_App& p) {
  std::string name = Bemoptab_Eintrag(Get_Stahlguete_Text(index, p.liste, p.stahl_option));
  const size_t g = name.find('G');
  // Keeps the capital G and the five characters after it, so an entry such as "Gitterträger"
  // becomes "Gitter", the word explained in the table legend.
  if (g != std::string::npos && name.size() > g + 6) name.resize(g + 6);
  return Nchwopt_Zentriert(name, 8);
}

// Title and explanation lines; the count of the layout line is theirs.
void Nchwopt_Titel(FILE* f, int nummer, const Nchwopt_App& p, bool riss, bool ec2, bool alt,
                   const std::vector<std::string>& zeilen) {
  // With explanations turned off the layout line announces no title or text lines, and none of the
  // collected lines is written.
  if (!Get_Bemop_Erlaeuterungen()) {
    std::fputs(alt ? "0 0 0\n" : " 0 0 0\n", f);
    return;
  }
  // The count equals the number of entries, so each entry must be exactly one line and end with
  // its own line break.
  const int n = static_cast<int>(zeilen.size());
  if (p.a == 94) {
    std::fprintf(f, "1 0 %d\n", n);
    std::fprintf(f, " Nachweisoptionen der Stahlbetonstützen nach %s (%s)\n", ec2 ? "EC 2" : "DIN 1045-1",
                 riss ? "Rissnachweis" : "Bemessung");
  } else if (p.a == 33) {
    std::fprintf(f, "0 0 %d\n", n);
  } else {
    // The blank line under the title is one of the counted lines.
    std::fprintf(f, " 0 1 %d\n", n + 1);
    std::fprintf(f, " ╬HTabelle der zu bemessenden Stäbe╬r (Nachweis %d)\n \n", nummer);
  }
  for (const std::string& z : zeilen) std::fputs(z.c_str(), f);
}

std::string Nchwopt_Materialverweis(const Nchwopt_App& p) {
  return p.a == 33 ? " Beton-, Stahlgüte der Längsbewehrung siehe 'Materialeigenschaften der Stäbe'\n"
                   : " Beton-, Stahlgüte der Längsbewehrung siehe 'Bemessungs-/Materialeigenschaften der Stäbe'\n";
}

void Nchwopt_Kriechzeile(std::vector<std::string>* z) {
  // The line is added to the vector and not written directly, so that Nchwopt_Titel includes it in
  // its count.
  if (Get_Bemop_Global_Flag())
    z->push_back(
        " Kriech-,Schwindeinflüsse werden über eine Modifikation der Beton-Spannungsdehnungslinie mit den "
        "Beiwerten ┌╬\\ý,t0╬r und ¥╬\\cs,ý╬r berücksichtigt.\n");
}

// Tells whether the check behind typ is turned on in this record. The fire types must not be
// passed in, because only the last digit is examined and 71 would look like a design; the caller
// reads s.brand for them.
bool Nchwopt_Schalter(const Stbemop& o, const Bemoptab_Satz& s, int typ) {
  switch (typ % 10) {
    case 1:
    case 9:
      return typ >= 50 ? false : true;
    case 2:
      return typ == 2 ? o.d88_rissnachweis != 0 : typ == 52 ? false : s.riss != 0;
    case 3:
      return typ == 3 ? o.d88_schwingbreitennachweis != 0 : s.ermuedung != 0;
    case 4:
      return s.spannung != 0;
    default:
      return true;
  }
}

// ---- Design ----

void Nchwopt_Bemessung_Kopf(FILE* f, int nummer, int typ, const Nchwopt_App& p, bool ec2) {
  const int stufe = Get_Bemop_Normstufe();
  const bool alt = typ == 1 || typ == 9;
  std::vector<std::string> z;
  if (alt) {
    z.push_back(" ╬HErläuterungen╬r: (M): Mindestbewehrung für Biegebauteile (-B-) bzw. Druckglieder (-D-);  (S): "
                "gestaffelte Feldbewehrung\n");
    z.push_back(" (D): volle Schubdeckung in den Schubbereichen;  (F): Fertigteil mit Ortbetonergänzung;  (K): "
                "Schubbewehrung für Í╬\\0╬r = k╬\\1╬r╬/.╬rÍ╬\\011╬r oder k╬\\2╬r╬/.╬rÍ╬\\011╬r\n");
    z.push_back(Nchwopt_Materialverweis(p));
  } else {
    std::string l = " ╬HErläuterungen╬r: BSt╬\\l╬r, BSt╬\\q╬r: Betonstahlgüte der Längs- und Schubbewehrung";
    if (p.liste == 4) l += " (B500 = B500B)";
    if (p.liste == 7) l += " (B500 = B500A)";
    z.push_back(l + "\n");
    if (p.stahl_option)
      z.push_back(" 'Gitter': Synonym für Gitterträger mit f╬\\yk╬r = 420 MN/m². Es werden KEINE "
                  "zulassungsspezifischen Nachweise geführt !\n");
    if (p.a == 104)
      z.push_back(" (M): Mindestbewehrung für Biegebauteile;  (S): Schubbemessung mit oder ohne Mindestschubbewehrung\n");
    else
      z.push_back(" (M╬\\T╬r), (M╬\\S╬r): Mindestbewehrung für Biegebauteile bzw. Druckglieder;  (S): Schubbemessung "
                  "mit oder ohne Mindestschubbewehrung\n");
    // The legend explains just the columns that this application and stage really have, so the
    // line is assembled piece by piece.
    std::string w;
    if (stufe >= 2 && (typ == 31 || typ == 41)) w += " c╬\\v,D╬r: Beiwert der Betontraganteile;";
    w += " ░: Druckstrebenneigung (0 = minimal, * = vereinfachte Annahme)";
    if (p.stahl_option || p.a == 80) w += ";  ║╬\\q╬r: Neigung der Querkraftbewehrung";
    if (p.a == 220 || p.a == 80) w += ";  (P): Querkraftbewehrung in Platten vermeiden";
    z.push_back(w + "\n");
    if (p.fugen)
      z.push_back(" (F): Verbundfuge;  (O): Oberfläche der Fuge;  b╬\\j╬r: Breite der Fuge;  (Z): Zug senkrecht "
                  "zur Fuge\n");
    if (stufe >= 2) z.push_back(" (W): Wirksamkeitsfaktor kreisförmiger Bügel;  t╬\\eff╬r: effektive Wanddicke\n");
    if (p.a == 220 || p.a == 242 || p.a == 80 || p.a == 33) {
      if (!(ec2 && Get_NAD_Variant() == 0))
        z.push_back(" Die bezogene Druckzonenhöhe beträgt bei Normalbeton ¾ C50/60 x╬\\d╬r/d = 0.45, sonst "
                    "x╬\\d╬r/d = 0.35.\n");
      z.push_back(Nchwopt_Materialverweis(p));
    } else {
      // The reference starts with a blank of its own, which substr(1) removes because the text
      // continues a line here.
      z.push_back(" weitere Erläuterungen s. Flächenpositionen; " + Nchwopt_Materialverweis(p).substr(1));
    }
    Nchwopt_Kriechzeile(&z);
  }
  Nchwopt_Titel(f, nummer, p, false, ec2, alt, z);
  if (alt) {
    std::fputs("1 0 -1 -1 2\n6.0 34.5\n", f);
    std::fputs(" Stab   Beton   a╬\\s,l╬r        a╬\\s,q╬r    (M)  (S)  (D)  (F)  (K)\n", f);
    return;
  }
  if (p.a == 220 || p.a == 242 || p.a == 80 || p.a == 33)
    std::fputs("1 1 -1 -1 2\n6.0 35.5\n", f);
  else
    std::fprintf(f, "1 1 -1 -1 2\n6.0 %s\n", p.a == 104 ? "30.0" : "36.0");
  std::fputs(p.a == 94 ? "   Nr." : " Stab ", f);
  std::fputs("  Beton      BSt╬\\l╬r  ", f);
  std::fputs(p.a == 94 ? " (M)  (K) " : p.a == 104 ? " (M)  " : "(M╬\\T╬r) (M╬\\S╬r)", f);
  std::fputs("  (S)  BSt╬\\q╬r  ", f);
  if (stufe >= 2 && (typ == 31 || typ == 41)) std::fputs(" c╬\\v,D╬r", f);
  std::fputs("  ░ ", f);
  if (p.stahl_option || p.a == 80) std::fputs("  (P)  ║╬\\q╬r ", f);
  if (p.fugen) std::fputs("  (F)     (O)      b╬\\j╬r   (Z) ", f);
  if (stufe >= 2) std::fputs("   (W) ", f);
  if (p.a == 242 || p.a == 33 || p.a == 104 || p.a == 105) std::fputs(" t╬\\eff╬r ", f);
  std::fputs("\n", f);
  // Second heading line with the units. Its blanks place the degree sign and "cm" below their
  // columns, so they depend on the widths of the strings above.
  std::fputs("                                               °", f);
  if (p.stahl_option || p.a == 80) std::fputs("          °  ", f);
  if (p.fugen) std::fputs("                 cm      ", f);
  if (p.a == 242 || p.a == 33 || p.a == 104 || p.a == 105) std::fputs("         cm", f);
  std::fputs("\n", f);
}

// Writes one row under the heading of Nchwopt_Bemessung_Kopf. Alignment comes from the fixed width
// of the texts alone, which is why the alternatives of a cell are padded.
void Nchwopt_Bemessung_Zeile(FILE* f, int nr, const Stbemop& o, const Bemoptab_Satz& s, int typ,
                             const Nchwopt_App& p, int art) {
  const int stufe = Get_Bemop_Normstufe();
  if (typ == 1 || typ == 9) {
    static constexpr const char* kBeton[] = {"    B15", "    B25", "    B35", "    B45", "    B55"};
    static constexpr const char* kStahl[] = {" BSt220/340", "   BSt420  ", "   BSt500  "};
    static constexpr const char* kSchub[] = {" BSt220/340 ", "   BSt420   ", "   BSt500   "};
    std::fprintf(f, "%5d", nr);
    std::fputs(Bemoptab_Text(kBeton, 5, o.d88_betonguete, "    ???"), f);
    std::fputs(Bemoptab_Text(kStahl, 3, o.d88_stahlguete_laengs, "    ???    "), f);
    std::fputs(o.d88_schubbemessung ? Bemoptab_Text(kSchub, 3, o.d88_stahlguete_schub, "    ???     ")
                                    : "     ---    ",
               f);
    std::fputs(o.d88_mindestbewehrung_art == 1 ? " -B- " : " -D- ", f);
    // The four remaining columns concern shear only, so they are filled with dashes and the row
    // ends here.
    if (!o.d88_schubbemessung) {
      std::fputs("  --   --   --   --\n", f);
      return;
    }
    const int v = o.d88_volle_schubdeckung;
    // With full cover in all zones neither staggering nor the choice of k1 or k2 has a meaning, so
    // both cells show dashes.
    std::fputs(v == 1 ? "  -- " : o.d88_gestaffelte_bewehrung ? "  ja " : " nein", f);
    std::fputs(v == 1 ? " B╬\\1+2╬r" : v == 2 ? "  B╬\\2╬r " : " nein", f);
    std::fputs(o.d88_fertigteil_ortbeton ? "  ja " : " nein", f);
    std::fputs(v == 1 ? "  -- " : o.d88_schubbereich_grenze == 1 ? "  k╬\\1╬r " : "  k╬\\2╬r ", f);
    std::fputs("\n", f);
    return;
  }
  std::fprintf(f, "%5d   %s", nr, Nchwopt_Betonname(s.beton, p.liste).c_str());
  if (!s.unbewehrt) {
    std::fputs(Nchwopt_Stahlname(s.stahl, p).c_str(), f);
    auto ja = [](bool b) { return b ? "  ja  " : " nein "; };
    // Columns have a different pair of cells: minimum reinforcement for compression members (codes
    // 1 and 3), then the buckling check.
    if (p.a == 94) {
      std::fputs(ja(s.mindest == 1 || s.mindest == 3), f);
      // Values that Bemoptab_Satz lacks are read from o. At this point typ is 31, 39, 41 or 49, so
      // a value below 40 selects the DIN fields.
      std::fputs(ja((typ < 40 ? o.din_knicknachweis : o.ec2_knicknachweis) != 0), f);
    } else if (p.a == 104) {
      std::fputs(ja(s.mindest == 1 || s.mindest == 2), f);
    } else {
      // Code 1 sets both cells, 2 only the one for members in bending and 3 only the one for
      // compression members.
      std::fputs(ja(s.mindest == 1 || s.mindest == 2), f);
      std::fputs(ja(s.mindest == 1 || s.mindest == 3), f);
    }
  } else {
    std::fputs("unbewehrt --    --  ", f);
  }
  const bool pspalte = p.stahl_option || p.a == 80;
  const bool teff = p.a == 242 || p.a == 33 || p.a == 104 || p.a == 105;
  // A row without shear design still needs a filler for each optional column, under the same
  // conditions as the values further down.
  if (!s.schub) {
    std::fputs(" nein  ---   -- ", f);
    if (pspalte) std::fputs("  --   -- ", f);
    if (p.fugen) std::fputs("  --     ---       --         ", f);
    if (stufe >= 2) std::fputs("    -- ", f);
    if (teff) std::fputs("   -- ", f);
    std::fputs("\n", f);
    return;
  }
  // Type 3 in application 220 is a slab strip. It only changes the word for a design without
  // minimum shear reinforcement.
  const bool platte = p.a == 220 && art == 3;
  // The word set means a design without minimum shear reinforcement (as a
  // slab strip), as the options' text above and the page read it.
  std::fputs(!s.schub_mindest ? "  mit" : platte ? " Plat" : " ohne", f);
  if (s.unbewehrt) {
    std::fputs(" unbewehrt", f);
  } else {
    // The position of the entry "as longitudinal steel" depends on the list, and a negative index
    // means that the list has none. With index 5, a stored 5 refers to the longitudinal grade and
    // 7 prints "Gitter".
    const int laengs = Get_Schubstahlliste_Laengs_Index(p.liste, p.stahl_option);
    if (laengs >= 0 && s.quer == laengs)
      std::fputs("  s.BSt╬\\l╬r", f);
    else if (laengs >= 0 && s.quer == laengs + 2)
      std::fputs(" Gitter ", f);
    else
      std::fputs(Nchwopt_Zentriert(Bemoptab_Eintrag(Get_Schubstahl_Text(s.quer, p.liste, p.stahl_option)), 8).c_str(), f);
  }
  if (stufe >= 2 && (typ == 31 || typ == 41)) std::fprintf(f, "%5.1f", s.c_vd);
  const bool vereinfacht = (typ < 40 ? o.din_druckstrebe_vereinfacht : o.ec2_druckstrebe_vereinfacht) != 0;
  // The star marks the simplified assumption for the strut angle and a blank takes its place
  // otherwise, so both forms are equally wide.
  std::fprintf(f, "%3.0f%s", s.winkel, vereinfacht ? "*" : " ");
  if (pspalte) {
    std::fputs((typ < 40 ? o.din_schubbewehrung_vermeiden : o.ec2_schubbewehrung_vermeiden) ? "  ja " : " nein", f);
    std::fprintf(f, " %4.1f", typ < 40 ? o.din_bewehrungswinkel : o.ec2_bewehrungswinkel);
  }
  if (p.fugen) {
    const int fuge = typ < 40 ? o.din_verbundfuge : o.ec2_verbundfuge;
    if (!fuge) {
      std::fputs(" nein    ---       --   -- ", f);
    } else {
      static constexpr const char* kOberflaeche[] = {"  verzahnt ", "    rau    ", "   glatt   ", " sehr glatt"};
      std::fputs("  ja ", f);
      std::fputs(Bemoptab_Text(kOberflaeche, 4, typ < 40 ? o.din_fuge_oberflaeche : o.ec2_fuge_oberflaeche, "     ?     "),
                 f);
      std::fprintf(f, " %5.1f", typ < 40 ? o.din_fugenbreite : o.ec2_fugenbreite);
      std::fputs((typ < 40 ? o.din_zug_senkrecht_fuge : o.ec2_zug_senkrecht_fuge) ? "  ja " : " nein", f);
    }
  }
  if (stufe >= 2) {
    if (art == 4 || art == 5)
      std::fprintf(f, " %6.2f", s.wirksamkeit);
    else
      std::fputs("    -- ", f);
  }
  if (teff) std::fprintf(f, " %5.1f", typ < 40 ? o.din_wanddicke_eff : o.ec2_wanddicke_eff);
  if (p.a == 33) {
    const double as = typ < 40 ? o.din_grundbewehrung_as : o.ec2_grundbewehrung_as;
    const double sw = typ < 40 ? o.din_grundbewehrung_s : o.ec2_grundbewehrung_s;
    std::fprintf(f, " %6.2f", as);
    // Diameter and spacing appear as a pair such as 8/15 only if a spacing is given. The filler
    // has the same eight characters.
    if (sw > 0.001)
      std::fprintf(f, "  %2d/%-3.0f", typ < 40 ? o.din_grundbewehrung_ds : o.ec2_grundbewehrung_ds, sw);
    else
      std::fputs("        ", f);
  }
  std::fputs("\n", f);
}

// ---- Crack check ----

void Nchwopt_Riss_Kopf(FILE* f, int nummer, int typ, const Nchwopt_App& p, bool ec2, int modus) {
  const int stufe = Get_Bemop_Normstufe();
  std::vector<std::string> z;
  if (typ == 2) {
    z.push_back(" ╬HErläuterungen╬r: w╬\\cal╬r aus Tabelle 10, DIN 1045 oder aus Tabelle 17.6-1, Heft 400, DAfStb\n");
  } else if (typ == 32 || typ == 52) {
    char l[256];
    std::snprintf(l, sizeof l,
                  " ╬HErläuterungen╬r: w╬\\k  ╬r aus Tabelle %s oder aus 'DIN 1045-1 Kommentierte Kurzfassung, "
                  "Fraunhofer/Beuth'\n",
                  p.bruecke ? "4.118, DIN-Fb 102" : "19 bzw. 18, DIN 1045-1");
    z.push_back(l);
  } else {
    z.push_back(" ╬HErläuterungen╬r: w╬\\k╬r: rechnerische Rissbreite\n");
  }
  if (p.erstriss) {
    std::string l = " Erstrissbildung aus Biege- oder zentrischem Zwang (Zugzwang)";
    if (typ == 32 || typ == 52)
      l += " bei direkter (selbst induzierter) oder indirekter (außerhalb induzierter) Belastung";
    z.push_back(l + ".\n");
  }
  z.push_back(" Faktor zur Erfassung des Betrachtungszeitpunkts (k╬\\zt╬r für den Anteil aus Zwang, k╬\\zt0╬r für "
              "den Anteil aus Last)\n");
  if (stufe >= 2) z.push_back(" Mindestzugbewehrung des Betons nur berücksichtigen, wenn k╬\\zt╬r ‗ 1\n");
  std::string g = " Beton-, Stahlgüte der Längsbewehrung siehe Nachweis ";
  if (ec2)
    g += "'EC 2 Bemessung'\n";
  else if (typ == 52)
    g += "'ÖN B 4700 Bemessung'\n";
  else
    g += std::string("'DIN") + (typ == 2 ? " 1045" : p.bruecke ? "-Fb 102" : " 1045-1") + " Bemessung'\n";
  z.push_back(g);
  if (p.lagen == 4)
    z.push_back(" Abkürzungen für Stahllagen: ol = oben links, or = oben rechts, ul = unten links, ur = unten "
                "rechts;  Kreis(ring): ol = außen\n");
  if (typ != 2) Nchwopt_Kriechzeile(&z);
  Nchwopt_Titel(f, nummer, p, true, ec2, false, z);

  if (p.lagen == 94)
    std::fputs(p.erstriss ? " 3 0 -1 -1 2 0 0 0 0 0 0 0 2\n 5.5 22.5\n" : " 3 0 -1 -1 2\n 5.5 16.5\n", f);
  else
    std::fprintf(f, " 3 0 -1 -1 2%s\n 5.4 22.5\n", p.erstriss ? " 0 0 0 0 0 0 0 2" : "");
  // Method 1 assumes good bond, as Bemoptab_Riss prints it, so the column is left out.
  const bool verbund = modus != 1;
  const bool lang = stufe >= 2 && p.a != 94;
  // "cal" and "k  " have the same length, which keeps the second heading line equally wide for
  // both.
  const char* w = typ == 2 ? "cal" : "k  ";
  // The three heading lines grow side by side. Each optional column must add a piece of equal
  // visible width to all three, or the columns after it are shifted.
  std::string k1 = " Stab  î der rissvert. ", k2 = "       Längsbew. in mm ", k3;
  k3 = p.lagen == 4 ? "        ol  or  ul  ur" : p.lagen == 94 ? "               " : "         oben   unten ";
  if (verbund) {
    k1 += " Verbund-";
    k2 += "  eigen- ";
    k3 += "   schaft";
  }
  char buf[96];
  std::snprintf(buf, sizeof buf, "     w╬\\%s╬r      aus      faktoren    ", w);
  k1 += "  Rissbreite  Risse       Zeit-       ";
  k2 += buf;
  k3 += "    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r   ";
  if (p.erstriss) {
    k1 += "  Erstriss-  ";
    k2 += "     bildung  ";
    k3 += "     aus     ";
  }
  if (p.erstriss && lang) {
    k1 += "  Mindest-    langsam   Dauer der ";
    k2 += "     zug-    erhärtender   Last-   ";
    k3 += "  festigkeit    Beton    einwirkung";
  }
  std::fprintf(f, "%s\n%s\n%s\n", k1.c_str(), k2.c_str(), k3.c_str());
}

void Nchwopt_Riss_Zeile(FILE* f, int nr, const Stbemop& o, const Bemoptab_Satz& s, int typ,
                        const Nchwopt_App& p, int modus) {
  const bool alt = typ == 2;
  const double ds[4] = {alt ? o.d88_ds_rissvert_1 : s.ds_ol, alt ? o.d88_ds_rissvert_2 : s.ds_or,
                        alt ? o.d88_ds_rissvert_3 : s.ds_ul, alt ? o.d88_ds_rissvert_4 : s.ds_ur};
  // Corner layouts show all four diameters, columns only the first, and two-layer layouts index 0
  // for the top and index 2 for the bottom.
  if (p.lagen == 4)
    std::fprintf(f, "%5d  %3.0f %3.0f %3.0f %3.0f", nr, ds[0], ds[1], ds[2], ds[3]);
  else if (p.lagen == 94)
    std::fprintf(f, "%5d    %3.0f    ", nr, ds[0]);
  else
    std::fprintf(f, "%5d    %3.0f     %3.0f  ", nr, ds[0], ds[2]);
  double w = alt ? o.d88_rissbreite : s.wk_1;
  // With method 1 the bond cell is dropped and the width comes from the class for types 2 and 32.
  // Type 42 keeps wk_1; the second width wk_2 is not part of this table.
  if (modus != 1) {
    std::fputs((alt ? o.d88_verbund : s.verbund) ? "  schlecht" : "     gut  ", f);
  } else if (typ == 2 || typ == 32) {
    w = Bemoptab_Klassenbreite(typ, alt ? o.d88_umweltzeile : s.klasse, w);
  }
  std::fprintf(f, "    %4.2f  ", w);
  const int last = alt ? o.d88_regeln_statisch_erforderlich : s.begrenzung;
  if (p.erstriss) std::fputs(last ? "     ja " : "    nein", f);
  std::fprintf(f, "    %4.2f", alt ? o.d88_k_zt : s.k_zt);
  std::fprintf(f, "    %4.2f", alt ? 1.0 : s.k_zt0);
  if (p.erstriss) {
    const int zwang = alt ? o.d88_mindestbewehrung_zwang : s.zwang;
    if (alt) {
      std::fputs(zwang == 2   ? "     Biegezwang     "
                 : zwang == 1 ? "    zentr.Zwang     "
                 : zwang == 3 ? "        ---         "
                              : "        ???         ",
                 f);
    } else {
      std::fputs(zwang == 2 ? "  Biegezwang" : " zentr.Zwang", f);
      if (typ == 42 && modus == 1)
        std::fputs("    ", f);
      else
        std::fputs(s.zwang_ausserhalb ? "(indir.)" : "(direkt)", f);
    }
    // The old standard has no fields for these columns, so its rows carry a fixed "nein".
    if (Get_Bemop_Normstufe() >= 2 && p.a != 94) {
      if (alt) {
        std::fputs("    nein        nein  ", f);
      } else {
        std::fputs(s.mindestzug ? "  ja   " : " nein  ", f);
        std::fputs(s.langsam ? "       ja    " : "      nein   ", f);
        std::fputs(s.kurzfristig ? "kurzfristig" : "langfristig", f);
      }
    }
  }
  std::fputs("\n", f);
}

// ---- Fatigue, stresses, member-only tables, fire ----

void Nchwopt_Kopf_Einfach(FILE* f, int nummer, int typ, const Nchwopt_App& p, bool ec2) {
  const int stufe = Get_Bemop_Normstufe();
  const int k = typ % 10;
  std::vector<std::string> z;
  if (typ == 33 || typ == 43) {
    z.push_back(p.bruecke ? " ╬HErläuterungen╬r: ú╠╬\\Rsk╬r/┼╬\\s╬r: bezogene Spannungsschwingbreite für N╬/*╬r "
                            "Lastzyklen;  t╬\\0╬r: Zeitpunkt der Erstbelastung des Betons\n"
                          : " ╬HErläuterungen╬r: ú╠╬\\Rsk╬r: Spannungsschwingbreite für N╬/*╬r Lastzyklen;  "
                            "t╬\\0╬r: Zeitpunkt der Erstbelastung des Betons\n");
    if (stufe >= 2)
      z.push_back(" Spalte ╬H(Q)╬r: Nachweis der Querkraftbewehrung;  ú╠╬\\Rsk,V╬r: Spannungsschwingbreite der "
                  "Querkraftbewehrung\n");
  } else if (typ == 34 || typ == 44) {
    z.push_back(" ╬HErläuterungen╬r: zul ╠╬\\c╬r = fak╬\\╠c╬r ╬/.╬r f╬\\ck╬r: zulässige Betondruckspannung;  zul "
                "╠╬\\s╬r = fak╬\\╠s╬r ╬/.╬r f╬\\yk╬r: zulässige Stahlzugspannung\n");
  } else if (typ >= 71) {
    const bool laenge = typ == 71 || typ == 81;
    if (laenge)
      z.push_back(std::string(" ╬HErläuterungen╬r: FWK = geforderte Feuerwiderstandsklasse;  ") +
                  (typ < 80 ? "l╬\\col,fi╬r = Stützenlänge bei Brandbeanspruchung\n" : "l╬\\0,fi╬r = Ersatzlänge im Brandfall\n"));
    else {
      z.push_back(" ╬HErläuterungen╬r: Temperaturfeld nach dem Zonen- oder Isothermenverfahren oder mittlere "
                  "Temperaturen;  beflammte Seiten o, u, l, r\n");
      z.push_back(" Festigkeit des Betonstahls 'Kalt' oder 'Heiß' (abgemindert nach der Temperatur)\n");
      if (typ == 82) z.push_back(" Grenzwert der thermischen Leitfähigkeit nach dem nationalen Anhang (s. NAD)\n");
    }
  }
  // Type 3 has no reference to the materials and no creep note, so its table starts without
  // explanation lines.
  if (typ != 3) z.push_back(Nchwopt_Materialverweis(p));
  if (typ != 3) Nchwopt_Kriechzeile(&z);
  Nchwopt_Titel(f, nummer, p, false, ec2, false, z);
  if (typ == 3) {
    std::fputs(" 1 1 -1 -1 1\n 5.4\n Stab  Schwingbreite\n           N/mm²\n", f);
  } else if (typ == 33 || typ == 43) {
    std::fputs(" 1 1 -1 -1 1\n 5.4\n", f);
    std::fputs(p.bruecke ? " Stab  ú╠╬\\Rsk╬r/┼╬\\s╬r t╬\\0╬r" : " Stab   ú╠╬\\Rsk╬r   t╬\\0╬r", f);
    if (stufe >= 2) std::fputs("   ╬H(Q)╬r  ú╠╬\\Rsk,V╬r", f);
    std::fputs("\n        N/mm²   d", f);
    if (stufe >= 2) std::fputs("          N/mm² ", f);
    std::fputs("\n", f);
  } else if (typ == 34 || typ == 44) {
    std::fputs(" 1 1 -1 -1 1\n 5.4\n Stab   fak╬\\╠c╬r  zul ╠╬\\c╬r   fak╬\\╠s╬r  zul ╠╬\\s╬r\n"
               "                N/mm²           N/mm²\n",
               f);
  } else if (k == 7 || k == 8) {
    std::fputs(" 1 0 -1 -1 1\n 5.4\n Stab   \n", f);
  } else if (typ == 71 || typ == 81) {
    std::fputs(" 1 1 -1 -1 1\n 5.4\n", f);
    std::fputs(typ == 71 ? " Stab   FWK   l╬\\col,fi╬r\n" : " Stab   FWK     l╬\\0,fi╬r\n", f);
    std::fputs("                 m   \n", f);
  } else {
    std::fputs(" 2 1 -1 -1 1 0 0 0 0 0 0 0 2\n 5.4\n", f);
    std::fputs(" Stab  Temperatur- Brand- Zonen/  Brand-  Beton- Dichte  therm.        Rand-  Festig-  Zuschlag  "
               "Betonstahl\n",
               f);
    std::fputs("         feld      dauer ░╬\\crit╬r  seiten  feuchte        Leitfähigk.    zone   keit\n", f);
    std::fputs("                   min     °C            %      kg/m³                   cm\n", f);
  }
}

void Nchwopt_Einfach_Zeile(FILE* f, int nr, const Stbemop& o, const Bemoptab_Satz& s, int typ,
                           const Nchwopt_App& p) {
  const int k = typ % 10;
  if (typ == 3) {
    std::fprintf(f, "%5d    %5.1f\n", nr, o.d88_schwingbreite);
  } else if (typ == 33 || typ == 43) {
    std::fprintf(f, "%5d  %5.1f  %4d", nr, s.dsigma, s.t0);
    if (Get_Bemop_Normstufe() >= 2) {
      // A shear stress range above 0.01 also serves as the switch for the check of the shear
      // reinforcement; smaller values show "nein".
      if (s.dsigma_v > 0.01)
        std::fprintf(f, "    ja   %5.1f ", s.dsigma_v);
      else
        std::fputs("   nein    --  ", f);
    }
    std::fputs("\n", f);
  } else if (typ == 34 || typ == 44) {
    // Same back calculation as in Print_Nachweisparameter: stress without sign divided by
    // strength, or 0 when no strength is set.
    const double fc = s.fck > 0 ? std::fabs(s.zul_c) / s.fck : 0.0;
    const double fs = s.fyk > 0 ? std::fabs(s.zul_s) / s.fyk : 0.0;
    std::fprintf(f, "%5d  %6.3f %6.1f   %6.3f %6.1f\n", nr, fc, std::fabs(s.zul_c), fs, std::fabs(s.zul_s));
  } else if (k == 7 || k == 8) {
    // A plain member list holds just the number. Application 33 writes no row for an active
    // member.
    if (p.a != 33) std::fprintf(f, "%5d  \n", nr);
  } else if (typ == 71 || typ == 81) {
    std::fprintf(f, "%5d  ", nr);
    std::fprintf(f, "%7s%6.2lf\n", Bemoptab_Text(kFeuerwiderstand, 6, s.widerstand, "  ---"), s.brandlaenge);
  } else {
    std::fprintf(f, "%5d  ", nr);
    if (!s.temperaturen) {
      // Letters follow the order o, u, l, r of the legend and not the order of the bits: a mask of
      // 7 (left, right, top) gives "olr".
      std::string seiten;
      if (s.seiten & 4) seiten += "o";
      if (s.seiten & 8) seiten += "u";
      if (s.seiten & 1) seiten += "l";
      if (s.seiten & 2) seiten += "r";
      std::fprintf(f, "    ja       %3d   %2d/%3.0lf%8s  %4.1lf    ", s.dauer, s.zonen, s.kritisch,
                   seiten.c_str(), s.feuchte);
      std::fprintf(f, "%4.0lf  ", s.rohdichte);
      // For EC 2 with a national variant other than 0 the limit of thermal conductivity is set by
      // the annex, so the row points there instead of showing the stored choice.
      if (typ == 82 && Get_NAD_Variant() != 0)
        std::fputs("    s. NAD   ", f);
      else
        std::fputs(s.leitfaehigkeit_oben ? "  obere" : " untere", f);
      // The dashes take the place of the two mean temperatures, which are known only when they are
      // given. The other branch does the reverse and fills the cells of the temperature field with
      // dashes.
      std::fputs("     ---        ---    ", f);
      const double az = typ < 80 ? o.din_randzone_az : o.ec2_randzone_az;
      if (az >= 0.01)
        std::fprintf(f, "%6.2lf  ", az);
      else
        std::fputs("  ---   ", f);
    } else {
      std::fputs("   nein      ---    ---     ---     ---         ---    ", f);
      std::fprintf(f, "   %6.0lf     %6.0lf    %6.2lf  ", s.betontemperatur, s.stahltemperatur,
                   typ < 80 ? o.din_randzone_az : o.ec2_randzone_az);
    }
    const int heiss = typ < 80 ? o.din_brand_option : o.ec2_brand_option;
    if (p.a == 33)
      std::fputs("   s.o. ", f);
    else
      std::fprintf(f, "  '%s'", heiss ? "Heiß" : "Kalt");
    // Here 0 and 1 are tested separately and other values show dashes, unlike Bemoptab_Brand,
    // which treats each nonzero value as set.
    std::fputs(s.kalkstein == 1 ? " Kalkstein" : s.kalkstein == 0 ? "   Quarz  " : "    ---   ", f);
    std::fputs(s.kaltverformt == 1 ? " kaltverformt" : s.kaltverformt == 0 ? "  warmgewalzt" : "      ---    ", f);
    std::fputs("\n", f);
  }
}

}  // namespace

// Adds one member to a table that stays open between calls. The heading is written once, with the
// typ and mode of the first call, so both must stay the same until a call with nr below 1 ends the
// table. m is null or points to an int with the mode.
void Print_Nachweisoptionen_Staebe(FILE* f, int nummer, int nr, Stbemop* o, int typ, const void* m) {
  if (!f) return;
  if (nr < 1) {
    // The end marker is written only if a table is open, so a closing call without any previous
    // row leaves the file untouched.
    if (g_nchwopt.offen) std::fputs("#END_OF_TEXT\n", f);
    g_nchwopt.offen = 0;
    return;
  }
  const Nchwopt_App p = Nchwopt_Parameter();
  const int roh = CurOb_Application_Number();
  // Bridges: the 6x codes are read as 3x, 8x and 9x as 3x and 4x.
  if (roh == 114 || roh == 115) {
    // 61 becomes 31, 82 becomes 32 and 94 becomes 44. This must come before the tests below, which
    // know only the mapped codes; as a result a bridge never reaches the fire tables 81 and 82.
    if (typ >= 60 && typ <= 69) typ -= 30;
    else if (typ >= 80 && typ <= 99) typ -= 50;
  }
  const int k = typ % 10;
  // From 31 to 59 the last digits 0, 5 and 6 do not exist. An unknown type returns before anything
  // is written and therefore does not open a table.
  const bool bekannt = typ == 1 || typ == 2 || typ == 3 || typ == 7 || typ == 8 || typ == 9 ||
                       ((typ >= 31 && typ <= 59) && k != 0 && k != 5 && k != 6) || typ == 71 || typ == 72 ||
                       typ == 81 || typ == 82;
  if (!bekannt) return;
  const bool ec2 = (typ >= 41 && typ <= 49) || typ >= 81;
  const int modus = m ? *static_cast<const int*>(m) : 0;
  const bool brand = typ >= 71;
  const bool riss = k == 2 && typ < 70;
  const bool bemessung = (k == 1 || k == 9) && typ < 70;
  if (!g_nchwopt.offen) {
    std::fputs("#SHOWTABLE\n", f);
    if (bemessung)
      Nchwopt_Bemessung_Kopf(f, nummer, typ, p, ec2);
    else if (riss)
      Nchwopt_Riss_Kopf(f, nummer, typ, p, ec2, modus);
    else
      Nchwopt_Kopf_Einfach(f, nummer, brand && modus >= 2 ? (typ < 80 ? 71 : 81) : typ, p, ec2);
    g_nchwopt.offen = 1;
  }
  // A null record gives a set of zeros. It is not printed, because the member is then reported as
  // deactivated.
  const Bemoptab_Satz s = o ? Bemoptab_Satz_Von(o, ec2) : Bemoptab_Satz{};
  // an can only be true for a non-null record. The calls further down rely on this when they
  // dereference o.
  bool an = o && o->bemessen && (typ < 50 || typ >= 70 || false);
  if (an) an = brand ? s.brand != 0 : Nchwopt_Schalter(*o, s, typ);
  if (typ >= 51 && typ <= 59) an = false;
  if (!an) {
    // Inactive members still get a row with their number, so the table shows that they were passed
    // in.
    std::fprintf(f, "%5d      --- deaktiviert ---\n", nr);
    return;
  }
  // Columns always count as type 3, whatever the record holds, so their rows never show the factor
  // for circular stirrups.
  const int art = p.a == 94 ? 3 : o->querschnittsart;
  if (bemessung)
    Nchwopt_Bemessung_Zeile(f, nr, *o, s, typ, p, art);
  else if (riss)
    Nchwopt_Riss_Zeile(f, nr, *o, s, typ, p, modus);
  else
    Nchwopt_Einfach_Zeile(f, nr, *o, s, brand && modus >= 2 ? (typ < 80 ? 71 : 81) : typ, p);
}
