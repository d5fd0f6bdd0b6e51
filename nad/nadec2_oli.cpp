/*
 * Writes the parameters of the active national annex as German text tables: one for EN 1992-1-1
 * and, if their rule flags are set, one for fire design and one for bridges. Write_NAD_EC2_Oli
 * puts a heading in front and calls Write_EC2_Param_Table, which also works alone.
 * Set_EC2_Rule_Flags has to run before the row functions, since they ask the flags which rows
 * belong in the list. Many rows have several forms, chosen by a mode and the variant: a plain
 * value, a formula with the value as factor, or a reference to the German annex.
 */
#include <cstdio>

#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "nad/nadec2_rules.h"
#include "nad/nadoli.h"
#include "nad/normtitle.h"
#include "platform/olilayout.h"

// The rows keep their texts byte for byte, spelling included: the lists of
// earlier runs are compared with them.

namespace {

// The row functions do not set the flags themselves, so the answer is as current as the last call
// of Set_EC2_Rule_Flags.
int Ec2oli_Flag(int k) { return EC2_Rule_Flag(k); }

// Leaves the table open: the rows follow as its lines, and the caller has to end it with
// #END_OF_TEXT. The rows are aligned with this heading by the blanks in their own texts.
void Ec2oli_Column_Head(FILE* f) {
  std::fputs("#SHOWTABLE\n0 0 0\n", f);
  std::fputs("1 0 -1 -1 2\n 12 42\n", f);
  std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
}

// The head of the EN 1992-1-2 and EN 1992-2 tables.
void Ec2oli_Part_Head(FILE* f, int norm) {
  // The title is a table of its own, closed at once; the one opened by Ec2oli_Column_Head stays
  // open for the rows. norm is the number Get_Norm_Title takes, 10 from the fire table and 21 from
  // the bridge table.
  OLI_reserveSpaceCM(f, 4.0f);
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  std::fprintf(f, " %s\n", Get_Norm_Title(norm, 0, 0));
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  Ec2oli_Column_Head(f);
}

// Under the German rules the shear design takes κ1 of v_min by the depth
// (NA 6.2.2(1)), not from the set.
void Ec2oli_V_Min(FILE* f, int variant, int mode, double x) {
  // The variant counts only together with mode 2; any other mode prints x as a fixed value even
  // under the German rules. In the formula x still contains γc: 0.0525 with γc = 1.5 gives the
  // factor 0.035.
  if (mode == 2 && variant != 0)
    std::fputs("              Ã╬\\min╬r s. NA-DE                 \n", f);
  else if (mode == 2)
    std::fprintf(f, "              Ã╬\\min╬r = %6.4lf/└╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n", x);
  else
    std::fprintf(f, "              Ã╬\\min╬r = %-5.3lf                  \n", x);
}

// Serves buildings and bridges alike, so the clause number is the same in both tables; only the
// limits passed in differ.
void Ec2oli_Cot(FILE* f, double low, double high) {
  std::fprintf(f, " 6.2.3(2)     min cot ░ = %-5.2lf             untere Grenze der Druckstrebenneigung\n", low);
  std::fprintf(f, "              max cot ░ = %-5.2lf             obere Grenze der Druckstrebenneigung\n", high);
}

// The row has no clause number because it continues the α_cw row, which the callers write just
// before it. Mode 2 prints the formula: 0.6 with f_ck = 50 stands for 0.6 * (1 - 50/250) = 0.48.
void Ec2oli_Nu1(FILE* f, int mode, double x) {
  if (mode == 2)
    std::fprintf(f, "              Ã╬\\1╬r = %-5.3lf(1 - f╬\\ck╬r/250)       ", x);
  else
    std::fprintf(f, "              Ã╬\\1╬r = %-5.3lf                    ", x);
  std::fputs("Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n", f);
}

// In mode 2 x is a factor of N_Ed/f_yd, otherwise an area in cm². The first line is left without a
// line end, since it depends on low whether the label follows on it or on a second line.
void Ec2oli_Column_Minimum(FILE* f, int mode, double x, double low) {
  if (mode == 2)
    std::fprintf(f, " 9.5.2(2)     A╬\\s,min╬r = %5.3lf N╬\\Ed╬r/f╬\\yd╬r", x);
  else
    std::fprintf(f, " 9.5.2(2)     A╬\\s,min╬r = %-5.2lf        ", x);
  // The line end comes before the limit, not after it, so that the label below closes whichever
  // line was written last. A low of 0.003 gives the second line, a low of 0 leaves the row on one
  // line.
  if (low > 0.0001) std::fprintf(f, "\n                     ‗ %-5.3lf A╬\\c╬r     ", low);
  std::fputs("        Mindestbewehrung für Stützen [cm²]\n", f);
}

// Only the bridge table has these rows. The second text lines after k2 and k4 carry no value and
// belong to the label above them.
void Ec2oli_Stress_Rows(FILE* f, const EC2_Params* s) {
  std::fprintf(f, " 7.2(102)     k╬\\1╬r = %-5.2lf                    Beiwert zur Ermittlung der zul. Betondruckspannung\n",
               s->stress_k1);
  std::fprintf(f, " 7.2(3)       k╬\\2╬r = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n",
               s->stress_k2);
  std::fputs("                                                        lineares Kriechen\n", f);
  std::fprintf(f, " 7.2(3)       k╬\\3╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung\n",
               s->stress_k3);
  std::fprintf(f, " 7.2(3)       k╬\\4╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n",
               s->stress_k4);
  std::fputs("                                                        indirekte Einwirkungen\n", f);
  std::fprintf(f, " 7.2(3)       k╬\\5╬r = %-5.2lf                    Beiwert zur Ermittlung der Spannstahlspannung\n",
               s->stress_k5);
}

void Ec2oli_Fire_Table(FILE* f, const EC2_Params* s) {
  Ec2oli_Part_Head(f, 10);
  // Both class texts are exactly 16 characters long, so the label behind them starts at the same
  // place in either case. Any class other than 1 is listed as N.
  std::fprintf(f, " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der Spannungs-Dehnungs-\n",
               s->steel_class_fi == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
  std::fputs("                                            beziehung bei erhöhten Temperaturen\n", f);
  // In mode 1 no share is printed, as the choice between the two limits is left to the design
  // options; conductivity_x is not used then.
  if (s->conductivity_mode == 1) {
    std::fputs(" 3.3.3(1)     ┼╬\\c╬r = ┼╬\\co╬r oder ┼╬\\cu╬r             ", f);
    std::fputs("thermische Leitfähigkeit des Betons\n", f);
    std::fputs("              s. Bemessungsoptionen         ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n",
               f);
  } else {
    // conductivity_x is the share of the way from the lower to the upper limit: 0 gives the lower
    // one, 1 the upper one, and 0.5 the middle between them.
    std::fprintf(f, " 3.3.3(1)     ┼╬\\c╬r = ┼╬\\cu╬r + %5.3lf (┼╬\\co╬r-┼╬\\cu╬r)    ", s->conductivity_x);
    std::fputs("thermische Leitfähigkeit des Betons\n", f);
    std::fputs("                                            ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n",
               f);
  }
  std::fprintf(f, " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur Beschreibung der\n",
               s->hsc_class_fi);
  std::fputs("                                                              Festigkeitsreduktion\n", f);
  if (Ec2oli_Flag(28))
    std::fprintf(f, " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die Querschnittsreduktion\n",
                 s->k_fi_col);
  if (Ec2oli_Flag(29)) {
    std::fprintf(f,
                 " 6.4.2.2(2)   k╬\\m╬r = %-5.3lf                    hochfester Beton: Beiwert für die Momententragfähigkeit\n",
                 s->k_fi_beam);
    std::fputs("                                                              bei Brandbeanspruchung in der Zugzone\n", f);
  }
  std::fputs("#END_OF_TEXT\n", f);
}

// Repeats with the _br values those rows that the EN 1992-1-1 table ties to the building rules. A
// list for bridges alone therefore shows these parameters once, and a list for both shows them in
// each table with its own values.
void Ec2oli_Bridge_Table(FILE* f, const EC2_Params* s) {
  Ec2oli_Part_Head(f, 21);
  if (Ec2oli_Flag(2))
    std::fprintf(f, " 3.1.6(101)P  Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n",
                 s->alpha_cc_br);
  if (Ec2oli_Flag(3))
    std::fprintf(f, " 3.1.6(102)P  Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n",
                 s->alpha_ct_br);
  // Flag 10 governs the whole shear group here. The order inside it matters: Ec2oli_V_Min and the
  // k1 row carry no clause number and read as part of 6.2.2(101), as ν1 does of 6.2.3(103).
  if (Ec2oli_Flag(10)) {
    std::fprintf(f, " 6.2.2(101)   C╬\\Rd,c╬r = %5.2lf / └╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                 s->c_rdc_br);
    Ec2oli_V_Min(f, s->variant, s->mode_v_min_br, s->v_min_coef_br);
    std::fprintf(f, "              k╬\\1╬r = %-5.2lf                    \n", s->k1_shear_br);
    Ec2oli_Cot(f, s->cot_min_br, s->cot_max_br);
    std::fprintf(f,
                 " 6.2.3(103)   Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im "
                 "Druckgurt\n",
                 s->alpha_cw_br);
    Ec2oli_Nu1(f, s->mode_nu1_br, s->nu1_br);
  }
  if (Ec2oli_Flag(17)) {
    std::fprintf(f, " 6.8.7(101)   k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n",
                 s->k1_fat_br);
    std::fputs("                                                      Betons\n", f);
  }
  // The stress limits have no flag of their own and go with flag 2, like the strength factor α_cc
  // above.
  if (Ec2oli_Flag(2)) Ec2oli_Stress_Rows(f, s);
  if (Ec2oli_Flag(25)) Ec2oli_Column_Minimum(f, s->mode_as_min_col_br, s->as_min_col_br, s->as_min_col_low_br);
  std::fputs("#END_OF_TEXT\n", f);
}

// The rows of EN 1992-1-1 from the partial factors to the shear clauses.
void Ec2oli_Rows_To_Shear(FILE* f, const EC2_Params* s) {
  // False for a list of bridges alone. The rows that have a counterpart in Ec2oli_Bridge_Table are
  // then left out here.
  const bool buildings = Ec2oli_Flag(kEc2RuleBuildings);
  if (Ec2oli_Flag(0)) {
    static constexpr const char* kSituation[4] = {
        "ständige und vorübergehende Bemessungssituation\n", "Bemessungssituation für Ermüdung\n",
        "Bemessungssituation für Erdbeben\n", "außergewöhnliche Bemessungssituation\n"};
    // Without the building forms the list is one of bridges.
    const double* gc = buildings ? s->gamma_c : s->gamma_c_br;
    // Both pointers have to be chosen by the same condition, or a row would pair the concrete
    // factor of one set with the steel factor of the other.
    const double* gs = buildings ? s->gamma_s : s->gamma_s_br;
    std::fputs(" 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n", f);
    // Without flag 1 only the permanent and transient situation is listed. The texts bring their
    // own line end, and their order is that of the factor arrays, with the accidental situation at
    // index 3.
    for (int i = 0; i < (Ec2oli_Flag(1) ? 4 : 1); ++i)
      std::fprintf(f, "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        %s", gc[i], gs[i], kSituation[i]);
    std::fprintf(f, " 2.4.2.4(2)   └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n",
                 s->gamma_c_sls, s->gamma_s_sls);
    // The scatter of the prestressing force is printed in this table although it depends on the
    // bridge flag; Ec2oli_Bridge_Table does not repeat it.
    if (Ec2oli_Flag(kEc2RuleBridges)) {
      std::fputs(" 5.10.9(1)P                                 Streuung der Vorspannkraft\n", f);
      std::fprintf(f, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Sofortiger oder ohne Verbund\n", s->r_sup_pre,
                   s->r_inf_pre);
      std::fprintf(f, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Nachträglicher Verbund\n", s->r_sup_post,
                   s->r_inf_post);
    }
  }
  if (Ec2oli_Flag(2) && buildings)
    std::fprintf(f, " 3.1.6(1)P    Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n",
                 s->alpha_cc);
  if (Ec2oli_Flag(3) && buildings)
    std::fprintf(f, " 3.1.6(2)P    Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n",
                 s->alpha_ct);
  if (Ec2oli_Flag(6)) {
    // The label in the right-hand column runs on over the first rows of values. That is why
    // classes 0 and 1 are written singly and only the other ten, which have no text, come from the
    // loop.
    std::fputs(" 4.4.1.2(5)   Exp.Kl.  C╬\\min,dur╬r  úc╬\\dur,└╬r    Mindestbetondeckung in Abhängigkeit von der\n", f);
    std::fprintf(f, "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse C╬\\min,dur╬r [cm]\n",
                 s->exposure_names[0], s->c_min_dur[0], s->dc_dur_gamma[0]);
    std::fprintf(f,
                 " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives Sicherheitselement "
                 "úc╬\\dur,└╬r [cm]\n",
                 s->exposure_names[1], s->c_min_dur[1], s->dc_dur_gamma[1]);
    for (int i = 2; i < 12; ++i)
      std::fprintf(f, "              %5s      %-5.2lf     %-5.2lf    \n", s->exposure_names[i], s->c_min_dur[i],
                   s->dc_dur_gamma[i]);
    std::fprintf(f, " 4.4.1.2(7)   úc╬\\dur,st╬r  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem Stahl [cm]\n",
                 s->dc_dur_st);
    std::fprintf(f, " 4.4.1.2(8)   úc╬\\dur,add╬r = %-5.2lf             Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n",
                 s->dc_dur_add);
    std::fprintf(f, " 4.4.1.3(1)P  úc╬\\dev╬r     = %-5.2lf             Vorhaltemaß für die Betondeckung [cm]\n", s->dc_dev);
  }
  // The set holds the reciprocal, so 200 is printed as 1/200. The format has no decimals and
  // rounds the number.
  if (Ec2oli_Flag(32))
    std::fprintf(f, " 5.2(6)       ░╬\\0╬r = 1/%-5.0lf                  Imperfektion: Grundwert der Schiefstellung\n",
                 s->theta0_inv);
  if (Ec2oli_Flag(7)) {
    std::fprintf(f, " 5.5(4)       k╬\\1╬r = %-5.2lf                    Umlagerung: Beiwerte zur Ermittlung des erlaubten\n",
                 s->redis_k1);
    // k2 and k4 have a mode each, so one can be a formula while the other is a plain value. In
    // mode 2 the bracket is printed behind the value as its factor, and the blanks are fewer to
    // make up for it.
    if (s->mode_redis_k2 == 2)
      std::fprintf(f, "              k╬\\2╬r = %-5.2lf(0.6+0.0014/¥╬\\cu2╬r)   ", s->redis_k2);
    else
      std::fprintf(f, "              k╬\\2╬r = %-5.2lf                    ", s->redis_k2);
    std::fputs("            Umlagerungsverhältnisses\n", f);
    std::fprintf(f, "              k╬\\3╬r = %-5.2lf                                \n", s->redis_k3);
    if (s->mode_redis_k4 == 2)
      std::fprintf(f, "              k╬\\4╬r = %-5.2lf(0.6+0.0014/¥╬\\cu2╬r)   ", s->redis_k4);
    else
      std::fprintf(f, "              k╬\\4╬r = %-5.2lf                    ", s->redis_k4);
    // Ends the k4 line, which both branches above leave open.
    std::fputs("            \n", f);
    std::fprintf(f, "              k╬\\5╬r = %-5.2lf                                \n", s->redis_k5);
    std::fprintf(f, "              k╬\\6╬r = %-5.2lf                                \n", s->redis_k6);
  }
  if (Ec2oli_Flag(8)) {
    // The fixed value is asked for first, so the reference to the German annex appears only with
    // mode 2. In the formula the coefficient is divided by the root of n: 20 with n = 0.25 gives
    // 20 / 0.5 = 40.
    if (s->mode_lambda_lim != 2)
      std::fprintf(f, " 5.8.3.1(1)   ┼╬\\lim╬r = %-5.2lf                  ", s->lambda_lim_coef);
    else if (s->variant != 0)
      std::fputs(" 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE                 ", f);
    else
      std::fprintf(f, " 5.8.3.1(1)   ┼╬\\lim╬r = %-5.2lf / n╬/1/2╬r           ", s->lambda_lim_coef);
    std::fputs("Grenzwert der Schlankheit für Einzeldruckglieder\n", f);
  }
  if (Ec2oli_Flag(9)) {
    std::fprintf(f, " 5.8.6(3)     └╬\\cE╬r = %-5.2lf                   Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n",
                 s->gamma_ce);
    std::fputs("                                            der Knicksicherheit (Th. II. O. im Zust. 2)\n", f);
  }
}

// The rows of EN 1992-1-1 from the shear clauses to the end.
void Ec2oli_Rows_From_Shear(FILE* f, const EC2_Params* s) {
  const bool buildings = Ec2oli_Flag(kEc2RuleBuildings);
  // For bridges alone these rows are missing here and stand under 6.2.2(101) in the bridge table.
  if (Ec2oli_Flag(10) && buildings) {
    std::fprintf(f, " 6.2.2(1)     C╬\\Rd,c╬r = %5.2lf / └╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                 s->c_rdc);
    Ec2oli_V_Min(f, s->variant, s->mode_v_min, s->v_min_coef);
    std::fprintf(f, "              k╬\\1╬r = %-5.2lf                    \n", s->k1_shear);
  }
  // Not tied to the building rules, because the bridge table has no row for this ν.
  if (Ec2oli_Flag(10)) {
    if (s->mode_nu_v == 2)
      std::fprintf(f, " 6.2.2(6)     Ã╬\\V╬r = %-5.3lf(1 - f╬\\ck╬r/250)       ", s->nu_v);
    else
      std::fprintf(f, " 6.2.2(6)     Ã╬\\V╬r = %-5.3lf                    ", s->nu_v);
    std::fputs("Festigkeitsabminderungsbeiwert für Querkraft\n", f);
  }
  if (Ec2oli_Flag(11)) {
    // Torsion has its own value but no mode of its own: mode_nu_v decides the form for both, so
    // the two rows always agree in being a formula or a plain number.
    if (s->mode_nu_v == 2)
      std::fprintf(f, " 6.3.2(4)     Ã╬\\T╬r = %-5.3lf(1 - f╬\\ck╬r/250)       ", s->nu_t);
    else
      std::fprintf(f, " 6.3.2(4)     Ã╬\\T╬r = %-5.3lf                    ", s->nu_t);
    std::fputs("Festigkeitsabminderungsbeiwert für Torsion\n", f);
  }
  if (Ec2oli_Flag(10) && buildings) {
    // The order is fixed: the ν1 row written last has no clause number and needs the 6.2.3(3) row
    // directly above it.
    Ec2oli_Cot(f, s->cot_min, s->cot_max);
    std::fprintf(f,
                 " 6.2.3(3)     Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im "
                 "Druckgurt\n",
                 s->alpha_cw);
    Ec2oli_Nu1(f, s->mode_nu1, s->nu1);
  }
  // The rows for flanges need flag 15 and the shear flag 10 together; the joints below do the same
  // with flag 16.
  if (Ec2oli_Flag(10) && Ec2oli_Flag(15)) {
    std::fprintf(f, " 6.2.4(4)     cot ░╬\\fz╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Zuggurte\n",
                 s->cot_tf_tens);
    std::fprintf(f, "              cot ░╬\\fd╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Druckgurte\n",
                 s->cot_tf_comp);
    std::fprintf(f, " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n",
                 s->k_flange);
    std::fputs("                                                        Anschlussbewehrung\n", f);
  }
  if (Ec2oli_Flag(10) && Ec2oli_Flag(16)) {
    // The format adds an "e" to the joint name, so the names have to be given without ending:
    // "glatt" becomes "glatte Fugen". Only the first row carries the clause number and the label.
    std::fprintf(f, " 6.2.5(1)     c = %-4.2lf, ã = %-4.2lf, Ã = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n",
                 s->joint_c[0], s->joint_mu[0], s->joint_nu[0], s->joint_names[0]);
    for (int i = 1; i < 4; ++i)
      std::fprintf(f, "              c = %-4.2lf, ã = %-4.2lf, Ã = %-4.2lf         %se Fugen\n", s->joint_c[i],
                   s->joint_mu[i], s->joint_nu[i], s->joint_names[i]);
  }
  // The factor for the loads is listed for buildings and bridges alike. Only the concrete
  // coefficient k1 below has a separate bridge value.
  if (Ec2oli_Flag(17))
    std::fprintf(f, " 6.8.4(1)     └╬\\F,fat╬r = %-5.2lf                Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n",
                 s->gamma_f_fat);
  if (Ec2oli_Flag(17) && buildings) {
    std::fprintf(f, " 6.8.7(1)     k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n",
                 s->k1_fat);
    std::fputs("                                                      Betons\n", f);
  }
  if (Ec2oli_Flag(18)) {
    std::fprintf(f, " 7.3.4(3)     k╬\\3╬r = %-5.2lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n",
                 s->k3_crack);
    std::fputs("                                                   abgeschlossenem Rissbild\n", f);
    // Three decimals, unlike k3 above: a value such as 0.425 would lose its last digit with two.
    std::fprintf(f, "              k╬\\4╬r = %-5.3lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n",
                 s->k4_crack);
    std::fputs("                                                   abgeschlossenem Rissbild\n", f);
  }
  if (Ec2oli_Flag(19)) {
    // %-11.11s both pads and cuts to 11 bytes, so "Einfeld" gets four blanks and the closing mark
    // stays in its place. The index into k_span is the structural system; the loop below continues
    // with entries 2 to 4.
    std::fprintf(f, " 7.4.2(2)     K╬\\%-11.11s╬r = %-5.2lf          Verformungen ohne direkte Berechnung (Biegeschlankheit):\n",
                 "Einfeld", s->k_span[0]);
    std::fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n",
                 "Endfeld", s->k_span[1]);
    static constexpr const char* kSystems[3] = {"Mittelfeld", "Flachdecke", "Kragträger"};
    for (int i = 0; i < 3; ++i)
      std::fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf\n", kSystems[i], s->k_span[2 + i]);
  }
  if (Ec2oli_Flag(20)) {
    std::fprintf(f, " 8.2(2)       k╬\\1╬r = %-5.2lf                    Stababstände: Beiwert für den lichten Abstand zwischen\n",
                 s->k1_spacing);
    std::fputs("                                                          parallelen Betonstählen oder Stahllagen\n", f);
  }
  if (Ec2oli_Flag(21)) {
    if (s->mode_as_min_beam != 2)
      std::fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r = %-5.2lf cm²            ", s->as_min_beam);
    else if (s->variant != 0)
      std::fputs(" 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               ", f);
    else {
      // The formula takes a line of its own, and the lower limit follows on a second one that is
      // left open. The label after the branches then ends the row in all three forms.
      std::fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r = %5.2lf f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n", s->as_min_beam);
      std::fputs("                     ‗ 0.0013 b╬\\t╬r d          ", f);
    }
    std::fputs("Mindestbewehrung für Balken und Platten [cm²]\n", f);
  }
  if (Ec2oli_Flag(22)) {
    std::fprintf(f, " 9.2.1.2(1)   ╗╬\\1╬r = %-5.2lf                    Mindeststützmomente an gelenkigen Endauflagern:\n", s->beta1);
    std::fputs("                                            Anteil des größten Feldmoments am Stützmoment\n", f);
  }
  if (Ec2oli_Flag(23)) {
    std::fprintf(f, " 9.2.1.4(1)   ╗╬\\2╬r = %-5.2lf                    Verankerung der unteren Bewehrung an Endauflagern:\n", s->beta2);
    std::fputs("                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n", f);
  }
  if (Ec2oli_Flag(24)) {
    // The formula multiplies the coefficient by the root of f_ck and divides by f_yk: 0.08 with 25
    // and 500 gives 0.08 * 5 / 500 = 0.0008. In any mode but 2 the coefficient is itself the
    // ratio.
    if (s->mode_rho_w_min != 2)
      std::fprintf(f, " 9.2.2(5)     ╦╬\\w,min╬r = %-5.3lf                ", s->rho_w_min_coef);
    else if (s->variant != 0)
      std::fputs(" 9.2.2(5)     ╦╬\\w,min╬r s. NA-DE               ", f);
    else
      std::fprintf(f, " 9.2.2(5)     ╦╬\\w,min╬r = %5.3lf f╬\\ck╬r╬/1/2╬r / f╬\\yk╬r   ", s->rho_w_min_coef);
    std::fputs("Mindestbewehrungsgrad der Querkraftbewehrung\n", f);
  }
  // The bridge table calls the same function with its own three values, under flag 25 as well.
  if (Ec2oli_Flag(25) && buildings) Ec2oli_Column_Minimum(f, s->mode_as_min_col, s->as_min_col, s->as_min_col_low);
  if (Ec2oli_Flag(26)) {
    // The unit of the value changes with the mode: an area in cm² when fixed, a share of the
    // concrete area A_c in the formula.
    if (s->mode_as_vmin_wall != 2)
      std::fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r = %-5.2lf               ", s->as_vmin_wall);
    else if (s->variant != 0)
      std::fputs(" 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              ", f);
    else
      std::fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r = %5.3lf A╬\\c╬r            ", s->as_vmin_wall);
    std::fputs("Vertikale Mindestbewehrung für Wände [cm²]\n", f);
  }
}

// Lightweight and plain concrete.
void Ec2oli_Rows_Of_Chapters_11_And_12(FILE* f, const EC2_Params* s) {
  if (Ec2oli_Flag(4)) {
    std::fprintf(f, " 11.3.5(1)    Ó╬\\lcc╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n",
                 s->alpha_lcc);
    std::fprintf(f, " 11.3.5(2)    Ó╬\\lct╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n",
                 s->alpha_lct);
  }
  // One mode serves shear and torsion of lightweight concrete, as mode_nu_v does for normal
  // concrete. It is read once here because the two rows stand under different flags.
  const bool nu_l_function = s->mode_nu_l == 2;
  if (Ec2oli_Flag(14)) {
    std::fprintf(f, " 11.6.1(1)    C╬\\lRd,c╬r = %4.2lf / └╬\\c╬r            Leichtbeton: Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                 s->c_lrdc);
    // Same choice as in Ec2oli_V_Min, but the formula has no γc, so v_lmin_coef is printed as the
    // factor it is. The three forms leave the line open and the blanks below end it.
    if (s->mode_v_lmin == 2 && s->variant != 0)
      std::fputs("              Ã╬\\l,min╬r s. NA-DE               ", f);
    else if (s->mode_v_lmin == 2)
      std::fprintf(f, "              Ã╬\\l,min╬r = %6.4lf k╬/3/2╬r f╬\\lck╬r╬/1/2╬r  ", s->v_lmin_coef);
    else
      std::fprintf(f, "              Ã╬\\l,min╬r = %-5.3lf                ", s->v_lmin_coef);
    std::fputs("             \n", f);
    std::fprintf(f, "              k╬\\l1╬r = %4.2lf                                 \n", s->k_l1);
    if (nu_l_function)
      std::fprintf(f, " 11.6.1(2)    Ã╬\\l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250)  ", s->nu_l_v);
    else
      std::fprintf(f, " 11.6.1(2)    Ã╬\\l╬r = %-5.3lf ┴╬\\1╬r                 ", s->nu_l_v);
    std::fputs("Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n", f);
  }
  // Without a clause number the row reads on from 11.6.1(2). It has to stay between the two blocks
  // of flag 14, which is why that flag is asked twice.
  if (Ec2oli_Flag(12)) {
    if (nu_l_function)
      std::fprintf(f, "              Ã╬\\l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250)  ", s->nu_l_t);
    else
      std::fprintf(f, "              Ã╬\\l╬r = %-5.3lf ┴╬\\1╬r                 ", s->nu_l_t);
    std::fputs("Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n", f);
  }
  if (Ec2oli_Flag(14)) {
    // ν1 of lightweight concrete has a mode of its own, so it can be a formula while the two
    // values above are plain numbers.
    if (s->mode_nu1_l == 2)
      std::fprintf(f, " 11.6.2(1)    Ã╬\\1l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250) ", s->nu1_l);
    else
      std::fprintf(f, " 11.6.2(1)    Ã╬\\1l╬r = %-5.3lf ┴╬\\1╬r                ", s->nu1_l);
    std::fputs("Leichtbeton: Beiwert zur Ermittlung der maximalen\n", f);
    std::fputs("                                                         Querkrafttragfähigkeit\n", f);
  }
  if (Ec2oli_Flag(5)) {
    std::fprintf(f, " 12.3.1(1)    Ó╬\\cc,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n",
                 s->alpha_cc_pl);
    std::fprintf(f, "              Ó╬\\ct,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n",
                 s->alpha_ct_pl);
  }
  if (Ec2oli_Flag(13)) {
    // There is no mode for k_p; the variant alone decides. The value is printed only for variant
    // 0, otherwise the row refers to the German annex.
    if (s->variant == 0)
      std::fprintf(f, " 12.6.3(2)    k╬\\p╬r = %-5.2lf                    unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n",
                   s->k_p);
    else
      std::fputs(" 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n", f);
    std::fputs("                                                         bei der Querkraftbemessung\n", f);
  }
}

}  // namespace

// Sets the flags itself and can therefore be called alone, but writes neither the overall heading
// nor the fire and bridge tables. Without a file Get_NAD_EC2 is not asked, and without a set
// nothing is written.
void Write_EC2_Param_Table(FILE* f) {
  const EC2_Params* set = f ? Get_NAD_EC2() : nullptr;
  if (!set) return;
  Set_EC2_Rule_Flags();
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  // The title is written without a line end so that the name of the annex follows on the same
  // line.
  std::fprintf(f, " %s", Get_Norm_Title(4, 0, 0));
  std::fprintf(f, ", NA %s\n", Get_Active_NAD_Name());
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  Ec2oli_Column_Head(f);
  // The three calls write into one open table, in the order of the clauses, and the mark below
  // closes it. None of them may open or close a table.
  Ec2oli_Rows_To_Shear(f, set);
  Ec2oli_Rows_From_Shear(f, set);
  Ec2oli_Rows_Of_Chapters_11_And_12(f, set);
  std::fputs("#END_OF_TEXT\n", f);
}

// The set is tested before the first output, so a missing one does not leave a heading without
// tables behind.
void Write_NAD_EC2_Oli(FILE* f) {
  const EC2_Params* set = f ? Get_NAD_EC2() : nullptr;
  if (!set) return;
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  std::fputs("#SHOWTABLE\n1 1 0\n Ausgewählte Bemessungsparameter des nationalen Anhangs\n", f);
  std::fprintf(f, " %s\n", Get_Active_NAD_Name());
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  Set_EC2_Rule_Flags();
  Write_EC2_Param_Table(f);
  // Both tables come after the one for EN 1992-1-1 has been closed and bring their own head and
  // end. They rely on the flags set above and do not set them again.
  if (Ec2oli_Flag(kEc2RuleFire)) Ec2oli_Fire_Table(f, set);
  if (Ec2oli_Flag(kEc2RuleBridges)) Ec2oli_Bridge_Table(f, set);
}
