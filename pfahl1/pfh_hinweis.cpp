/*
 * Warns the engineer about doubtful input and about unmet conditions for empirical pile
 * resistances, and copies some of the warnings into the result list. The hint functions test their
 * conditions, format their lines and hand them to one helper, which fills a message list, writes
 * the copy and opens the window. The flags from Pfh_Hinweis_Flags() are shared state: they decide
 * whether a window appears, the tick in a window clears its flag, and the reset turns them all on
 * again. An installer enters six of the hints in a hook table, through which they can be called
 * from elsewhere.
 */
#include "pfahl1/pfh_hinweis.h"

#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "itools/message.h"
#include "itools/numwords.h"
#include "itools/ioliwrt.h"
#include "itools/rounding.h"
#include "geotech/bodenops.h"
#include "material/polysect.h"
#include "pfahl1/pfhquer.h"
#include "pfahl1/pfh_hinweis_hooks.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfh_tabellen.h"
#include "platform/canvas.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_util.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/msgwindow.h"

namespace {

// Where the output-list copy goes: lines moved before it, lines reserved
// beyond its own, and a closing verdict line.
struct Hint_Copy {
  double before = 1.0;
  int reserve = 2;
  const char* verdict = nullptr;
};

// Sets the message window's colour for one hint and puts the colour and the
// message channel back, also when the window is left by an exception.
struct Pfh_Hinweis_Window_Guard {
  // These initialisers run before the constructor's body, so they capture the old channel and
  // colour before the hint's colour is set.
  int channel = Get_Message_Channel();
  int colour = Get_Message_Colour();
  explicit Pfh_Hinweis_Window_Guard(int hint_colour) { Set_Message_Colour(hint_colour); }
  ~Pfh_Hinweis_Window_Guard() {
    Set_Message_Colour(colour);
    Set_Message_Channel(channel);
  }
  // A copy would put the old colour and channel back a second time when it is destroyed, so
  // copying is ruled out.
  Pfh_Hinweis_Window_Guard(const Pfh_Hinweis_Window_Guard&) = delete;
  Pfh_Hinweis_Window_Guard& operator=(const Pfh_Hinweis_Window_Guard&) = delete;
};

// The common form: title and lines into a message list, the output-list
// copy when a file is given, the window with its tick box "Diesen Hinweis
// nicht nochmal anzeigen" when the flag (0..20) is on, the tick stored in
// the flag; flag -1 always shows the window without the tick box, -2 never.
void Show_Hint(int flag, FILE* file, const char* title, std::initializer_list<const char*> lines,
               int symbol = -1, Hint_Copy copy = {}) {
  const int list = Open_Message_List();
  // Without a free list the hint is dropped altogether, its copy in the result list included.
  if (list < 0) return;
  Set_Message_List_Title(list, title);
  // The fixed "%s" keeps a percent sign in a line, for example from a load case's name, from being
  // read as a format.
  for (const char* line : lines) Collect_Message("%s", line);
  // The copy does not depend on the flag: a hint whose window has been switched off still reaches
  // the result list.
  if (file) {
    Oli_Advance_Lines(file, copy.before);
    // The space asked for is the hint's own lines plus the reserve; the three lines of the
    // punching hint with its reserve of 4 ask for seven.
    Oli_Reserve_Lines(file, static_cast<double>(lines.size()) + copy.reserve);
    Oli_Print_Text(file, "╬bHinweis:╬r");
    Oli_Advance_Lines(file, 0.2);
    Write_Message_List_OLI(file);
    if (copy.verdict) {
      Oli_Advance_Lines(file, -0.5);
      Oli_Print_Text(file, "%s", copy.verdict);
      Oli_Advance_Lines(file, 0.3);
    }
  }
  if (symbol >= 0) Set_Message_List_Symbol(list, symbol);
  // Yellow, the minimum reinforcement's hint cyan; the window takes over
  // the message channel and the colour, both put back afterwards.
  const Pfh_Hinweis_Window_Guard guard(flag == 19 ? Nearest_Color_Index(128, 255, 255)
                                                  : Nearest_Color_Index(255, 255, 120));
  // The range test keeps -2 and other values from indexing the flag array; with -2 neither branch
  // runs and only the copy remains.
  if (flag == -1)
    Show_Message_List(4);
  else if (flag >= 0 && flag < 21 && Pfh_Hinweis_Flags()[flag])
    Pfh_Hinweis_Flags()[flag] = Show_Hint_List();  // 0 once "nicht nochmal anzeigen" is ticked
  Close_Message_List(list);
}

// A resistance mode other than 0 means that the resistances do not come from the tables, so the
// hints on empirical values are left out.
bool User_Given(const PfahlDaten* pile) { return pile->resistance_mode != 0; }

const char* Edition(const PfahlDaten* pile) { return Get_Erfahrungswerte_Name(pile->resistance_options[1]); }

// A layer whose strength carries the empirical values: rock, cohesive with
// c_u >= 100 kN/m², non-cohesive with q_c >= 7500 kN/m².
bool Bearing(const BodenSchicht& layer) {
  switch (layer.Bodentyp) {
    case kFelsig: return true;
    case kBindig: return layer.Cu >= Get_Min_cu_Fussschicht();
    // Any type other than rock and cohesive soil lands here and is judged by q_c.
    default: return layer.Qc >= Get_Min_qc_Fussschicht();
  }
}

}  // namespace

// Switches the windows of all hints on again. The count of 21 must agree with the range tested in
// Show_Hint: a new hint needs both raised, and room in the flag array.
int Pfh_Hinweise_Reset() {
  int* flags = Pfh_Hinweis_Flags();
  for (int i = 0; i < 21; ++i) flags[i] = 1;
  return 0;
}

// Returns 1 only when the foot stands in rock and is embedded deeply enough. A 0 can also mean
// that the foot layer is not rock or the index is invalid, so callers must not read it as a failed
// rock check. With show 0 and no file the function is a silent query.
int Pfh_Hinweis_Fels(int show, FILE* file, int foot_layer, const BodenProfil* soil,
                     const PfahlDaten* pile) {
  if (!soil || !pile || foot_layer < 0 || foot_layer >= soil->Anzahl) return 0;
  const BodenSchicht* layers = soil->Schichten;
  if (layers[foot_layer].Bodentyp != kFelsig) return 0;
  const bool tension = Has_Zugbelastung() != 0;
  // The depth a belongs to strong rock (q_u from 5000 kN/m²), b to weak rock (up to 500 kN/m²).
  // Under tension both are 5.0 m, so the strength no longer matters.
  const double a = tension ? 5.0 : 0.5, b = tension ? 5.0 : 2.5;
  // Embedment into the foot layer (both levels from the profile's origin),
  // then the run of rock layers above it (the top layer of the profile left
  // out, as the walk was designed).
  const double into_foot = pile->foot[2] - Get_Schicht_Oberkante(soil, foot_layer);
  double t = into_foot, q_min = layers[foot_layer].Qu;
  // Two depths are tracked: t covers the whole run of rock with its weakest strength q_min,
  // t_strong only the unbroken strong part that starts at the foot. Once a weaker layer interrupts
  // it, strong layers further up no longer count towards t_strong.
  double t_strong = layers[foot_layer].Qu >= 5000.0 ? into_foot : 0.0;
  bool strong_run = layers[foot_layer].Qu >= 5000.0;
  for (int i = foot_layer - 1; i >= 1 && layers[i].Bodentyp == kFelsig; --i) {
    t += layers[i].Schichtdicke;
    q_min = std::min(q_min, layers[i].Qu);
    strong_run = strong_run && layers[i].Qu >= 5000.0;
    if (strong_run) t_strong += layers[i].Schichtdicke;
  }
  // Strong rock at the foot can satisfy the condition alone: 0.30 m in the foot layer and 0.40 m
  // in a strong layer above give 0.70 m against 0.50 m in compression, whatever lies higher.
  // Rounding to centimetres accepts 0.496 m as 0.50 m.
  if (Round_Value(t_strong - a, 2) >= 0.0) return 1;
  // In compression q_min = 2750 kN/m² gives 2.5 - 2.0 · 2250/4500 = 1.5 m, which the whole rock
  // run t has to reach.
  const double t_req = q_min <= 500.0 ? b : b + (a - b) * (q_min - 500.0) / 4500.0;
  if (Round_Value(t - t_req, 2) >= 0.0) return 1;
  // A call with a file but without show passes -2 below, so the text is written to the result list
  // and no window opens.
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
  // Table set 2 is the one the text recommends, so only the other sets lead to the hint.
  if (User_Given(pile) || pile->resistance_options[1] == 2) return;
  Show_Hint(12, nullptr, "Axialer Widerstand aus Erfahrungswerten",
            {"Bei der Ermittlung des axialen Widerstande aus Erfahrungswerten",
             "stellt die 2.Auflage EA-PFahle (2012) den Stand der Technik dar.",
             "Derzeitig ist jedoch eine ältere Auflage bzw. Tabellenwerk für",
             "die Programmberechnung gewählt."});
}

void Pfh_Hinweis_Zugpfahl(const PfahlDaten* pile) {
  if (!pile || !Pfh_Hinweis_Flags()[13] || User_Given(pile)) return;
  // The hint appears from a reduction factor of 0.90 upwards, where the table values are hardly
  // reduced. The difference is rounded to two decimals: 0.896 still counts as 0.90, 0.894 does
  // not.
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
  // Every load case of a permanent action counts, alternative ones too:
  // the warning names where the self weight goes among all of them. The
  // program's own actions are none of the engineer's.
  const int count = Count_Permanent_Lastfaelle();
  if (count < 2) return;
  char first[120];
  std::snprintf(first, sizeof first, "Es sind %s Lastfälle der Einwirkungsart 'ständig' angelegt.",
                Number_To_Word(count));
  Show_Hint(20, nullptr, "Mehrere ständige Lastfälle",
            {first, " ", "╬bACHTUNG!:",
             "╬bDas Eigengewicht wird immer im ERSTEN ständigen Lastfall (vom Typ 'additiv') mitangesetzt."});
}

// This hint has neither a condition nor a flag, so the caller decides when it applies and the
// engineer cannot switch it off.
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

// Only the flag is tested here; whether cohesion is taken into account at all has to be settled by
// the caller.
void Pfh_Hinweis_Kohaesion() {
  if (!Pfh_Hinweis_Flags()[0]) return;
  Show_Hint(0, nullptr, "Berücksichtigung der Kohäsion",
            {"Für den Erdwiderstand wirkt sich eine Berücksichtigung der",
             "Kohäsion günstig aus. Daher sollte sichergestellt sein, das",
             "der angebebene Wert auch dauerhaft einghalten wird."});
}

void Pfh_Hinweis_Bettungsmodul(const PfhParam* param, const PfahlDaten* pile) {
  if (!param || !pile || !Use_Axial_Widerstand(param, pile) || !Pfh_Hinweis_Flags()[1]) return;
  // The limit belongs to a bedding modulus derived from the soil, so piles without transverse
  // loading or with another source of the modulus are left out.
  if (!pile->transverse_loading || !pile->bedding_from_soil) return;
  const double ds = Get_Pfahl_Schaftdurchmesser(nullptr, 0, pile);
  // The smaller of the two limits governs, in metres: a shaft of 0.50 m gives 0.015 m, one of 0.88
  // m would give 0.0264 m and is held at 0.02 m.
  const double u_lim = std::min(0.03 * ds, 0.02);
  const double u2 = pile->permissible_head_displacement;
  // Four decimals of a metre are a tenth of a millimetre, so a displacement equal to the limit
  // raises no hint through floating-point noise.
  if (Round_Value(u2 - u_lim, 4) <= 0.0) return;
  char title[120], last[200];
  if (param->din1054_edition > 1)
    std::snprintf(title, sizeof title, "Hinweis auf %s, Abschnitt 7.7.3 A(3)", "DIN 1054:2010-12");
  else
    std::snprintf(title, sizeof title, "Hinweis auf %s, Abschnitt 8.4.5(3)", "DIN 1054:2005-01");
  std::snprintf(last, sizeof last, "u2 = %.2f cm Überschreitet den zulässigen Wert von %.2f cm.", 100.0 * u2,
                100.0 * u_lim);
  Show_Hint(1, nullptr, title,
            {"Der Ansatz ks = Es/Ds für den Bettungmodul setzt voraus, das",
             "die maximale charakteristische Horizontalverschiebung nicht", "größer als 2,0 cm oder 0,03 Ds ist.",
             " ", "Die von Ihnen vorgegebene aufnehmbare Pfahlkopverschiebung", last},
            2);
}

// Neither pile type nor soil is tested here: the caller, also one that comes through the hook
// table, must know that a Simplex pile stands in cohesive soil.
void Pfh_Hinweis_Simplexpfahl() {
  if (!Pfh_Hinweis_Flags()[2]) return;
  Show_Hint(2, nullptr, "Erfahrungswerte für Spitzenwiderstand von Simplexpfählen",
            {"Auf Grund einer nicht ausreichende Datengrundlage sind in der EA-Pfähle",
             "keine Erfahrungswerte für den Spitzenwiderstand von Simplexpfählen", "in bindigen Böden angegeben.",
             " ", "Auf der sicheren Seite liegend wird für die Berechnung in diesem Fall der",
             "Spitzenwiderstand zu Null angenommen."});
}

void Pfh_Hinweis_Tabellenwerte(const PfahlDaten* pile) {
  if (!pile || !Pfh_Hinweis_Flags()[3] || User_Given(pile)) return;
  const int edition = pile->resistance_options[1];
  if (edition != 1 && edition != 2) return;
  // A factor of 0 stands for the lower table values, and anything that rounds to at least 0.01
  // moves towards the higher ones. The hint concerns only the table sets 1 and 2.
  if (Round_Value(pile->interpolation_factor, 2) <= 0.0) return;
  Show_Hint(3, nullptr, "Axialer Widerstand nach EA-Pfähle",
            {"Bei Anwendung der Erfahrungswerte aus EA-Pfähle sind im Regelfall",
             "die untere Tabellenwert (Kleinstwerte) anzusetzen. Bei den aktuellen",
             "Programmeinstellungen werden höhere Werte angenommen.", " ",
             "Dies setzt voraus, das ein ╬bSachverständiger für Geotechnik dies",
             "╬bausdrücklich bestätigt╬r hat. Andernfalls sollten Sie die Einstellung",
             "'Massgebende Werte' auf 'untere' ändern."});
}

void Pfh_Hinweis_Modellfaktor(double base_diameter) {
  // The comparison is made in millimetres: 0.299 m raises the hint, 0.2996 m rounds to the limit
  // and does not. The function only informs; the diameter used in the calculation is not changed
  // here.
  if (!Pfh_Hinweis_Flags()[14] || Round_Value(0.3 - base_diameter, 3) <= 0.0) return;
  char title[120];
  std::snprintf(title, sizeof title, "Modellfaktor nach %s, Tabelle 5.5", "EA-Pfähle 2012");
  Show_Hint(14, nullptr, title,
            {"Für offene Stahlrohre und Hohlkasten mit einem Durchmesser von Db < 0.3 m sind keine",
             "Modellfaktoren definiert!", " ",
             "Auf der sicheren Seite liegend werden die Modellfaktoren ┴b und ┴s mit Db = 0.3 berechnet."},
            2);
}

void Pfh_Hinweis_Ebene_Gleitflaechen(int mode, double wall_friction_factor) {
  // Mode 1 stands for plane slip surfaces, the only case the text is about. The factor is the wall
  // friction angle over the soil's friction angle; 0.67 still passes as 2/3, 0.68 does not.
  if (!Pfh_Hinweis_Flags()[15] || mode != 1) return;
  if (Round_Value(wall_friction_factor - 2.0 / 3.0, 2) <= 0.0) return;
  Show_Hint(15, nullptr, "Erdwiderstand bei ebenen Gleitflächen",
            {"Bei Annahme ebener Gleitflächen und eines Wandreibungswinkels größer 2/3┌ ergeben sich",
             "deutlich höhere Werte für den Erwiderstandsbeiwert, als bei Annamhme gekrümmter Gleitflächen.",
             "Der Erdwiderstand wird dadruch i.d.Regel als zu günstig angenommen.", " ",
             "Es wird empfohlen die Berechnung für gekrümmte Gleitflächen durchzuführen, oder die Annahme",
             "für den Wandreibungswinkel zu reduzieren."});
}

void Pfh_Hinweis_Grenzdurchmesser(int pile_kind, double limit_diameter_mm) {
  if (!Pfh_Hinweis_Flags()[16] || (pile_kind != kBohrpfahl && pile_kind != kRammpfahl)) return;
  // The difference is rounded to whole millimetres, matching the way the diameter is printed: 11.6
  // mm counts as 12 and is accepted, 11.4 mm appears as 11 in the hint.
  if (Round_Value(limit_diameter_mm - 12.0, 0) >= 0.0) return;
  char first[200], second[200], third[100];
  std::snprintf(first, sizeof first, "Für den Rissnachweis ist ein ╬bGrenzdurchmesser von %.0f mm╬r vorgegeben,",
                limit_diameter_mm);
  std::snprintf(second, sizeof second, "%s, schreibt aber einen ╬bMindestdurchmesser",
                pile_kind == kBohrpfahl ? "DIN EN 1536, Abschnitt 7.5.2.4" : "DIN SPEC 18538, Abschn. 7.8.2.9");
  std::snprintf(third, sizeof third, "╬bvon %.0f mm╬r vor. ", 12.0);
  Show_Hint(16, nullptr, "Grenzdurchmesser zu klein", {first, second, third, " ", "Bitte prüfen Sie Ihre Eingaben."});
}

// Warns when the moment a horizontal load produces below the head works against the moment
// entered. The directions are tested independently, so one load case can raise two hints.
void Pfh_Hinweis_Horizontallast(const PfahlDaten* pile, const char* load_case, double qx, double qy,
                                double mx, double my) {
  if (!pile || !Pfh_Hinweis_Flags()[17] || !pile->transverse_loading) return;
  // The load case's name: at most 49 characters, trailing blanks cut.
  std::string name = load_case && *load_case ? std::string(load_case).substr(0, 49) : "???";
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Show_Hint reads the flag again on each call, so a tick in the X window also suppresses the Y
  // window that would follow.
  auto show = [&](char direction, char axis) {
    char first[200], second[200];
    std::snprintf(first, sizeof first,
                  "Im Lastfall '%s' erzeugt die Horizontallast in %c-Richtung unterhalb des Pfahlkopfes",
                  name.c_str(), direction);
    std::snprintf(second, sizeof second, "ein Moment das dem Eingabewert für das Moment um die %c-Achse entgegenwirkt.",
                  axis);
    Show_Hint(17, nullptr, "Horizontallast wirkt Moment entgegen",
              {first, second, " ", "Bitte prüfen Sie das Vorzeichen der Horizontallast."});
  };
  // Values that round to 0.00 count as absent, since the sign of numerical noise would say nothing
  // about the direction.
  auto nonzero = [](double v) { return Round_Value(v, 2) != 0.0; };
  // Moments about Y and X take opposite signs from the same lever arm, hence equal signs here and
  // unequal ones in the next test. For example, qx = 10 with my = 5 raises the hint, qx = -10 with
  // my = 5 does not; qy = 10 needs a negative mx.
  if (nonzero(qx) && nonzero(my) && ((qx >= 0.0) == (my >= 0.0))) show('X', 'Y');
  if (nonzero(qy) && nonzero(mx) && ((qy >= 0.0) != (mx >= 0.0))) show('Y', 'X');
}

void Pfh_Hinweis_Mantelreibung(const PfahlDaten* pile) {
  // Option 2 switches on skin friction in layers of low strength; without it the text would not
  // apply.
  if (!pile || !Pfh_Hinweis_Flags()[18] || User_Given(pile) || !pile->resistance_options[2]) return;
  Show_Hint(18, nullptr, "Pfahlmantelreibung in Schichten geringer Festigkeit",
            {"Mit den aktuellen Einstellungen wird auch in Schichten mit geringer Festigkeit (q╬\\c╬r < 7.5 "
             "MN/m╬/2╬r bzw. c╬\\u╬r < 60 kN/m╬/2╬r)",
             "Pfahlmatelreibung berücksichtigt. Nach EA-Pfähle:2012 Abschn.5.4.3 (11) ist dies nur zulässig, wenn "
             "dies",
             "durch einen ╬bSachverständigen für Geotechnik ausdrücklich bestätigt╬r wird."});
}

// The parameter flag tells whether this minimum reinforcement is chosen; it is not the hint's own
// switch, which is number 19 of the shared flags.
void Pfh_Hinweis_Mindestbewehrung(int pile_kind, int flag) {
  if (!Pfh_Hinweis_Flags()[19] || !flag || (pile_kind != kBohrpfahl && pile_kind != kRammpfahl)) return;
  Show_Hint(19, nullptr, "Mindestbewehrung gegen Erstrissbildung",
            {"Eine Mindestbewehrung gegen Erstrissbildung ist nur in Ausnahmefällen notwendig."});
}

// Checks the shaft size of driven piles of subtypes 2 and 3. The window's flag is not tested up
// front, unlike in the hints without a file, because an early return would also lose the copy in
// the result list. Steel profiles leave at once; they have their own check.
void Pfh_Hinweis_Rammpfahl(FILE* file, const PfhParam* param, const BodenProfil* /*soil*/, const PfahlDaten* pile) {
  if (!param || !pile || !Use_Axial_Widerstand(param, pile) || pile->steel_profile == 1 || User_Given(pile)) return;
  if (pile->pile_kind != kRammpfahl || (pile->pile_subtype != 2 && pile->pile_subtype != 3)) return;
  // The shaft is rounded to millimetres before the comparison, so 0.2496 m counts as 0.25 m. Both
  // limits, 0.25 m and 0.50 m, are still allowed.
  const double ds = Round_Value(Get_Pfahl_Schaftdurchmesser(nullptr, 0, pile), 3);
  if (ds >= 0.25 && ds <= 0.5) return;
  char second[120];
  std::snprintf(second, sizeof second, "nach %s", Edition(pile));
  Show_Hint(5, file, "Fehlende Anwendungsvoraussetzungen",
            {"Der Rammpfahl erfüllt nicht die Vorraussetzungen zur Anwendung der Erfahrungswerte", second});
}

// Adds up the pile length, measured along the axis, that lies in bearing layers. The layers need
// not adjoin each other: a soft layer in between is skipped and does not end the sum.
double Pfh_Tragfaehige_Einbindung(const BodenProfil* soil, const PfahlDaten* pile) {
  if (!soil || !pile || !soil->Schichten) return 0.0;
  const double dz = std::fabs(pile->foot[2] - pile->head[2]);
  const double length = Distance_3D(pile->head, pile->foot);
  if (dz <= 0.0) return 0.0;  // a horizontal pile reaches no depth
  double along = 0.0;
  for (int i = 0; i < soil->Anzahl; ++i) {
    if (!Bearing(soil->Schichten[i])) continue;
    // The layer is cut to the part between head and foot, with levels growing downwards. A layer
    // entirely above the head or below the foot ends up with its bottom not below its top and adds
    // nothing.
    const double top = std::max(Get_Schicht_Oberkante(soil, i), pile->head[2]);
    const double bottom = std::min(Get_Schicht_Unterkante(soil, i), pile->foot[2]);
    // The vertical share is stretched to the inclined axis: a pile 10 m deep with a horizontal
    // offset of 7.5 m is 12.5 m long, so 2.0 m of layer thickness count as 2.5 m.
    if (bottom > top) along += (bottom - top) * length / dz;
  }
  return along;
}

void Pfh_Hinweis_Einbindung(FILE* file, const PfhParam* param, const BodenProfil* soil, const PfahlDaten* pile) {
  if (!param || !pile || User_Given(pile) || !Use_Axial_Widerstand(param, pile)) return;
  if (pile->pile_kind == kMikropfahl) return;
  // Asked silently, without window or file. A sufficient embedment in rock replaces the 2.5 m
  // rule; with any other result, also for a foot outside rock, the general rule is applied.
  if (Pfh_Hinweis_Fels(0, nullptr, Get_Fussschicht_Index(soil, pile), soil, pile)) return;
  const double needed = 2.5;
  const double embedment = Pfh_Tragfaehige_Einbindung(soil, pile);
  if (Round_Value(embedment - needed, 2) >= 0.0) return;
  char first[160], fourth[120], fifth[80];
  std::snprintf(first, sizeof first, "Folgende Voraussetzung zur Anwendung der Erfahrungswerte nach %s",
                Edition(pile));
  std::snprintf(fourth, sizeof fourth, "Die Einbindung in tragfähige Schichten ist mit %.2f m zu gering.", embedment);
  std::snprintf(fifth, sizeof fifth, "Diese sollte mindestens %.2f m betragen.", needed);
  // Flag 5 is shared with the driven pile's hint, so a tick in either window silences both, while
  // the copies in the result list continue.
  Show_Hint(5, file, "Fehlende Anwendungsvoraussetzungen", {first, "ist nicht erfüllt:", " ", fourth, fifth});
}

void Pfh_Hinweis_Stahlpfahl(FILE* file, const PfhParam* param, const BodenProfil* /*soil*/, const PfahlDaten* pile) {
  if (!param || !pile || pile->steel_profile != 1 || !Use_Axial_Widerstand(param, pile)) return;
  char second[160];
  // At most one of the two hints is given. Resistances entered by the user skip the first test but
  // not the second, because the model factors are checked separately; if the empirical values
  // already fail, the model factors are not looked at.
  if (!User_Given(pile) && !Stahlpfahl_Erfahrungswerte_Anwendbar(&pile->steel_section)) {
    std::snprintf(second, sizeof second, "nach Abschn.5.4.4.2(1), 2.Aufl. (%s)", Edition(pile));
    Show_Hint(6, file, "Fehlende Anwendungsvoraussetzungen",
              {"Der Stahlpfahl erfüllt nicht die Vorraussetzungen zur Anwendung der Erfahrungswerte", second, " ",
               "     >> Verwenden Sie ein anderes Stahlprofil,",
               "     >> oder geben Sie selbst Werte für den axialen Widerstand vor."});
  } else if (pile->model_factors == 0 && !Stahlpfahl_Modellfaktoren_Anwendbar(&pile->steel_section)) {
    std::snprintf(second, sizeof second, "nach Tabelle 5.5 (%s)", Edition(pile));
    Show_Hint(6, file, "Fehlende Anwendungsvoraussetzungen",
              {"Der Stahlpfahl erfüllt nicht die Vorraussetzungen zur Anwendung der Modellfaktoren", second, " ",
               "     >> Verwenden Sie ein anderes Stahlprofil,",
               "     >> oder geben Sie selbst Werte für die Modellfaktoren vor."});
  }
}

// Writes the punching hint only when there is a file and returns 1 after doing so. The thickness
// is not compared with the required one here: the caller must already have found the layer too
// thin, as the text says so in any case.
int Pfh_Hinweis_Durchstanzen(FILE* file, const BodenProfil* soil, const PfahlDaten* pile) {
  if (!file || !soil || !pile) return 0;
  const int foot = Get_Fussschicht_Index(soil, pile);
  if (foot < 0) return 0;
  const double t = Get_Schicht_Unterkante(soil, foot) - pile->foot[2];
  // Bored piles need three foot diameters below the foot, the other kinds five: a bored foot of
  // 0.88 m asks for 2.64 m, beside the fixed minimum of 1.50 m.
  const double n = pile->pile_kind == kBohrpfahl ? 3.0 : 5.0;
  const double d = Get_Pfahl_Durchmesser(nullptr, 1, pile);
  char first[160], second[200], third[80];
  std::snprintf(first, sizeof first, "Die Mächtigkeit der Schicht unterhalb der Pfahlfußfläche beträgt nur t = %.2f m.",
                t);
  std::snprintf(second, sizeof second, "Diese sollte nach %s nichtweniger als %.0f Pfahlfußdurchmesser (=%.2fm) ",
                Edition(pile), n, n * d);
  std::snprintf(third, sizeof third, "mindestens aber %.2f m betragen.", 1.5);
  // The verdict is printed straight into the result list and is not part of the message list, so
  // the window does not show it. Its line is the reason for the larger reserve.
  Show_Hint(8, file, "Gefahr des Durchstanzens", {first, second, third}, -1,
            Hint_Copy{0.7, 4, "╬bê Der Durchstanzfall ist zu untersuchen!"});
  return 1;
}

void Pfh_Hinweis_Pfahlfussschicht(FILE* file, int layer, const PfhParam* param, const BodenProfil* soil,
                                  const PfahlDaten* pile) {
  // The index comes from the caller and is checked before the layer is read; a foot without a
  // valid layer gets no hint.
  if (!param || !pile || !soil || !soil->Schichten || layer < 0 || layer >= soil->Anzahl) return;
  if (!Use_Axial_Widerstand(param, pile) || User_Given(pile)) return;
  const BodenSchicht& foot = soil->Schichten[layer];
  // The first three lines are common to hints 9 and 10.
  const char* first = "Folgende Voraussetzung zur Anwendung der Erfahrungswerte für den";
  char second[200], last[160];
  std::snprintf(second, sizeof second, "Pfahlspitzenwiderstand nach %s ist nicht erfüllt:", Edition(pile));
  if (foot.Bodentyp == kFelsig) {
    // Rock has its own depth rule, wording and flag 11, so the texts prepared here are not used.
    Pfh_Hinweis_Fels(1, file, layer, soil, pile);
  } else if (foot.Bodentyp == kBindig) {
    if (Round_Value(foot.Cu - Get_Min_cu_Fussschicht(), 4) >= 0.0) return;
    std::snprintf(last, sizeof last, "undränierte Scherfestigkeit von %.0f kN/m² nachgewiesen sein.",
                  Get_Min_cu_Fussschicht());
    Show_Hint(10, file, "Fehlende Anwendungsvoraussetzungen",
              {first, second, " ",
               "Für die Schicht unterhalb des Pfahlfußes muß bei bindigem Boden mindestens eine", last});
  } else {
    if (Round_Value(foot.Qc - Get_Min_qc_Fussschicht(), 2) >= 0.0) return;
    // The strength is held in kN/m² and shown in MN/m², so 7500 is printed as 7.5.
    std::snprintf(last, sizeof last, "ein mittlerer Spitzenwiderstand der Drucksonde von %.1f MN/m² nachgewiesen sein.",
                  Get_Min_qc_Fussschicht() * 0.001);
    Show_Hint(9, file, "Fehlende Anwendungsvoraussetzungen",
              {first, second, " ",
               "Für die Schicht unterhalb des Pfahlfußes muß bei nichtbindigem Boden mindestens", last});
  }
}

// Must run before the code that calls through the hook table for these hints to appear. A second
// call just enters the same functions again.
void Install_Pfh_Hinweise() {
  Pfh_Axial_Hinweise* hooks = Pfh_Axial_Hinweis_Hooks();
  hooks->simplex_spitzenwiderstand = &Pfh_Hinweis_Simplexpfahl;
  // The wrapper drops the int that the punching hint returns, since the hook passes no result
  // back.
  hooks->durchstanzen = [](FILE* file, const BodenProfil* soil, const PfahlDaten* pile) {
    Pfh_Hinweis_Durchstanzen(file, soil, pile);
  };
  hooks->voraussetzung_rammpfahl = &Pfh_Hinweis_Rammpfahl;
  hooks->voraussetzung_einbindung = &Pfh_Hinweis_Einbindung;
  hooks->voraussetzung_stahlpfahl = &Pfh_Hinweis_Stahlpfahl;
  hooks->voraussetzung_fussschicht = &Pfh_Hinweis_Pfahlfussschicht;
}
