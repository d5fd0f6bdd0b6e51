// Brings a design-options record into the state its hosting program
// allows: switches off what the program does not offer, forces its fixed
// values, repairs values out of range and recomputes the material values of
// the DIN 1045-1 and EC 2 sets from their grades.
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "platform/vukenv.h"
#include "stbem/gradmap.h"

namespace {

// The fields of one code set that the material step reads and writes.
struct Satz {
  // Pointers to members let one routine serve both code sets: Material_Werte reads and writes
  // r->*z.field and never names a din_ or ec2_ field itself.
  int32_t Stbemop::*betonguete, Stbemop::*stahlguete_laengs, Stbemop::*kriechen_schwinden;
  double Stbemop::*rohdichte, Stbemop::*alpha, Stbemop::*kriechzahl, Stbemop::*schwinddehnung;
  double Stbemop::*fck, Stbemop::*eps_c2, Stbemop::*eps_c2u, Stbemop::*n, Stbemop::*ecm,
      Stbemop::*fctm;
  double Stbemop::*fyk, Stbemop::*ftk, Stbemop::*eps_su, Stbemop::*es;
  double Stbemop::*fyk_quer, Stbemop::*ftk_quer, Stbemop::*eps_su_quer, Stbemop::*es_quer;
  bool ec2;
};

using S = Stbemop;
// Filled by position, so the order must follow the declaration in Satz exactly. Neighbouring
// entries mostly share a type, and a swapped pair would compile and write to the wrong field.
const Satz kStbemopNormDin = {&S::din_betonguete, &S::din_stahlguete_laengs, &S::din_kriechen_schwinden,
                   &S::din_rohdichte,  &S::din_alpha,             &S::din_kriechzahl,
                   &S::din_schwinddehnung, &S::din_fck, &S::din_eps_c2, &S::din_eps_c2u,
                   &S::din_n, &S::din_ecm, &S::din_fctm, &S::din_fyk, &S::din_ftk, &S::din_eps_su,
                   &S::din_es, &S::din_fyk_quer, &S::din_ftk_quer, &S::din_eps_su_quer,
                   &S::din_es_quer, false};
const Satz kStbemopNormEc2 = {&S::ec2_betonguete, &S::ec2_stahlguete_laengs, &S::ec2_kriechen_schwinden,
                   &S::ec2_rohdichte,  &S::ec2_alpha,             &S::ec2_kriechzahl,
                   &S::ec2_schwinddehnung, &S::ec2_fck, &S::ec2_eps_c2, &S::ec2_eps_c2u,
                   &S::ec2_n, &S::ec2_ecm, &S::ec2_fctm, &S::ec2_fyk, &S::ec2_ftk, &S::ec2_eps_su,
                   &S::ec2_es, &S::ec2_fyk_quer, &S::ec2_ftk_quer, &S::ec2_eps_su_quer,
                   &S::ec2_es_quer, true};

// Table grades take the values of the grade tables; a free grade (or a
// position without a grade) keeps what the engineer entered. The bridge
// applications (bridge) compute with the bridge code of the set.
void Material_Werte(Stbemop* r, const Satz& z, int variant, int bridge, Stbmat* tmp) {
  // The same tmp serves the DIN and the EC 2 pass one after the other. The reset keeps values of
  // the first from reaching the second.
  Reset_Stbmat(tmp);
  int leicht = 0;
  const int beton = Map_Betonguete_Index(r->*z.betonguete, variant, &leicht);
  const int stahl = Map_Stahlguete_Index(r->*z.stahlguete_laengs, variant);
  tmp->neue_norm = 1;
  tmp->ec2 = z.ec2 ? 1 : 0;
  // At most one of the two bridge flags is set, the one that belongs to the set being computed.
  tmp->din_fb_102 = z.ec2 ? 0 : bridge;
  tmp->ec2_bruecke = z.ec2 ? bridge : 0;
  tmp->gamma_c = tmp->gamma_s = 1.0;
  Stbmat_Beton& b = tmp->beton[0];
  b.guete = beton;
  b.leichtbeton = leicht;
  b.rho = r->*z.rohdichte;
  // For EC 2 an entered alpha is discarded in the record itself, so the calculation receives 0.0
  // as its preset value.
  if (z.ec2) r->*z.alpha = 0.0;
  b.alpha_vorgabe = b.alpha_cc = r->*z.alpha;
  // With creep and shrinkage off, the calculation gets zeros, while the coefficients stay in the
  // record for a later switch-on. The caller must therefore settle this switch first.
  const bool kriechen = r->*z.kriechen_schwinden != 0;
  b.phi = kriechen ? r->*z.kriechzahl : 0.0;
  b.eps_cs = kriechen ? r->*z.schwinddehnung : 0.0;
  for (int k = 0; k < 2; ++k) tmp->bewehrung[k].art = stahl;
  Calc_Stbmat_Werte(tmp, 0);
  // The calculation runs for free grades too, but its results are copied back only for table
  // positions. A negative index or one from kBetonFrei upwards leaves all six concrete fields as
  // entered.
  if (beton >= 0 && beton < kBetonFrei) {
    r->*z.fck = b.fck;
    r->*z.eps_c2 = b.eps_c2;
    r->*z.eps_c2u = b.eps_cu2;
    r->*z.n = b.n_exponent;
    r->*z.ecm = b.ecm;
    r->*z.fctm = b.fctm;
  }
  // Longitudinal and transverse steel values both come from entry 0, which carries the
  // longitudinal grade. Concrete and steel are decided separately, so a free concrete can go with
  // a table steel.
  if (stahl >= 0 && stahl < kStahlFrei) {
    const Stbmat_Bewehrung& s = tmp->bewehrung[0];
    r->*z.fyk = r->*z.fyk_quer = s.fyk;
    r->*z.ftk = r->*z.ftk_quer = s.ftk;
    r->*z.eps_su = r->*z.eps_su_quer = s.eps_su;
    r->*z.es = r->*z.es_quer = s.es;
  }
}

// The highest position of the variant's list is still accepted; an index above it falls back to 2,
// separately for each code set.
void Schubstahl_Check(Stbemop* r, int variant) {
  if (r->din_stahlguete_quer > Get_Schubstahlliste_Laengs_Index(variant, 0)) r->din_stahlguete_quer = 2;
  if (r->ec2_stahlguete_quer > Get_Schubstahlliste_Laengs_Index(variant, 0)) r->ec2_stahlguete_quer = 2;
}

}  // namespace

int Get_Bemop_Listenvariante() {
  const int a = CurOb_Application_Number();
  if (a == 114 || a == 115) return 4;
  return a == 32 || a == 56 ? 2 : a == 94 ? 7 : 1;
}

// Works through the record in a fixed order: switches, limits, application rules, and the material
// values last, because these depend on the creep switches and on repaired entries. The result is 0
// in every case, also for a null record, so it says nothing about success.
int Set_Stbemop_Normwerte(Stbemop* r) {
  if (!r) return 0;
  const int a = CurOb_Application_Number();
  const bool s = a == 114 || a == 115;
  // Three applications borrow the rules of another: 114 those of 104, 115 those of 105 and 35
  // those of 33. The lists below compare ap, so 114, 115 and 35 must not be looked for there.
  const int ap = a == 114 ? 104 : a == 115 ? 105 : a == 35 ? 33 : a;
  const int stufe = Get_Bemop_Normstufe();
  const int variant = Get_Bemop_Listenvariante();
  auto any = [&](std::initializer_list<int> l) {
    for (int x : l)
      if (ap == x) return true;
    return false;
  };

  if (stufe >= 2) {
    if (s) r->ec2_rissbreitenbegrenzung = r->din_rissbreitenbegrenzung = r->d88_regeln_statisch_erforderlich = 1;
    // Creep and shrinkage survive only while the global flag is set; otherwise both sets lose
    // them, whatever the record says.
    if (Get_Bemop_Global_Flag() == 0) r->din_kriechen_schwinden = r->ec2_kriechen_schwinden = 0;
    if (!any({32, 104, 220})) r->din_verbundfuge = r->ec2_verbundfuge = 0;
    if (!any({32, 220})) Schubstahl_Check(r, variant);
    // An empty cover counts as not entered: 0.0 becomes 3.0, while 0.5 stays.
    if (r->din_c_vd < 0.001) r->din_c_vd = 3.0;
    if (r->ec2_c_vd < 0.001) r->ec2_c_vd = 3.0;
  } else {
    // The restricted path also clears two settings outside the record, the exposure classes and
    // the global flag, so the call affects more than the record passed in.
    r->din_kriechen_schwinden = r->ec2_kriechen_schwinden = 0;
    r->din_verbundfuge = r->ec2_verbundfuge = 0;
    Set_Bemop_Expositionsklassen(0);
    Set_Bemop_Global_Flag(0);
    Schubstahl_Check(r, variant);
    r->din_rissbreitenbegrenzung = r->ec2_rissbreitenbegrenzung = r->d88_regeln_statisch_erforderlich = 1;
    r->din_unbewehrt = r->ec2_unbewehrt = 0;
  }

  // Only the DIN alpha gets a default here, since Material_Werte sets the EC 2 one to 0.0 in any
  // case.
  if (r->din_alpha < 0.001) r->din_alpha = 0.85;
  // This lower limit matters for free grades, because a table grade overwrites the exponent
  // afterwards.
  if (r->din_n < 1.0) r->din_n = 1.0;
  if (r->ec2_n < 1.0) r->ec2_n = 1.0;
  if (!any({80, 220})) r->din_bewehrungswinkel = r->ec2_bewehrungswinkel = 90.0;

  // Only the kind of an active minimum reinforcement is forced; 0 stays off. For application 114,
  // which counts as 104, an entered 3 becomes 2.
  if (any({58, 104})) {
    if (r->din_mindestbewehrung > 0) r->din_mindestbewehrung = 2;
    if (r->ec2_mindestbewehrung > 0) r->ec2_mindestbewehrung = 2;
  } else if (any({33, 56, 94})) {
    if (r->din_mindestbewehrung > 0) r->din_mindestbewehrung = 3;
    if (r->ec2_mindestbewehrung > 0) r->ec2_mindestbewehrung = 3;
  } else if (ap == 84) {
    r->din_mindestbewehrung = r->ec2_mindestbewehrung = 0;
    // Values below 3 collapse to 1, so 2 becomes 1 and 3 is kept. The crack-width step further
    // down tests the value after this change.
    for (int32_t* z : {&r->d88_mindestbewehrung_zwang, &r->din_mindestbewehrung_zwang,
                       &r->ec2_mindestbewehrung_zwang})
      if (*z < 3) *z = 1;
  }

  if (ap == 58) {
    r->bewehrungsanordnung = 1;
    r->din_brandbemessung = r->ec2_brandbemessung = 0;
    r->max_bewehrungsgrad = 100.0;
  } else {
    if (any({32, 33})) {
      r->max_bewehrungsgrad = 100.0;
      if (r->din_brand_verfahren < 0) r->din_brand_verfahren = 0;
      if (r->ec2_brand_verfahren < 0) r->ec2_brand_verfahren = 0;
    } else {
      r->din_brandbemessung = r->ec2_brandbemessung = 0;
    }
    if (any({56, 94})) r->din_schubbewehrung_mindest = r->ec2_schubbewehrung_mindest = 1;
  }
  if (!any({56, 103, 105})) r->din_unbewehrt = r->ec2_unbewehrt = 0;
  // The entered density of reinforced concrete survives only for 33 and 35; everywhere else it
  // becomes 2300.
  if (!any({32, 33})) {
    r->din_mindestzugfestigkeit = r->ec2_mindestzugfestigkeit = 0;
    r->din_rohdichte_stahlbeton = r->ec2_rohdichte_stahlbeton = 2300.0;
  } else if (ap == 32) {
    r->din_rohdichte_stahlbeton = r->ec2_rohdichte_stahlbeton = 2300.0;
  }

  // Short-term load, buckling and the fire options.
  auto w = [&] {
    r->din_wk_2 = r->din_wk_1;
    r->ec2_wk_2 = r->ec2_wk_1;
  };
  auto u = [&] { r->din_unbewehrt = r->ec2_unbewehrt = r->din_brand_option_2 = r->ec2_brand_option_2 = 0; };
  auto v = [&] { r->din_brand_option = r->ec2_brand_option = 0; };
  bool fertig = false;
  // Application 94 is settled completely in this block and skips the next one, so its buckling
  // check keeps the entered value.
  if (stufe <= 1 || any({56, 94})) {
    r->din_kurzfristige_last = r->ec2_kurzfristige_last = 0;
    if (ap == 94) {
      r->din_langsam_erhaertend = r->ec2_langsam_erhaertend = 0;
      r->din_schubbemessung = r->ec2_schubbemessung = 0;
      w(), u(), v();
      fertig = true;
    }
  }
  if (!fertig) {
    r->din_knicknachweis = r->ec2_knicknachweis = 0;
    if (ap == 32) {
      r->din_rechengenauigkeit = r->ec2_rechengenauigkeit = 1;
      w(), u(), v();
    } else if (ap == 56) {
      u(), v();
    } else {
      u(), w();
      // 33, and with it 35, is the exception that keeps its fire option.
      if (ap != 33) v();
    }
  }

  // k_zt0 is only ever raised, never lowered: with k_zt 0.65 and k_zt0 0.5 it becomes 0.65. The
  // test comes after the steps that force crack-width limitation and restraint kind, so it sees
  // their final values.
  if (r->din_rissbreitenbegrenzung && r->din_mindestbewehrung_zwang <= 2 && r->din_k_zt > r->din_k_zt0)
    r->din_k_zt0 = r->din_k_zt;
  if (r->ec2_rissbreitenbegrenzung && r->ec2_mindestbewehrung_zwang <= 2 && r->ec2_k_zt > r->ec2_k_zt0)
    r->ec2_k_zt0 = r->ec2_k_zt;

  // This program has no material data of the component: the answer is
  // always negative and the grades stay.
  Get_Materialdaten_Betonguete(r, Bemop_Materialdaten_Rohdichte());

  // Starts out zeroed because Free_Stbmat runs even when New_Stbmat reports failure by a non-zero
  // result. In that case the record keeps its previous material values.
  Stbmat tmp{};
  if (New_Stbmat(&tmp, 1, 2) == 0) {
    Material_Werte(r, kStbemopNormDin, variant, s ? 1 : 0, &tmp);
    Material_Werte(r, kStbemopNormEc2, variant, s ? 1 : 0, &tmp);
  }
  Free_Stbmat(&tmp);
  return 0;
}

// Takes the values over by position and then runs the normal adjustment on the result. Both arrays
// must hold the full number of elements, as the sizes in the parameter list are not checked by the
// language.
int Set_Stbemop_Normwerte_Erweitert(Stbemop* r, const int32_t werte_int[kNormwerteInts],
                                    const double werte_real[kNormwerteReals]) {
  if (!r) return 0;
  // The order of this table is the layout of the caller's array. The null entry at index 24 keeps
  // the place of the crack-width class, which has no field of its own and is translated below.
  int32_t* ints[kNormwerteInts] = {
      &r->bemessen, &r->bewehrungsanordnung, &r->wendel_oder_querbewehrung, &r->d88_betonguete,
      &r->d88_stahlguete_laengs, &r->d88_stahlguete_schub, &r->d88_schubbemessung,
      &r->d88_gestaffelte_bewehrung, &r->d88_volle_schubdeckung, &r->d88_schubbereich_grenze,
      &r->d88_fertigteil_ortbeton, &r->d88_mindestbewehrung_art, &r->d88_rissnachweis,
      &r->d88_schwingbreitennachweis, &r->d88_umweltzeile, &r->d88_verbund, &r->din_betonguete,
      &r->din_stahlguete_laengs, &r->din_stahlguete_quer, &r->din_schubbemessung,
      &r->din_mindestbewehrung, &r->din_rissnachweis, &r->din_ermuedungsnachweis,
      &r->din_spannungsnachweis, nullptr, &r->din_verbund};
  // Unlike the integers, this table is written without a null test, so it must name a field for
  // each of the kNormwerteReals positions.
  double* reals[kNormwerteReals] = {
      &r->achsabstand_oben, &r->achsabstand_links, &r->achsabstand_unten, &r->achsabstand_rechts,
      &r->grundbewehrung_or, &r->grundbewehrung_ol, &r->grundbewehrung_ur, &r->grundbewehrung_ul,
      &r->wendel_dw, &r->wendel_dsw, &r->wendel_sw, &r->wendel_sk, &r->d88_ds_rissvert_1,
      &r->d88_ds_rissvert_2, &r->d88_ds_rissvert_3, &r->d88_ds_rissvert_4, &r->d88_rissbreite,
      &r->d88_schwingbreite, &r->din_rohdichte, &r->din_dsigma_rsk, &r->din_zul_sigma_c,
      &r->din_zul_sigma_s, &r->din_ds_rissvert_ol, &r->din_ds_rissvert_or, &r->din_ds_rissvert_ul,
      &r->din_ds_rissvert_ur};
  for (int k = 0; k < kNormwerteInts; ++k)
    if (ints[k]) *ints[k] = werte_int[k];
  for (int k = 0; k < kNormwerteReals; ++k) *reals[k] = werte_real[k];
  // Crack-width class of the integers (position 25) gives w_k.
  switch (werte_int[24]) {
    case 0: r->din_wk_1 = 0.4; break;
    case 3: r->din_wk_1 = 0.2; break;
    case 4: r->din_wk_1 = 0.15; break;
    case 5: r->din_wk_1 = 0.1; break;
    default: r->din_wk_1 = 0.3; break;
  }
  // A shear value above 1 carries a second meaning: 2 switches the plate strip on and is stored as
  // plain 1. The DIN 1045-1 value below works likewise for minimum shear reinforcement.
  if (werte_int[6] > 1) r->d88_plattenstreifen = r->d88_schubbemessung = 1;
  if (werte_int[19] > 1) r->din_schubbewehrung_mindest = r->din_schubbemessung = 1;
  // Has to come last, since it may override values just copied, such as the shear design for
  // application 94.
  return Set_Stbemop_Normwerte(r);
}
