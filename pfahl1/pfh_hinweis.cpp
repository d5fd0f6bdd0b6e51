#include "pfahl1/pfh_hinweis.h"

#include <cmath>
#include <initializer_list>

#include "itools/message.h"
#include "itools/numwords.h"
#include "itools/ioliwrt.h"
#include "itools/rounding.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfh_tabellen.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/tarvctx.h"

namespace {

// The common form: title and lines into a message list, the output-list
// copy when a file is given, the window when the flag (0..20) is on; flag
// -1 always shows the window (scrollable), -2 never.
void Show_Hint(int flag, FILE* file, const char* title, std::initializer_list<const char*> lines,
               int symbol = -1) {
  const int list = Open_Message_List();
  if (list < 0) return;
  Set_Message_List_Title(list, title);
  for (const char* line : lines) Collect_Message("%s", line);
  if (file) {
    Oli_Advance_Lines(file, 1.0);
    Oli_Reserve_Lines(file, static_cast<double>(lines.size() + 2));
    std::fputs("╬bHinweis:╬r\n", file);
    Oli_Advance_Lines(file, 0.2);
    Write_Message_List_OLI(file);
  }
  if (symbol >= 0) Set_Message_List_Symbol(list, symbol);
  const bool show = flag == -1 || (flag >= 0 && flag < 21 && Pfh_Hinweis_Flags()[flag]);
  if (show) Show_Message_List(flag == -1 ? 4 : 0);
  Close_Message_List(list);
}

bool User_Given(const PfahlDaten* pile) { return pile->resistance_mode != 0; }

}  // namespace

int Pfh_Hinweise_Reset() {
  int* flags = Pfh_Hinweis_Flags();
  for (int i = 0; i < 21; ++i) flags[i] = 1;
  return 0;
}

int Pfh_Hinweis_Fels(int show, FILE* file, int foot_layer, const BodenProfil* soil,
                     const PfahlDaten* pile) {
  if (!soil || !pile || foot_layer < 0 || foot_layer >= soil->Anzahl) return 0;
  const BodenSchicht* layers = soil->Schichten;
  if (layers[foot_layer].Bodentyp != kFelsig) return 0;
  const bool tension = Has_Zugbelastung() != 0;
  const double a = tension ? 5.0 : 0.5, b = tension ? 5.0 : 2.5;
  // Embedment into the foot layer, then the run of rock layers above it
  // (the top layer of the profile left out, as the walk was designed).
  double top = soil->z0;
  for (int i = 0; i < foot_layer; ++i) top += layers[i].Schichtdicke;
  const double into_foot = pile->foot[2] - top - pile->head[2];
  double t = into_foot, q_min = layers[foot_layer].Qu;
  double t_strong = layers[foot_layer].Qu >= 5000.0 ? into_foot : 0.0;
  bool strong_run = layers[foot_layer].Qu >= 5000.0;
  for (int i = foot_layer - 1; i >= 1 && layers[i].Bodentyp == kFelsig; --i) {
    t += layers[i].Schichtdicke;
    q_min = std::min(q_min, layers[i].Qu);
    strong_run = strong_run && layers[i].Qu >= 5000.0;
    if (strong_run) t_strong += layers[i].Schichtdicke;
  }
  if (Round_Value(t_strong - a, 2) >= 0.0) return 1;
  const double t_req = q_min <= 500.0 ? b : b + (a - b) * (q_min - 500.0) / 4500.0;
  if (Round_Value(t - t_req, 2) >= 0.0) return 1;
  if (show || file) {
    char head[200], l1[200], l2[200], l3[200];
    std::snprintf(head, sizeof head, "Pfahlwiderstände im Fels nach %s ist nicht erfüllt:",
                  Get_Erfahrungswerte_Name(pile->resistance_options[1]));
    const char* first = "Folgende Voraussetzung zur Anwendung der Erfahrungswerte für axiale";
    if (tension) {
      std::snprintf(l1, sizeof l1, "Die Mindesteinbindetiefe in den Fels bei Zugpfählen beträgt %.2f m.", a);
      Show_Hint(show ? 11 : -2, file, "Fehlende Anwendungsvoraussetzungen", {first, head, " ", l1});
    } else {
      std::snprintf(l1, sizeof l1, "%s", "Die Mindesteinbindetiefe in den Fels bei einer einaxialen Druckfestigkeit von");
      std::snprintf(l2, sizeof l2, "mindestens %.2f MN/m2 beträgt %.2f m. Bei einer einaxialen Druckfestigkeit von", 5.0, a);
      std::snprintf(l3, sizeof l3, "höchstens %.2f MN/m2 beträgt diese %.2f m.", 0.5, b);
      Show_Hint(show ? 11 : -2, file, "Fehlende Anwendungsvoraussetzungen", {first, head, " ", l1, l2, l3});
    }
  }
  return 0;
}

void Pfh_Hinweis_Auflage(const PfhParam* param, const PfahlDaten* pile) {
  if (!param || !pile || !Use_Axial_Widerstand(param, pile) || !Pfh_Hinweis_Flags()[12]) return;
  if (User_Given(pile) || pile->resistance_options[1] == 2) return;
  Show_Hint(12, nullptr, "Axialer Widerstand aus Erfahrungswerten",
            {"Bei der Ermittlung des axialen Widerstande aus Erfahrungswerten",
             "stellt die 2.Auflage EA-PFahle (2012) den Stand der Technik dar.",
             "Derzeitig ist jedoch eine ältere Auflage bzw. Tabellenwerk für",
             "die Programmberechnung gewählt."});
}

void Pfh_Hinweis_Zugpfahl(const PfahlDaten* pile) {
  if (!pile || !Pfh_Hinweis_Flags()[13] || User_Given(pile)) return;
  if (Round_Value(pile->tension_reduction - 0.9, 2) < 0.0) return;
  char factor[120];
  std::snprintf(factor, sizeof factor, "zur Abminderung für Zugpfähle beträgt: q,cal,zug = %.2f*q,Tab.",
                pile->tension_reduction);
  Show_Hint(13, nullptr, "Anwendung der Erfahrungswerte auf Zugpfähle",
            {"Bei Zugpfählen sollte der Verzicht auf Probelastung nicht der Regelfall sein.",
             "Darauf weisen sowohl die EA-Pfähle:2012 (Absch. 5.4.1(5) und 5.4.10) als",
             "auch die DIN 1054:2010 (Absch. 7.6.3.3) ausdrücklich hin.", " ",
             "Bei Anwendung der Erfahrungswerte für Zugpfähle sollten diese durch einen",
             "Sachverständiger für Geotechnik bestätigt werden. Dabei ist zu prüfen, ob die",
             "Tabellenwerte nochmals deutlich abzumindern sind. Die aktuelle Einstellung ", factor,
             " ", "Zusätzlich ist zu beachten, das nach DIN 1054:2010 (Absch. A 7.1.2 A(3)) die",
             "Baumaßnahme in die Geotechnische Kategorie GK 3 einzustufen ist."});
}

void Pfh_Hinweis_Staendige_Lastfaelle() {
  if (!Pfh_Hinweis_Flags()[20]) return;
  int count = 0;
  For_Each_Lastfall(
      Current_Einwirkungen(),
      [](Lastfall* lf, int*, void* user) {
        if (lf->action && lf->action->action_class == kKlasseStaendig) ++*static_cast<int*>(user);
        return 1;
      },
      &count);
  if (count < 2) return;
  char first[120];
  std::snprintf(first, sizeof first, "Es sind %s Lastfälle der Einwirkungsart 'ständig' angelegt.",
                Number_To_Word(count));
  Show_Hint(20, nullptr, "Mehrere ständige Lastfälle",
            {first, " ", "╬bACHTUNG!:",
             "╬bDas Eigengewicht wird immer im ERSTEN ständigen Lastfall (vom Typ 'additiv') mitangesetzt."});
}

void Pfh_Hinweis_Rammpfahl_Tabellen() {
  Show_Hint(-1, nullptr, "Axiale Pfahlwiderstände für Rammpfähle",
            {"Die Erfahrungswerte für den axialen Pfahlwiderstand in DIN 1054 Anhang C",
             "sind nicht setzungsbezogen tabelliert. Es liegen für den GZ1 nur für",
             "bindige Böden und für den GZ2 nur für nicht bindige Böden Angaben vor.", " ",
             "Die Angaben in EA-Pfähle:2012 Abschn.5.4. sind aktueller, umfassender und ",
             "Stand der Technik. Vom Programm werden diese bei Rammpfählen nun",
             "ausschließlich bei der Bestimmung des axialen Widerstandes auf Grundlage",
             "von Erfahrungswerten verwendet."});
}
