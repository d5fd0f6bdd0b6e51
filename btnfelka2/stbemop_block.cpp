// The design-options block: 48 lines (key line, 21 lines of integers, the
// mask line, 25 lines of reals). A block of an older version holds the
// values whose first version it reaches, in the same order; a version-52
// block holds words of no meaning at the places marked below.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/gradmap.h"

namespace {

// Decides how a value is parsed and written. Maske is read like Int but written with %ld. NullInt
// and NullReal hold a place in the line for which the record has no field: they are written as
// zero, and on reading the word must still be a number before it is dropped.
enum class Art { Int, Real, Maske, NullInt, NullReal };

// One value of a line: what it is, the first version that holds it, and
// whether a version-52 block has a meaningless word in its place.
struct Wert {
  // The kind and the two member pointers belong together: Int and Maske use i, Real uses d, and
  // the Null kinds leave both null, which the reader tests before it stores.
  Art art;
  int32_t Stbemop::*i = nullptr;
  double Stbemop::*d = nullptr;
  // A block of version v holds the value when v is at least ab.
  int ab = 0;
  // For version 52 alone the word is passed over unparsed, and the field keeps what the new record
  // had in it.
  bool leer52 = false;
};

// N and R set the pointer that fits the kind and leave the other null. The order of the entries
// below is the order in the file, so a new value needs its own first version, or blocks already
// stored would be read out of step.
constexpr Wert N(int32_t Stbemop::*i, int ab, bool leer52 = false) {
  return {Art::Int, i, nullptr, ab, leer52};
}
constexpr Wert R(double Stbemop::*d, int ab, bool leer52 = false) {
  return {Art::Real, nullptr, d, ab, leer52};
}

using S = Stbemop;

// Lines 2 to 48.
const Wert kZeile2[] = {N(&S::bemessen, 0), N(&S::bewehrungsanordnung, 0),
                        N(&S::wendel_oder_querbewehrung, 0), N(&S::d88_betonguete, 0),
                        N(&S::d88_stahlguete_laengs, 0), N(&S::d88_stahlguete_schub, 0),
                        N(&S::d88_schubbemessung, 0), N(&S::d88_gestaffelte_bewehrung, 0),
                        N(&S::d88_volle_schubdeckung, 0), N(&S::d88_schubbereich_grenze, 0),
                        N(&S::d88_fertigteil_ortbeton, 0), N(&S::d88_mindestbewehrung_art, 0),
                        N(&S::d88_plattenstreifen, 0), N(&S::d88_rissnachweis, 0),
                        N(&S::d88_schwingbreitennachweis, 0)};
const Wert kZeile3[] = {N(&S::d88_umweltzeile, 0), N(&S::d88_verbund, 0),
                        N(&S::din_betonguete, 0), N(&S::din_stahlguete_laengs, 0),
                        N(&S::din_stahlguete_quer, 0), N(&S::din_schubbemessung, 0),
                        N(&S::din_mindestbewehrung, 0), N(&S::din_schubbewehrung_mindest, 0),
                        N(&S::din_rissnachweis, 0), N(&S::din_ermuedungsnachweis, 0),
                        N(&S::din_spannungsnachweis, 0), N(&S::din_reserve_184, 0),
                        N(&S::din_verbund, 0)};
// First versions need not rise along a line. A version 10 block holds six values here, the first
// five and then din_zwang_ausserhalb; the two joint values between them came with version 12 and
// are skipped on reading.
const Wert kZeile4[] = {N(&S::d88_mindestbewehrung_zwang, 3), N(&S::din_mindestbewehrung_zwang, 3),
                        N(&S::din_erstbelastung_t0, 3), N(&S::din_schubbewehrung_vermeiden, 7),
                        N(&S::din_betonguete_materialdaten, 9), N(&S::din_verbundfuge, 12),
                        N(&S::din_fuge_oberflaeche, 12), N(&S::din_zwang_ausserhalb, 10),
                        N(&S::din_spannungsgrenzen_faktor, 11)};
const Wert kZeile5[] = {N(&S::ec2_betonguete, 13), N(&S::ec2_stahlguete_laengs, 13),
                        N(&S::ec2_stahlguete_quer, 13), N(&S::ec2_schubbemessung, 13),
                        N(&S::ec2_mindestbewehrung, 13), N(&S::ec2_schubbewehrung_mindest, 13),
                        N(&S::ec2_rissnachweis, 13), N(&S::ec2_ermuedungsnachweis, 13),
                        N(&S::ec2_spannungsnachweis, 13), N(&S::ec2_verbund, 13)};
const Wert kZeile6[] = {N(&S::ec2_mindestbewehrung_zwang, 13), N(&S::ec2_erstbelastung_t0, 13),
                        N(&S::ec2_schubbewehrung_vermeiden, 13), N(&S::ec2_betonguete_materialdaten, 13),
                        N(&S::ec2_verbundfuge, 13), N(&S::ec2_fuge_oberflaeche, 13),
                        N(&S::ec2_zwang_ausserhalb, 13), N(&S::ec2_spannungsgrenzen_faktor, 13)};
// In a version 52 block this whole line is passed over, so these fields hold their defaults until
// the steps after reading settle some of them.
const Wert kZeile7[] = {N(&S::din_druckstrebe_vereinfacht, 14, true),
                        N(&S::ec2_druckstrebe_vereinfacht, 14, true),
                        N(&S::din_zug_senkrecht_fuge, 14, true), N(&S::ec2_zug_senkrecht_fuge, 14, true),
                        N(&S::din_kurzfristige_last, 14, true), N(&S::ec2_kurzfristige_last, 14, true),
                        N(&S::reserve_int_1, 14, true), N(&S::reserve_int_2, 14, true)};
const Wert kZeile8[] = {N(&S::reserve_int_3, 14, true), N(&S::reserve_int_4, 14, true),
                        N(&S::reserve_int_5, 14, true), N(&S::reserve_int_6, 14, true),
                        N(&S::reserve_int_7, 14, true)};
const Wert kZeile9[] = {N(&S::d88_regeln_statisch_erforderlich, 15), N(&S::din_rissbreitenbegrenzung, 15),
                        N(&S::ec2_rissbreitenbegrenzung, 15), N(&S::reserve_int_8, 15, true)};
const Wert kZeile10[] = {N(&S::din_querschnittsausnutzung, 16), N(&S::ec2_querschnittsausnutzung, 16)};
const Wert kZeile11[] = {N(&S::din_hebelarm, 20), N(&S::din_rissverfahren, 20), N(&S::ec2_hebelarm, 20),
                         N(&S::ec2_rissverfahren, 20), N(&S::reserve_int_9, 20, true),
                         N(&S::reserve_int_10, 20, true), N(&S::d88_rissverfahren, 21)};
// Holds two values in version 22, four from version 23 and six from version 27. The two places
// without a field have to stay, or the shear values behind them would be read from the wrong
// words.
const Wert kZeile12[] = {N(&S::din_kriechen_schwinden, 22), N(&S::ec2_kriechen_schwinden, 22),
                         {Art::NullInt, nullptr, nullptr, 23}, {Art::NullInt, nullptr, nullptr, 23},
                         N(&S::din_min_vrdct, 27), N(&S::ec2_min_vrdct, 27)};
const Wert kZeile13[] = {N(&S::din_brandbemessung, 28), N(&S::din_branddauer, 28),
                         N(&S::din_zuschlag_kalkstein, 28), N(&S::din_anzahl_zonen, 28),
                         N(&S::din_stahl_kaltverformt, 28)};
const Wert kZeile14[] = {N(&S::ec2_brandbemessung, 29), N(&S::ec2_branddauer, 29),
                         N(&S::ec2_zuschlag_kalkstein, 29), N(&S::ec2_anzahl_zonen, 29),
                         N(&S::ec2_stahl_kaltverformt, 29)};
const Wert kZeile15[] = {N(&S::din_beflammte_seiten, 30), N(&S::ec2_beflammte_seiten, 30),
                         N(&S::din_leitfaehigkeit_oben, 31), N(&S::ec2_leitfaehigkeit_oben, 31)};
const Wert kZeile16[] = {N(&S::din_rechengenauigkeit, 32), N(&S::ec2_rechengenauigkeit, 32),
                         N(&S::din_temperaturen_vorgegeben, 32), N(&S::ec2_temperaturen_vorgegeben, 32)};
const Wert kZeile17[] = {N(&S::din_brand_verfahren, 33), N(&S::ec2_brand_verfahren, 33),
                         N(&S::din_brand_option, 34), N(&S::ec2_brand_option, 34)};
const Wert kZeile18[] = {N(&S::din_mindestzugfestigkeit, 37), N(&S::din_feuerwiderstand, 38),
                         N(&S::ec2_feuerwiderstand, 38)};
const Wert kZeile19[] = {N(&S::din_expo_xc, 39), N(&S::din_expo_xf, 39), N(&S::din_expo_w, 39),
                         N(&S::ec2_expo_xc, 39), N(&S::ec2_expo_xf, 39), N(&S::ec2_expo_w, 39)};
const Wert kZeile20[] = {N(&S::din_unbewehrt, 40), N(&S::ec2_unbewehrt, 40),
                         N(&S::ec2_mindestzugfestigkeit, 41), N(&S::din_langsam_erhaertend, 43),
                         N(&S::ec2_langsam_erhaertend, 43)};
const Wert kZeile21[] = {N(&S::din_brand_option_2, 44), N(&S::ec2_brand_option_2, 44),
                         N(&S::din_knicknachweis, 45), N(&S::ec2_knicknachweis, 45)};
const Wert kZeile22[] = {N(&S::din_grundbewehrung_ds, 48), N(&S::ec2_grundbewehrung_ds, 48)};
// Blocks before version 8 lack this line altogether. The mask is read into the record, but
// Fix_Read_Values clears it again.
const Wert kZeile23[] = {{Art::Maske, &S::auswahlmaske, nullptr, 8}};
// The stirrup value of version 42 stands in front of the width increment of version 3, so versions
// 3 to 41 hold eleven values here and later ones twelve.
const Wert kZeile24[] = {R(&S::achsabstand_oben, 0), R(&S::achsabstand_links, 0),
                         R(&S::achsabstand_unten, 0), R(&S::achsabstand_rechts, 0),
                         R(&S::querbewehrung_verhaeltnis, 0), R(&S::plattenbreite_anfang, 0),
                         R(&S::grundbewehrung_or, 0), R(&S::grundbewehrung_ol, 0),
                         R(&S::grundbewehrung_ur, 0), R(&S::grundbewehrung_ul, 0),
                         R(&S::grundbewehrung_buegel, 42), R(&S::plattenbreite_zuwachs, 3)};
const Wert kZeile25[] = {R(&S::wendel_dw, 0), R(&S::wendel_dsw, 0), R(&S::wendel_sw, 0),
                         R(&S::wendel_sk, 0), R(&S::d88_ds_rissvert_1, 0), R(&S::d88_ds_rissvert_2, 0),
                         R(&S::d88_ds_rissvert_3, 0), R(&S::d88_ds_rissvert_4, 0),
                         R(&S::d88_rissbreite, 0), R(&S::d88_schwingbreite, 0)};
const Wert kZeile26[] = {R(&S::din_rohdichte, 0), R(&S::din_dsigma_rsk, 0), R(&S::din_zul_sigma_c, 0),
                         R(&S::din_zul_sigma_s, 0), R(&S::din_wk_1, 0), R(&S::din_ds_rissvert_ol, 0),
                         R(&S::din_ds_rissvert_or, 0), R(&S::din_ds_rissvert_ul, 0),
                         R(&S::din_ds_rissvert_ur, 0)};
const Wert kZeile27[] = {R(&S::din_fck, 2), R(&S::din_alpha, 2), R(&S::din_eps_c2, 2),
                         R(&S::din_eps_c2u, 2), R(&S::din_n, 2), R(&S::din_fyk, 2), R(&S::din_ftk, 2),
                         R(&S::din_eps_su, 2), R(&S::din_es, 2), R(&S::din_fyk_quer, 2),
                         R(&S::din_ftk_quer, 2), R(&S::din_eps_su_quer, 2), R(&S::din_es_quer, 2)};
const Wert kZeile28[] = {R(&S::d88_k_zt, 3), R(&S::din_k_zt, 3), R(&S::din_druckstrebenwinkel, 4),
                         R(&S::max_bewehrungsgrad, 5), R(&S::din_ecm, 6), R(&S::din_bewehrungswinkel, 12)};
const Wert kZeile29[] = {R(&S::ec2_rohdichte, 13), R(&S::ec2_dsigma_rsk, 13), R(&S::ec2_zul_sigma_c, 13),
                         R(&S::ec2_zul_sigma_s, 13), R(&S::ec2_wk_1, 13), R(&S::ec2_ds_rissvert_ol, 13),
                         R(&S::ec2_ds_rissvert_or, 13), R(&S::ec2_ds_rissvert_ul, 13),
                         R(&S::ec2_ds_rissvert_ur, 13)};
const Wert kZeile30[] = {R(&S::ec2_fck, 13), R(&S::ec2_alpha, 13), R(&S::ec2_eps_c2, 13),
                         R(&S::ec2_eps_c2u, 13), R(&S::ec2_n, 13), R(&S::ec2_fyk, 13), R(&S::ec2_ftk, 13),
                         R(&S::ec2_eps_su, 13), R(&S::ec2_es, 13), R(&S::ec2_fyk_quer, 13),
                         R(&S::ec2_ftk_quer, 13), R(&S::ec2_eps_su_quer, 13), R(&S::ec2_es_quer, 13)};
// max_bewehrungsgrad appears in three lines: from version 5, here from 13 and once more from 14.
// Reading goes in order, so the last one present wins.
const Wert kZeile31[] = {R(&S::ec2_k_zt, 13), R(&S::ec2_druckstrebenwinkel, 13),
                         R(&S::max_bewehrungsgrad, 13), R(&S::ec2_ecm, 13), R(&S::ec2_bewehrungswinkel, 13)};
const Wert kZeile32[] = {R(&S::din_k_zt0, 14, true), R(&S::ec2_k_zt0, 14, true),
                         {Art::NullReal, nullptr, nullptr, 14, true}, R(&S::reserve_real_1, 14, true),
                         R(&S::reserve_real_2, 14, true)};
const Wert kZeile33[] = {R(&S::reserve_real_3, 14, true), R(&S::reserve_real_4, 14, true),
                         R(&S::reserve_real_5, 14, true), R(&S::reserve_real_6, 14, true),
                         R(&S::reserve_real_7, 14, true), R(&S::reserve_real_8, 14, true),
                         R(&S::reserve_real_9, 14, true), R(&S::reserve_real_10, 14, true),
                         R(&S::reserve_real_11, 14, true), R(&S::reserve_real_12, 14, true),
                         R(&S::reserve_real_13, 14, true), R(&S::reserve_real_14, 14, true)};
const Wert kZeile34[] = {R(&S::reserve_real_15, 14, true), R(&S::reserve_real_16, 14, true),
                         R(&S::max_bewehrungsgrad, 14, true), R(&S::reserve_real_17, 14, true),
                         R(&S::reserve_real_18, 14, true)};
const Wert kZeile35[] = {R(&S::din_fugenbreite, 17), R(&S::ec2_fugenbreite, 17),
                         R(&S::reserve_real_19, 17, true), R(&S::din_zul_ausnutzung, 18),
                         R(&S::din_anpassungsfaktor, 26), R(&S::din_faktor_ed, 26)};
const Wert kZeile36[] = {R(&S::din_wanddicke_eff, 19), R(&S::ec2_wanddicke_eff, 19),
                         R(&S::reserve_real_20, 19, true), R(&S::din_wirksamkeitsfaktor, 19),
                         R(&S::ec2_wirksamkeitsfaktor, 19), R(&S::reserve_real_21, 19, true)};
const Wert kZeile37[] = {R(&S::din_c_vd, 20), R(&S::din_kriechzahl, 22), R(&S::din_schwinddehnung, 22),
                         R(&S::ec2_kriechzahl, 22), R(&S::ec2_schwinddehnung, 22)};
const Wert kZeile38[] = {R(&S::din_dsigma_rsk_v, 23), R(&S::ec2_dsigma_rsk_v, 23)};
const Wert kZeile39[] = {R(&S::din_fctm, 24), R(&S::ec2_fctm, 24), R(&S::reserve_real_22, 24, true)};
const Wert kZeile40[] = {R(&S::din_wk_2, 25), R(&S::ec2_wk_2, 25), R(&S::reserve_real_23, 25, true)};
const Wert kZeile41[] = {R(&S::din_anfangsfeuchte, 29), R(&S::din_randzone_az, 29),
                         R(&S::din_betontemperatur, 29), R(&S::din_stahltemperatur, 29)};
const Wert kZeile42[] = {R(&S::ec2_anfangsfeuchte, 29), R(&S::ec2_randzone_az, 29),
                         R(&S::ec2_betontemperatur, 29), R(&S::ec2_stahltemperatur, 29)};
const Wert kZeile43[] = {R(&S::din_randzone_vorgabe, 33), R(&S::ec2_randzone_vorgabe, 33),
                         R(&S::din_m1perm_m1ed, 35), R(&S::ec2_m1perm_m1ed, 35)};
const Wert kZeile44[] = {R(&S::din_kritische_temperatur, 36), R(&S::ec2_kritische_temperatur, 36),
                         R(&S::din_stuetzenlaenge_brand, 38), R(&S::ec2_stuetzenlaenge_brand, 38)};
const Wert kZeile45[] = {R(&S::din_randzone_azo, 47), R(&S::ec2_randzone_azo, 47),
                         R(&S::din_stahltemperatur_oben, 47), R(&S::ec2_stahltemperatur_oben, 47)};
const Wert kZeile46[] = {R(&S::din_grundbewehrung_as, 48), R(&S::ec2_grundbewehrung_as, 48),
                         R(&S::din_grundbewehrung_s, 48), R(&S::ec2_grundbewehrung_s, 48)};
const Wert kZeile47[] = {R(&S::din_rohdichte_stahlbeton, 49), R(&S::ec2_rohdichte_stahlbeton, 49),
                         R(&S::ec2_c_vd, 50)};
const Wert kZeile48[] = {R(&S::din_faktor_sigma_c, 51), R(&S::din_faktor_sigma_s, 51),
                         R(&S::ec2_faktor_sigma_c, 51), R(&S::ec2_faktor_sigma_s, 51)};

// Refers to one of the static tables above, which differ in length and so need their count beside
// them.
struct Zeile {
  const Wert* werte;
  int n;
};
// Takes the count from the array's size, so it must be given the array itself and not a pointer to
// it.
#define Z(a) {a, static_cast<int>(sizeof(a) / sizeof(a[0]))}
const Zeile kZeilen[] = {Z(kZeile2),  Z(kZeile3),  Z(kZeile4),  Z(kZeile5),  Z(kZeile6),  Z(kZeile7),
                         Z(kZeile8),  Z(kZeile9),  Z(kZeile10), Z(kZeile11), Z(kZeile12), Z(kZeile13),
                         Z(kZeile14), Z(kZeile15), Z(kZeile16), Z(kZeile17), Z(kZeile18), Z(kZeile19),
                         Z(kZeile20), Z(kZeile21), Z(kZeile22), Z(kZeile23), Z(kZeile24), Z(kZeile25),
                         Z(kZeile26), Z(kZeile27), Z(kZeile28), Z(kZeile29), Z(kZeile30), Z(kZeile31),
                         Z(kZeile32), Z(kZeile33), Z(kZeile34), Z(kZeile35), Z(kZeile36), Z(kZeile37),
                         Z(kZeile38), Z(kZeile39), Z(kZeile40), Z(kZeile41), Z(kZeile42), Z(kZeile43),
                         Z(kZeile44), Z(kZeile45), Z(kZeile46), Z(kZeile47), Z(kZeile48)};
#undef Z

// The question about plate widths of 0 in older beam blocks: asked once per
// process, its answer kept.
struct Frage_State {
  // Kept apart from the answer, so that a "no" is remembered as well and does not bring the
  // question up again for the next beam.
  bool gestellt = false;
  bool ja = false;
  void Reset() { *this = Frage_State{}; }
} g_frage;

const int kStbemopBlockRegistered = Register_State_Reset([] { g_frage.Reset(); });

// The next whitespace-separated word, any length; false at the end of the
// file. With text null the word is only passed over. The character behind
// the word goes back to the file.
bool Read_Word(FILE* file, std::string* text) {
  int c;
  // Line ends count as blanks like any other, which is why the reader does not depend on how the
  // values are spread over lines.
  do c = std::fgetc(file);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
  // Nothing but blanks was left. The text is not touched in this case.
  if (c == EOF) return false;
  if (text) text->clear();
  // The end of the file closes a word too, so a last value without a line end behind it is still
  // accepted.
  while (c != EOF && !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) {
    if (text) text->push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  if (c != EOF) std::ungetc(c, file);
  return true;
}

// A whole 32-bit integer, or false.
bool Read_Int(FILE* file, int32_t* value) {
  std::string w;
  if (!Read_Word(file, &w)) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(w.c_str(), &end, 10);
  // The whole word has to be used up: "12.5" stops at the point and fails. "3000000000" fits the
  // wider type but fails the 32-bit limits. The target is written only after these tests.
  if (errno != 0 || end == w.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// A whole finite number, or false.
bool Read_Real(FILE* file, double* value) {
  std::string w;
  if (!Read_Word(file, &w)) return false;
  char* end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  // No errno is needed here: a number too large, such as 1e999, becomes infinite and is turned
  // down together with the words "inf" and "nan".
  if (end == w.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Fills the fields that a block of version v holds and leaves the others at the defaults of the
// new record. It stops at the first bad word with the record partly filled, so on false the caller
// has to discard the record.
bool Read_Values(FILE* file, Stbemop* r, int v) {
  for (const Zeile& z : kZeilen) {
    for (int k = 0; k < z.n; ++k) {
      const Wert& w = z.werte[k];
      // The file has no word for this value, so nothing may be consumed.
      if (v < w.ab) continue;
      // The word has to be consumed although it is not used, to keep the following values in step.
      // It need not be a number.
      if (v == 52 && w.leer52) {
        if (!Read_Word(file, nullptr)) return false;
        continue;
      }
      int32_t i = 0;
      double d = 0;
      switch (w.art) {
        case Art::Int:
        case Art::Maske:
        case Art::NullInt:
          if (!Read_Int(file, &i)) return false;
          // Null for a place without a field; the word was checked as a number all the same.
          if (w.i) r->*w.i = i;
          break;
        case Art::Real:
        case Art::NullReal:
          if (!Read_Real(file, &d)) return false;
          if (w.d) r->*w.d = d;
          break;
      }
    }
  }
  return true;
}

// What the table of versions asks for after the values are read.
void Fix_Read_Values(Stbemop* r, int v) {
  // Only values above 3 are replaced; 0 to 3 stay as read.
  if (r->bewehrungsanordnung > 3) r->bewehrungsanordnung = 0;
  r->din_reserve_184 = -1;
  // With the mask at 0, a later copy from this record is a full one.
  r->auswahlmaske = 0;
  // Replaces the number read from the block, since this value is part of it from version 0 on.
  if (v < 27) r->querbewehrung_verhaeltnis = 0.2;
  if (v < 46) r->din_langsam_erhaertend = r->ec2_langsam_erhaertend = 0;
  // Covers blocks before version 14, which lack the two values, those of 14 to 51, whose stored
  // numbers are overridden, and version 52, where the words were passed over.
  if (v <= 52) r->din_k_zt0 = r->ec2_k_zt0 = 1.0;
  if (v < 54) r->din_druckstrebe_vereinfacht = r->ec2_druckstrebe_vereinfacht = 0;
}

// The first affected beam brings up the question and its answer then holds for the later ones, so
// reading a document with many beams asks once. A state reset makes it ask again.
bool Ask_Plattenbreite_100() {
  if (!g_frage.gestellt) {
    Init_Message();
    Fill_Message("Werden Stabträger als Unter-/Überzug angeordnet, erfolgt die Bemessung als "
                 "Plattenbalken.");
    Fill_Message("Die Breite der Platte ist im DIN-Eigenschaftsblatt als wirksame Plattenbreite "
                 "beff einzugeben.");
    Fill_Message("Bei Eingabe von beff = 0 wurde bisher mit einer Plattenbreite von 100 cm "
                 "gerechnet.");
    Fill_Message("Nun wird bei beff = 0 die Stegbreite verwendet (Bemessung als Rechteck).");
    Fill_Message("-------------------------------------------------------");
    Fill_Message("Soll für alle betroffenen Unter-/Überzüge der Wert von beff = 100 cm "
                 "beibehalten werden?");
    g_frage.ja = Answer_is_Yes(0) != 0;
    // Set once the answer is in, so that the flag and the answer agree.
    g_frage.gestellt = true;
  }
  return g_frage.ja;
}

// Repairs of blocks written by earlier versions.
void Repair_Old_Block(Stbemop* r, int v) {
  (void)kStbemopBlockRegistered;
  // Clears the reserved fields whatever was read into them, so numbers from versions 14 to 51 do
  // not survive. From version 53 on the values read are kept.
  if (v < 53) {
    r->reserve_int_1 = r->reserve_int_2 = r->reserve_int_3 = r->reserve_int_4 = r->reserve_int_5 = 0;
    r->reserve_int_6 = r->reserve_int_7 = r->reserve_int_8 = r->reserve_int_9 = r->reserve_int_10 = 0;
    double* reals[] = {&r->reserve_real_1,  &r->reserve_real_2,  &r->reserve_real_3,  &r->reserve_real_4,
                       &r->reserve_real_5,  &r->reserve_real_6,  &r->reserve_real_7,  &r->reserve_real_8,
                       &r->reserve_real_9,  &r->reserve_real_10, &r->reserve_real_11, &r->reserve_real_12,
                       &r->reserve_real_13, &r->reserve_real_14, &r->reserve_real_15, &r->reserve_real_16,
                       &r->reserve_real_17, &r->reserve_real_18, &r->reserve_real_19, &r->reserve_real_20,
                       &r->reserve_real_21, &r->reserve_real_22, &r->reserve_real_23};
    for (double* x : reals) *x = 0.0;
  }
  const int a = CurOb_Application_Number();
  // The grade positions have to be moved before Set_Stbemop_Normwerte runs at the end of reading,
  // because it derives the material values from the grades.
  if (v < 55 && Use_Oenorm_Gueten()) {
    // Two Austrian steels were added in front of these positions.
    const int m = a == 32 || a == 56 ? 7 : 4;
    for (int32_t* p : {&r->din_stahlguete_laengs, &r->din_stahlguete_quer, &r->ec2_stahlguete_laengs,
                       &r->ec2_stahlguete_quer})
      if (*p >= m) *p += 5;
  }
  // Before version 56 both joint flags are set to 1 over what was read, and the stirrup value is
  // cleared. A version 56 block keeps its flags and loses only the stirrup value.
  if (v < 56) {
    r->din_zug_senkrecht_fuge = r->ec2_zug_senkrecht_fuge = 1;
    r->grundbewehrung_buegel = 0.0;
  } else if (v == 56) {
    r->grundbewehrung_buegel = 0.0;
  }
  // Applies to the two beam programs alone. The width test stands in front of the question, so a
  // user whose beams all have widths is not asked.
  if (v <= 57 && (a == 105 || a == 115)) {
    double b0 = r->plattenbreite_anfang;
    double b1 = b0 + r->plattenbreite_zuwachs;
    if ((b0 < 0.1 || b1 < 0.1) && Ask_Plattenbreite_100()) {
      // Each end is replaced on its own. A start of 0 with an increment of 60 means 0 and 60;
      // after a "yes" it is 100 and 60, stored as 100 with an increment of -40.
      if (b0 < 0.1) b0 = 100.0;
      if (b1 < 0.1) b1 = 100.0;
      r->plattenbreite_anfang = b0;
      r->plattenbreite_zuwachs = b1 - b0;
    }
  }
}

}  // namespace

// The order matters: defaults first, so that values an old block lacks are filled; then the stored
// values; then the version corrections; and the adjustment to the host program last, on the
// corrected record.
Stbemop* Read_Stbemop(int* key, FILE* file) {
  Stbemop* r = New_Stbemop();
  if (!r) return nullptr;
  int32_t k = 0, v = 0;
  // The chain stops at the first failure, so a null file is not read and a version is looked for
  // only behind a valid key.
  bool ok = file && Read_Int(file, &k) && Read_Int(file, &v) && v <= kStbemopVersion;
  // A negative version passes the test above but no values are read for it; the record keeps its
  // defaults and is still adjusted.
  if (ok && v >= 0) {
    ok = Read_Values(file, r, v);
    if (ok) {
      Fix_Read_Values(r, v);
      Repair_Old_Block(r, v);
    }
  }
  if (!ok) return Delete_Stbemop(r);
  // Written on success only, so the caller's key is unchanged when null is returned.
  if (key) *key = k;
  Set_Stbemop_Normwerte(r);
  return r;
}

namespace stbemop_internal {

// Walks the same tables as the reader with the same version test, so both agree on which values a
// version holds. The record is written as it stands. A version 0 block comes out as six lines: the
// key line, two of integers and three of reals.
int Write_Block_Version(const Stbemop* record, int key, int version, FILE* file,
                        const char* wort52) {
  bool ok = Vuk_Fprintf(file, "%d %d\n", key, version) >= 0;
  int last = 0;
  for (const Zeile& z : kZeilen) {
    std::string line;
    for (int k = 0; k < z.n; ++k) {
      const Wert& w = z.werte[k];
      if (version < w.ab) continue;
      if (!line.empty()) line += ' ';
      // Without a word given, these places get the record's numbers like any other version.
      if (version == 52 && w.leer52 && wort52) {
        line += wort52;
        continue;
      }
      switch (w.art) {
        case Art::Int: line += Vuk_Format("%d", record->*w.i); break;
        case Art::Maske: line += Vuk_Format("%ld", static_cast<long>(record->*w.i)); break;
        case Art::NullInt: line += "0"; break;
        // Six decimals are stored, so digits beyond them are lost when a record is written and
        // read back.
        case Art::Real: line += Vuk_Format("%lf", record->*w.d); break;
        case Art::NullReal: line += "0.000000"; break;
      }
    }
    // A line whose values are all newer than the version is left out entirely and not written as
    // an empty one.
    if (line.empty()) continue;
    last = Vuk_Fprintf(file, "%s\n", line.c_str());
    ok = ok && last >= 0;
  }
  // An earlier failed write gives -1 even when the last one succeeded.
  return ok ? last : -1;
}

}  // namespace stbemop_internal

// The adjustment changes the caller's record and not just the text, so after writing the record
// equals what was stored.
int Write_Stbemop_Block(Stbemop* record, int key, FILE* file) {
  Set_Stbemop_Normwerte(record);
  return stbemop_internal::Write_Block_Version(record, key, kStbemopVersion, file, nullptr);
}

int Write_Stbemop(Stbemop* record, int key, FILE* file) {
  return record ? Write_Stbemop_Block(record, key, file) : 0;
}

// Works on the caller's record: the adjustment and the plate widths settled below remain in it
// after the export. All integers are written first, then all reals.
int Export_Stbemop_Festformat(FILE* file, Stbemop* r, double breite_anfang, double breite_ende,
                              int umgekehrt) {
  const int a0 = CurOb_Application_Number();
  // Maps 115 to 105, so the bridge beam program takes the same branches for the plate width below.
  const int a = a0 == 114 || a0 == 115 ? a0 - 10 : a0;
  Set_Stbemop_Normwerte(r);
  // Taken before the start width is changed, because the increment refers to the old start.
  const double ende = r->plattenbreite_anfang + r->plattenbreite_zuwachs;
  if (a == 105 && r->plattenbreite_anfang >= 0.1) {
    // The start width from the options is kept and a missing end comes from the member: start 50
    // with increment -50 means an end of 0, so a member end of 40 gives an increment of -10.
    if (ende < 0.1) r->plattenbreite_zuwachs = breite_ende - r->plattenbreite_anfang;
  } else if (a == 105) {
    // No start width in the options: the member's is used, while an end given in the options still
    // counts. Start 0 with increment 60 and member widths of 40 gives 40 with an increment of 20.
    r->plattenbreite_anfang = breite_anfang;
    r->plattenbreite_zuwachs = (ende >= 0.1 ? ende : breite_ende) - breite_anfang;
  } else {
    // Outside the beam programs the widths passed in replace those of the options.
    r->plattenbreite_anfang = breite_anfang;
    r->plattenbreite_zuwachs = breite_ende - breite_anfang;
  }
  // For a reversed member the end becomes the start and the increment changes sign: 40 with 20 is
  // written as 60 with -20. The record itself keeps its direction.
  const double b = umgekehrt ? r->plattenbreite_anfang + r->plattenbreite_zuwachs : r->plattenbreite_anfang;
  const double d = umgekehrt ? -r->plattenbreite_zuwachs : r->plattenbreite_zuwachs;
  // A member without reinforcement is written as -1 in place of its minimum reinforcement setting.
  const int m1 = r->din_unbewehrt ? -1 : r->din_mindestbewehrung;
  // Two settings share one number: the value 2 with the second option set is written as 12.
  const int z1 = r->din_mindestbewehrung_zwang + (r->din_zwang_ausserhalb ? 10 : 0);
  const int m2 = r->ec2_unbewehrt ? -1 : r->ec2_mindestbewehrung;
  const int z2 = r->ec2_mindestbewehrung_zwang + (r->ec2_zwang_ausserhalb ? 10 : 0);
  // Decides on the longer form, which adds the EC 2 set and further values. The head line and both
  // later blocks must follow the same flag.
  const bool voll = Get_Bemop_Normstufe() >= 2;

  // Each group opens with six blanks; a line ends only where asked.
  bool ok = true;
  int last = 0;
  // Remembers any failure in ok while last holds the newest result, so the many calls below need
  // no check of their own.
  auto put = [&](const std::string& s) {
    last = Vuk_Fprintf(file, "%s", s.c_str());
    ok = ok && last >= 0;
  };
  auto gi = [&](std::initializer_list<int32_t> v, bool lf = false) {
    std::string s = "      ";
    for (int32_t x : v) s += Vuk_Format("%d ", x);
    // Drops the blank behind the last number; the six leading blanks of the next group separate
    // the values.
    s.pop_back();
    put(lf ? s + "\n" : s);
  };
  auto gr = [&](std::initializer_list<double> v, bool lf = false) {
    std::string s = "      ";
    for (double x : v) s += Vuk_Format("%f ", x);
    s.pop_back();
    put(lf ? s + "\n" : s);
  };
  // The two numbers are the counts of integers and reals that follow: 34 and 49 in the short form,
  // 70 and 116 in the long one. A value added to or taken from a group below has to change them as
  // well.
  put(voll ? "   70 116\n" : "   34 49\n");
  // The groups up to the first line end form one text line, so the grouping here is not that of
  // the lines in the file.
  gi({r->bemessen, r->bewehrungsanordnung, r->wendel_oder_querbewehrung, r->d88_betonguete});
  gi({r->d88_stahlguete_laengs, r->d88_stahlguete_schub, r->d88_schubbemessung, r->d88_gestaffelte_bewehrung});
  gi({r->d88_volle_schubdeckung, r->d88_schubbereich_grenze, r->d88_fertigteil_ortbeton,
      r->d88_mindestbewehrung_art, r->d88_plattenstreifen});
  gi({r->d88_rissnachweis, r->d88_schwingbreitennachweis, r->d88_umweltzeile, r->d88_verbund, r->din_betonguete});
  gi({r->din_stahlguete_laengs, r->din_stahlguete_quer, r->din_schubbemessung, m1, r->din_schubbewehrung_mindest});
  gi({r->din_rissnachweis, r->din_ermuedungsnachweis, r->din_spannungsnachweis, r->din_reserve_184, r->din_verbund});
  gi({r->d88_mindestbewehrung_zwang, z1, r->din_erstbelastung_t0, r->din_schubbewehrung_vermeiden}, true);
  gi({r->din_verbundfuge, r->din_fuge_oberflaeche}, true);
  // These 36 integers raise the count from 34 to 70.
  if (voll) {
    gi({r->d88_regeln_statisch_erforderlich, r->din_rissbreitenbegrenzung, r->din_querschnittsausnutzung,
        r->ec2_betonguete});
    gi({r->ec2_stahlguete_laengs, r->ec2_stahlguete_quer, r->ec2_schubbemessung, m2, r->ec2_schubbewehrung_mindest});
    gi({r->ec2_rissnachweis, r->ec2_ermuedungsnachweis, r->ec2_spannungsnachweis, r->ec2_verbund});
    gi({z2, r->ec2_erstbelastung_t0, r->ec2_schubbewehrung_vermeiden, r->ec2_verbundfuge, r->ec2_fuge_oberflaeche},
       true);
    gi({r->din_druckstrebe_vereinfacht, r->ec2_druckstrebe_vereinfacht, r->din_zug_senkrecht_fuge,
        r->ec2_zug_senkrecht_fuge});
    gi({r->din_kurzfristige_last, r->ec2_kurzfristige_last, r->reserve_int_1, r->reserve_int_2}, true);
    gi({r->reserve_int_3, r->reserve_int_4, r->reserve_int_5, r->reserve_int_6});
    gi({r->ec2_rissbreitenbegrenzung, r->reserve_int_7, r->din_kriechen_schwinden, r->ec2_kriechen_schwinden});
    gi({r->din_langsam_erhaertend, r->ec2_langsam_erhaertend}, true);
  }
  // Here b is the start width after a possible reversal, not the record's field.
  gr({r->achsabstand_oben, r->achsabstand_links, r->achsabstand_unten, r->achsabstand_rechts,
      r->querbewehrung_verhaeltnis, b, r->grundbewehrung_or}, true);
  gr({r->grundbewehrung_ol, r->grundbewehrung_ur, r->grundbewehrung_ul, r->wendel_dw, r->wendel_dsw, r->wendel_sw,
      r->wendel_sk}, true);
  gr({r->d88_ds_rissvert_1, r->d88_ds_rissvert_2, r->d88_ds_rissvert_3, r->d88_ds_rissvert_4, r->d88_rissbreite,
      r->d88_schwingbreite}, true);
  gr({r->din_rohdichte, r->din_dsigma_rsk, r->din_zul_sigma_c, r->din_zul_sigma_s, r->din_wk_1}, true);
  gr({r->din_ds_rissvert_ol, r->din_ds_rissvert_or, r->din_ds_rissvert_ul, r->din_ds_rissvert_ur}, true);
  gr({r->din_fck, r->din_alpha, r->din_eps_c2, r->din_eps_c2u, r->din_n});
  gr({r->din_fyk, r->din_ftk, r->din_eps_su, r->din_es});
  gr({r->din_fyk_quer, r->din_ftk_quer, r->din_eps_su_quer, r->din_es_quer}, true);
  // The increment d belongs to the b written above; both have to come from the same direction.
  gr({r->d88_k_zt, r->din_k_zt, d, r->din_druckstrebenwinkel, r->max_bewehrungsgrad, r->din_ecm}, true);
  gr({r->din_bewehrungswinkel}, true);
  // These 67 reals raise the count from 49 to 116. They follow the short form's reals, so the
  // order of the latter is the same in both forms.
  if (voll) {
    gr({r->ec2_rohdichte, r->ec2_dsigma_rsk, r->ec2_zul_sigma_c, r->ec2_zul_sigma_s, r->ec2_wk_1}, true);
    gr({r->ec2_ds_rissvert_ol, r->ec2_ds_rissvert_or, r->ec2_ds_rissvert_ul, r->ec2_ds_rissvert_ur}, true);
    gr({r->ec2_fck, r->ec2_alpha, r->ec2_eps_c2, r->ec2_eps_c2u, r->ec2_n});
    gr({r->ec2_fyk, r->ec2_ftk, r->ec2_eps_su, r->ec2_es});
    gr({r->ec2_fyk_quer, r->ec2_ftk_quer, r->ec2_eps_su_quer, r->ec2_es_quer}, true);
    gr({r->ec2_k_zt, r->ec2_druckstrebenwinkel, r->ec2_ecm, r->ec2_bewehrungswinkel, r->din_k_zt0}, true);
    gr({r->ec2_k_zt0, r->grundbewehrung_buegel, r->reserve_real_1, r->reserve_real_2}, true);
    gr({r->reserve_real_3, r->reserve_real_4, r->reserve_real_5, r->reserve_real_6});
    gr({r->reserve_real_7, r->reserve_real_8, r->reserve_real_9, r->reserve_real_10});
    gr({r->reserve_real_11, r->reserve_real_12, r->reserve_real_13, r->reserve_real_14}, true);
    gr({r->reserve_real_15, r->reserve_real_16, r->reserve_real_17, r->reserve_real_18}, true);
    gr({r->din_fugenbreite, r->ec2_fugenbreite, r->reserve_real_19, r->ec2_c_vd}, true);
    gr({r->din_wanddicke_eff, r->ec2_wanddicke_eff, r->reserve_real_20, r->din_wirksamkeitsfaktor,
        r->ec2_wirksamkeitsfaktor}, true);
    gr({r->reserve_real_21, r->din_c_vd, r->din_dsigma_rsk_v, r->ec2_dsigma_rsk_v}, true);
    gr({r->din_kriechzahl, r->din_schwinddehnung, r->ec2_kriechzahl, r->ec2_schwinddehnung}, true);
    gr({r->din_fctm, r->ec2_fctm, r->reserve_real_22}, true);
  }
  return ok ? last : -1;
}
