/*
 * Writes the chapter on the verifications as a text stream of # commands for the layout program.
 * Write_Nachweise_Report puts out a legend and notes on the national annex, then walks the list of
 * verifications and, depending on the report switches, calls the writers for options, extreme
 * rules, load collectives, generation rules and objects. Some kinds hand parts of their output to
 * writers of their own. The order of the output calls is the order in the report, and a table that
 * is opened has to be ended before the next one starts. Settings, switches and tables come from
 * shared module state.
 */
#include "nachweise/nwreport.h"

#include <algorithm>
#include <string>

#include "nachweise/nwblock.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwholz.h"
#include "nachweise/nwlkomliste.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "nad/nadfactors.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "vuklib/comment.h"

namespace {

std::string Nwreport_Trim(const char* text) {
  std::string s = text ? text : "";
  // Only blanks are removed. Null and a text of nothing but blanks both give an empty string; the
  // early return also keeps npos out of substr.
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

const char* Nwreport_Regelzeile(int index) {
  static const char* const zeilen[] = {
      "Überlagerungsregel: DIN1055-100\n", "Überlagerungsregel: Eurocode\n",   "Überlagerungsregel: DIN 18800\n",
      "Überlagerungsregel: charakteristisch\n", "Überlagerungsregel: DIN 1072\n", "Überlagerungsregel: Brückenbau\n"};
  // Expects an index from 0 to 5, not a rule code. Anything else, such as the -1 of
  // Nwreport_Regelindex, gives the line with question marks. The line feed in each text closes the
  // line its caller has begun.
  return index >= 0 && index < 6 ? zeilen[index] : "Überlagerungsregel: ?????????\n";
}

// The index of a rule code 1, 2, 4, ... 32; -1 for any other value.
int Nwreport_Regelindex(int regel) {
  // Code 8 gives index 3; a combined code such as 3 matches no single bit and gives -1.
  for (int i = 0; i < 6; ++i)
    if (regel == 1 << i) return i;
  return -1;
}

void Nwreport_Optionen(FILE* f, const Xnchw_Nachweis* v, bool nummern) {
  const Xnchw_Nachweistyp& typ = *v->typ;
  // The height of the graphic has to be written ahead of its contents, so a first pass adds up the
  // same steps as the drawing pass. Two options without extra offset reach 0.5 + 2 * 0.45 = 1.4,
  // which makes the height 1.15. The highest value is kept because a negative y can move the
  // position back.
  double g = 0.5, hoechst = 0.5;
  for (int i = 0; i < typ.n_optionen; ++i) {
    g += typ.optionen[i].y * 0.45 / 19 + 0.45;
    hoechst = std::max(hoechst, g);
  }
  const double h = hoechst - 0.25;
  Vuk_Fprintf(f, "#SETFLAGS\n0\n");
  if (nummern) OLI_setBookmark(f, 0, "Nachweisoptionen");
  Vuk_Fprintf(f, "#SHOWGRAFIC\n 0 1 0\n ╬H╬_Nachweisoptionen zum Nachweis %d:╬r\n 0 0 0\n -1\n", v->nummer);
  Vuk_Fprintf(f, " 0 16.3 %f 0\n 7 4\n", h);
  g = 0.5;
  for (int i = 0; i < typ.n_optionen; ++i) {
    const Xnchw_Option& o = typ.optionen[i];
    // 19 units of y are one line of 0.45. This step and the 0.45 at the end of the loop must match
    // the first pass, or the contents no longer fit the height.
    g += o.y * 0.45 / 19;
    if (o.art == 1 || o.art == 2) {
      bool an = v->optionen[i] != 0;
      if (o.art == 2) {
        // The options of a group share one value, kept in the slot of the group's first member. If
        // the group starts at index 3 and slot 3 holds 1, the member whose wert is 1 gets the
        // ticked box. The search finds at the latest the option itself.
        int erste = i;
        for (int k = 0; k < typ.n_optionen; ++k)
          if (typ.optionen[k].art == 2 && typ.optionen[k].gruppe == o.gruppe) {
            erste = k;
            break;
          }
        an = v->optionen[erste] == o.wert;
      }
      Vuk_Fprintf(f, "34 %f %f %s\n", o.x / 30.0 + 0.1, g, an ? "Okay_Box" : "Empty_Box");
      Vuk_Fprintf(f, "2 %f %f «%s»\n", o.x / 30.0 + 0.7, g - 0.1, o.text);
    } else if (o.art == 3) {
      // Kind 3 is plain text without a box, so it starts where the box would be. Other kinds draw
      // nothing but still take up their line.
      Vuk_Fprintf(f, "2 %f %f «%s»\n", o.x / 30.0 + 0.1, g - 0.1, o.text);
    }
    g += 0.45;
  }
  Vuk_Fprintf(f, "0\n");
}

// The material line of the concrete kinds by design situation (0 persistent, 1 accidental, 2 earthquake).
void Nwreport_Beton(FILE* f, int situation) {
  const Xnchw_Einstellungen& e = Xnchw_Settings();
  if (situation == 1)
    Vuk_Fprintf(f,
                " Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f (außergewöhnliche Bemessungssituation)\n",
                e.gamma_c_ag, e.gamma_s_ag);
  else if (situation == 2)
    Vuk_Fprintf(f, " Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f (Erdbeben-Bemessungssituation)\n",
                e.gamma_c_erdbeben, e.gamma_s_erdbeben);
  else
    Vuk_Fprintf(f, " Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f\n", e.gamma_c_grund, e.gamma_s_grund);
}

void Nwreport_Extremierungen(FILE* f, const Xnchw_Nachweis* v, bool nummern) {
  if (nummern) OLI_setBookmark(f, 0, "Extremalbildungsvorschriften");
  const int kennung = v->typ->kennung;
  int k = 0;
  // Stops at the end of the list or at the stored count, whichever comes first.
  for (const Xnchw_Extremierung* e = v->extr_head; e && k < v->n_extremierungen; e = e->next, ++k) {
    // These three kinds have writers of their own that replace the whole table, including its
    // heading.
    if (kennung == 122) {
      Write_Extr_122_OLI(f, e, v->nummer);
      continue;
    }
    if (kennung == 123) {
      Write_Extr_123_OLI(f, e, v->nummer);
      continue;
    }
    if (kennung == 222) {
      Write_Extr_222_OLI(f, e, v->nummer, v->optionen);
      continue;
    }
    // A rule with both accidental and earthquake loads counts as accidental, because that is
    // tested first.
    const int situation = Extremierung_Has_Sonderlast(e) ? 1 : Extremierung_Has_Erdbeben(e) ? 2 : 0;
    // The kinds 31 and 121 get one more here; they are the two for which a line of material
    // coefficients follows.
    Vuk_Fprintf(f, "#SHOWTABLE\n0 1 %d\n", kennung == 31 || kennung == 121 ? 3 : 2);
    Vuk_Fprintf(f, " ╬H%d: %s╬r\n \n", e->nummer, e->name);
    Vuk_Fprintf(f, " Extremalbildungsvorschrift zum Nachweis %d╬r, ", v->nummer);
    Vuk_Fprintf(f, "%s", e->art == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, ");
    // The stored rule is a bit code, so it is turned into an index first.
    Vuk_Fprintf(f, "%s", Nwreport_Regelzeile(Nwreport_Regelindex(e->regel)));
    const Xnchw_Einstellungen& s = Xnchw_Settings();
    const Xnchw_Tabellen& t = Xnchw_Tabs();
    if (kennung == 31) {
      Nwreport_Beton(f, situation);
    } else if (kennung == 121) {
      if (situation == 1)
        Vuk_Fprintf(f,
                    " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f, kmod = %.2f (außergewöhnliche Bemessungssituation)\n",
                    s.gamma_m_ag, t.kmod_sonderlast);
      else if (situation == 2)
        Vuk_Fprintf(f, " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f, kmod = %.2f (Erdbeben-Bemessungssituation)\n",
                    s.gamma_m_2, t.kmod_erdbeben);
      else
        Vuk_Fprintf(f,
                    " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f - Die aufgeführten Gruppen werden einzeln extremiert "
                    "und mit dem zugeordneten k╬\\mod╬r-Wert nachgewiesen.\n",
                    s.gamma_m);
    }
    Vuk_Fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n");
    Vuk_Fprintf(f, "%s", e->basis == 0 ? " Einw." : "  LF  ");
    // Rule 8, the characteristic one, shows only the two partial safety factors, faktor[2] and
    // faktor[3]. The rows below have to make the same distinction to stay under their headings.
    Vuk_Fprintf(f, "%s\n", e->regel == 8 ? "   └╬Tsup╬r  └╬Tinf╬r" : "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r");
    // Accidental and earthquake situations have a single kmod, given in the line above for kind
    // 121, and use the plain rows. Otherwise the group writer ends the table itself, and the
    // continue avoids a second end mark.
    if ((kennung == 121 || kennung == 221) && situation == 0) {
      // The timber writers group the rows by kmod and end the table.
      if (kennung == 121)
        Write_Kmod_Gruppen_OLI(f, e);
      else
        Write_EC5_Kmod_Gruppen_OLI(f, e);
      continue;
    }
    for (int i = 0; e->eintraege && i < e->n_eintraege; ++i) {
      const Xnchw_Extr_Eintrag& z = e->eintraege[i];
      if (e->regel == 8)
        Vuk_Fprintf(f, "%4d   %5.2f %5.2f\n", z.nummer, z.faktor[2], z.faktor[3]);
      else
        Vuk_Fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f\n", z.nummer, z.faktor[0], z.faktor[1], z.faktor[2],
                    z.faktor[3]);
    }
    Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  }
}

void Nwreport_Lastkollektive(FILE* f, const Xnchw_Nachweis* v, bool nummern) {
  if (!v->lkom_head) return;
  // With the tabular form switched on, a nonzero result means that the collectives are already
  // written. On 0 the code goes on with one table for each collective.
  if (Xnchw().report_tabellen && Write_Lkom_Tabelle_OLI(v, nullptr, f)) return;
  if (nummern) OLI_setBookmark(f, 0, "Lastkollektive");
  const int kennung = v->typ->kennung;
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  int k = 0;
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk && k < v->n_lastkollektive; lk = lk->next, ++k) {
    Vuk_Fprintf(f, "#SHOWTABLE\n0 1 %d\n", kennung == 31 || kennung == 121 || kennung == 125 ? 2 : 1);
    Vuk_Fprintf(f, " ╬H%d: %s╬r \n", lk->nummer, lk->name);
    Vuk_Fprintf(f, " Lastkollektiv zum Nachweis %d   -  negative Lastfallnummern beziehen sich auf Imperfektionen\n",
                v->nummer);
    const int situation = Lastkollektiv_Has_Sonderlast(lk) ? 1 : Lastkollektiv_Has_Erdbeben(lk) ? 2 : 0;
    if (kennung == 31) {
      Nwreport_Beton(f, situation);
    } else if (kennung == 121 || kennung == 221) {
      double gamma;
      double kmod;
      if (kennung == 121) {
        gamma = situation == 1 ? s.gamma_m_ag : situation == 2 ? s.gamma_m_2 : s.gamma_m;
        // Unlike the extreme rules, a collective has one kmod for all its entries, found from the
        // whole table.
        kmod = Lkom_Holz_Kmod(lk->n_eintraege, lk->eintraege);
      } else {
        const EC5_Params* p = Get_NAD_EC5();
        gamma = situation == 1 ? p->gamma_m_accidental : p->gamma_m_solid;
        kmod = Lkom_EC5_Kmod(lk->n_eintraege, lk->eintraege);
      }
      if (situation == 1)
        Vuk_Fprintf(f,
                    " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (außergewöhnliche Bemessungssituation);  kmod = %.2f\n",
                    gamma, kmod);
      else if (situation == 2)
        Vuk_Fprintf(f, " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (Erdbeben-Bemessungssituation);  kmod = %.2f\n",
                    gamma, kmod);
      else
        Vuk_Fprintf(f,
                    " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (ständige und vorübergehende Bemessungssituation);  "
                    "kmod = %.2f\n",
                    gamma, kmod);
    }
    Vuk_Fprintf(f, "1 0 -1 -1 1\n6.0\n  LF  ");
    // Rule 8 prints a single factor; the other rules show both parts and, as the last column,
    // their product as the heading says.
    Vuk_Fprintf(f, "%s", lk->regel == 8 ? "    └\n" : "   ©  *  └ = Faktor\n");
    for (int i = 0; lk->eintraege && i < lk->n_eintraege; ++i) {
      const Xnchw_Lkom_Eintrag& z = lk->eintraege[i];
      if (lk->regel == 8)
        Vuk_Fprintf(f, "%4d   %5.2f\n", z.lastfall, z.faktor);
      else
        Vuk_Fprintf(f, "%4d   %5.2f %5.2f %5.2f\n", z.lastfall, z.faktor_1, z.faktor_2, z.faktor);
    }
    Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
  }
}

void Nwreport_Generierungen(FILE* f, const Xnchw_Nachweis* v, bool nummern) {
  if (nummern) OLI_setBookmark(f, 0, "Generierungsvorschriften");
  const int kennung = v->typ->kennung;
  int k = 0;
  for (const Xnchw_Generierungsvorschrift* g = v->gen_head; g && k < v->n_generierungen; g = g->next, ++k) {
    Vuk_Fprintf(f, "#SHOWTABLE\n0 1 %d\n", kennung == 31 ? 3 : 2);
    Vuk_Fprintf(f, " ╬H%d: %s╬r\n \n", g->nummer, g->name);
    Vuk_Fprintf(f, " Generierungsvorschrift zum Nachweis %d╬r, ", v->nummer);
    Vuk_Fprintf(f, "%s", g->faktor_definition == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, ");
    // Here the rule is used as the index directly, without the conversion made for extreme rules.
    Vuk_Fprintf(f, "%s", Nwreport_Regelzeile(g->regel));
    if (kennung == 31) Nwreport_Beton(f, 0);
    Vuk_Fprintf(f, "0 0 0 0 0\n\n");
    // A generation rule holds no finished collectives. They are expanded into a separate
    // verification first, which then borrows the number and type of v so that the table writer
    // treats it as this one.
    Expand_Generierungsvorschrift(g);
    Xnchw_Nachweis* erzeugt = Lkom_Auto_Nachweis();
    erzeugt->nummer = v->nummer;
    erzeugt->typ = v->typ;
    Xnchw().akt_lastkollektiv = erzeugt->lkom_head;
    Write_Lkom_Tabelle_OLI(erzeugt, g, f);
    // The current collective points into the expanded verification, so it is cleared before the
    // next rule is expanded.
    Xnchw().akt_lastkollektiv = nullptr;
    Select_Generation_Nachweis();
  }
}

void Nwreport_Objekte(FILE* f, const Xnchw_Nachweis* v, bool nummern) {
  if (nummern) OLI_setBookmark(f, 0, "nachzuweisende Objekte");
  const Xnchw_Nachweistyp& typ = *v->typ;
  const Xnchw_Modul& m = Xnchw();
  // Calls the hook in a fixed sequence for each object type: once with object 0 to begin, once for
  // each object, and once with verification number 0 to end. The first and last calls are made
  // even when there are no objects in between.
  auto folge = [&](int kennung) {
    for (int k = 0; k < typ.n_objektarten && k < kXnchwMaxObjektarten; ++k) {
      const int art = typ.objektart[k];
      Nachweis_Objekt_Hook(f, kennung, v->nummer, v->optionen, art, 0);
      // Mode 0 takes all objects of the type, mode 2 only the listed ones; any other mode adds
      // none. The range of art is tested before it is used as an index.
      if (v->objekt_modus[k] == 0) {
        for (int i = 0; art >= 0 && art < kXnchwObjektarten && m.objekte[art] && i < m.objekt_anzahl[art]; ++i)
          Nachweis_Objekt_Hook(f, kennung, v->nummer, v->optionen, art, m.objekte[art][i].nummer);
      } else if (v->objekt_modus[k] == 2 && v->objekt_liste[k]) {
        // Element 0 of the list holds the count, so the numbers start at 1: {2, 7, 9} stands for
        // the objects 7 and 9.
        for (int i = 1; i <= v->objekt_liste[k][0]; ++i)
          Nachweis_Objekt_Hook(f, kennung, v->nummer, v->optionen, art, v->objekt_liste[k][i]);
      }
      Nachweis_Objekt_Hook(f, kennung, 0, v->optionen, art, 0);
    }
  };
  folge(typ.kennung);
  // These kinds go through all their objects a second time, marked for the hook by the negative
  // kind number.
  if (typ.kennung == 124 || typ.kennung == 214 || typ.kennung == 224) folge(-typ.kennung);
}

}  // namespace

void Write_Nachweise_Report(FILE* f) {
  const Xnchw_Modul& m = Xnchw();
  // Without a file, a verification or any of the three report parts, nothing is written, not even
  // the legend.
  if (!f || !m.head || !(m.report_optionen || m.report_regeln || m.report_objekte)) return;
  const bool nummern = m.report_nummern != 0;
  const int extr = Xnchw_Switches_State()->extr_ausgeben;
  Apply_NAD_EC0_Factors();
  if (nummern) OLI_setBookmark(f, 0, "Erläuterungen");
  Vuk_Fprintf(f, "#SETFLAGS\n80\n\n");
  Vuk_Fprintf(f, "\n#SHOWTABLE\n 0 1 0\n Bei Anwendung der Überlagerungsregeln nach Eurocode bedeuten:\n 0 0 -1 -1 0\n");
  Vuk_Fprintf(f, "  ©╬H╬Tdom╬r   Kombinationsbeiwert für eine  führende       Verkehrslasteinwirkung    (Leiteinwirkung)\n");
  Vuk_Fprintf(f, "  ©╬H╬Tsub╬r   Kombinationsbeiwert für eine  nichtführende  Verkehrslasteinwirkung    (Begleiteinwirkung)\n");
  Vuk_Fprintf(f, "  └╬H╬Tsup╬r   Teilsicherheitsbeiwert für    ungünstig      wirkende Laststellungen\n");
  Vuk_Fprintf(f, "  └╬H╬Tinf╬r   Teilsicherheitsbeiwert für    günstig        wirkende Laststellungen\n");
  Vuk_Fprintf(f, "#END_OF_TEXT\n\n");

  const char* anhang = Get_Active_NAD_Name();
  Vuk_Fprintf(f, "\n#SHOWTABLE\n");
  // The number of text lines that follow: the two general ones, plus a blank line and two on the
  // annex when one is active. It has to change along with the lines below.
  Vuk_Fprintf(f, " 0 %d 0\n", anhang ? 5 : 2);
  Vuk_Fprintf(f, "  Überlagerungsregeln Brückenbau und DIN 1055-100 verhalten sich wie Eurocode.\n");
  Vuk_Fprintf(f, "  Bei nichtlinearer Berechnung bleiben Extremalbildungsvorschriften unberücksichtigt\n");
  if (anhang) {
    Vuk_Fprintf(f, "  \n");
    Vuk_Fprintf(f, "  Werden nachfolgend Nachweise nach Eurocode aufgeführt, so gilt:\n");
    // Copied into a string so that the comparisons look at the text and not at the pointer; the
    // null case is already excluded.
    const std::string name = anhang;
    if (name == "Deutschland")
      Vuk_Fprintf(f, "  Der nationale Anhang \"Deutschland\" wird berücksichtigt.\n");
    else if (name == "EC-Standardparameter")
      Vuk_Fprintf(f, "  Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.\n");
    else
      Vuk_Fprintf(f, "  Der nationale Anhang \"%s (benutzerdefiniert)\" wird berücksichtigt.\n", anhang);
  }
  Vuk_Fprintf(f, " 0 0 0 0 0\n");

  int lauf = 0;
  for (const Xnchw_Nachweis* v = m.head; v; v = v->next) {
    if (v->flags == 0 || !v->typ) continue;
    // Counts only the verifications that are reported, so the numbering has no gaps and can differ
    // from v->nummer. With the second and fourth of a list switched off, the third gets 2.
    ++lauf;
    const Xnchw_Nachweistyp& typ = *v->typ;
    if (nummern) {
      const std::string text = Vuk_Format("%s%d Nachweis %d: %s", m.report_praefix, lauf, v->nummer, v->name);
      OLI_reserveSpaceCM(f, 5.0f);
      OLI_setBookmark(f, 16, text.c_str());
      Vuk_Fprintf(f, "#SHOWTABLE\n 1 2 0\n %s\n", text.c_str());
    } else {
      Vuk_Fprintf(f, "#SHOWTABLE\n 1 2 0\n Nachweis %d: %s\n", v->nummer, v->name);
    }
    Vuk_Fprintf(f, " \n ╬H╬_%s:╬r %s\n 0 0 0 0 0\n", Nwreport_Trim(typ.bezeichnung).c_str(), typ.beschreibung);
    const int k = typ.kennung;
    // The stored class counts from 0, the printed one from 1. The kinds named here are the ones
    // that get this line.
    if ((k >= 121 && k <= 125) || k == 221 || k == 222 || k == 224 || k == 225)
      Vuk_Fprintf(f, "#SHOWTABLE\n 0 1 0\n Das gesamte Bauwerk ist der Nutzungsklasse %d zugeordnet\n 0 0 0 0 0\n",
                  Xnchw_Settings().nutzungsklasse + 1);
    if (v->anmerkung) Write_User_Comment_OLI(f, v->anmerkung);
    // Extreme rules count only while their output is switched on. A verification that has nothing
    // else then gets the remark, which in that case speaks of collectives alone.
    const bool regeln = (extr && v->n_extremierungen > 0) || v->n_lastkollektive > 0 || v->n_generierungen > 0;
    if (regeln) {
      if (k == 33)
        Vuk_Fprintf(f, "#SHOWTABLE\n 0 1 0\n Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f\n 0 0 0 0 0\n",
                    Xnchw_Settings().gamma_c_ermued, Xnchw_Settings().gamma_s_ermued);
    } else {
      Vuk_Fprintf(f, "#SHOWTEXT\n Bemerkung:\n");
      if (extr)
        Vuk_Fprintf(f,
                    " der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n noch Lastkollektive "
                    "zugeordnet sind.\n");
      else
        Vuk_Fprintf(f, " der Nachweis wird nicht geführt, da ihm keine Lastkollektive zugeordnet sind.\n");
      Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
    }
    if (m.report_optionen && typ.n_optionen > 0) Nwreport_Optionen(f, v, nummern);
    if (m.report_regeln) {
      if (extr && v->extr_head) Nwreport_Extremierungen(f, v, nummern);
      // Needs no test here, because the function returns at once when there are no collectives.
      Nwreport_Lastkollektive(f, v, nummern);
      if (v->gen_head) Nwreport_Generierungen(f, v, nummern);
    }
    if (m.report_objekte && typ.n_objektarten > 0) Nwreport_Objekte(f, v, nummern);
    // Counterpart of bookmark 16 at the head of the verification, set only under the same
    // condition.
    if (nummern) OLI_setBookmark(f, 17, nullptr);
  }
}
