/*
 * Looks through the current column model for doubtful input and tells the user in message windows,
 * and keeps the switches that silence the hints. The checks walk the sections, actions or active
 * verifications and hand a title and lines to Show_Hint, which stores the user's answer in the
 * switch, so one tick also silences the same hint for the verifications that follow. Duplicate
 * numbers go through Show_Error_Window instead, which has no switch. All of it shares one record,
 * g_hints, which is read and written as a versioned block and edited on the hints page.
 * Check_Fire_Design_Tables also changes the model, as it replaces outdated calculation modes.
 */
#include "frame/hints.h"

#include <initializer_list>
#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/colimp.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "calcrun/clcprep.h"
#include "frame/framestate.h"
#include "itools/message.h"
#include "itools/typdata.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vank/vankbeam.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/hintspage.h"
#include "vuklib/msgwindow.h"

namespace {

Program_Hints_Record g_hints;
// The initialiser registers the reset while the program's static objects are set up, so no other
// code has to call it.
const int kHintsRegistered = Register_State_Reset([] { g_hints = Program_Hints_Record{}; });

// The block version since which each switch is stored (6 in every block).
constexpr double kSince[kProgramHintCount] = {1.5, 1.6, 1.8, 2.5, 1.3, 1.4, 0.0, 1.1, 1.2,
                                              1.2, 1.7, 2.0, 2.1, 2.3, 1.9, 2.2, 2.4, 2.4};

// Two zeros mean that the colours have not been looked up. One index other than 0 is enough to
// keep both, since 0 may itself be the index of a colour.
void Ensure_Colours() {
  if (!g_hints.hint_colour && !g_hints.error_colour) {
    g_hints.hint_colour = Nearest_Color_Index(255, 255, 120);
    g_hints.error_colour = Nearest_Color_Index(255, 100, 100);
  }
}

// An object's name as the windows show it: trailing blanks off, at most 99
// characters.
std::string Shown_Name(const VUKParam& head) {
  // An object without a name gives an empty string, which the message texts can take as it is.
  std::string name = head.name ? head.name : "";
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.substr(0, 99);
}

// The first number two items of the list share, in list order of the pairs.
// The items are headed by their VUKParam.
bool First_Duplicate(const PtrArr& list, int* number) {
  // With the numbers 3, 5, 5, 3 the result is 3, because the first item is compared with all later
  // ones before the second gets its turn. Without a duplicate, number is left as it was.
  for (int i = 0; i < list.count; ++i)
    for (int j = i + 1; j < list.count; ++j) {
      const auto* a = static_cast<const VUKParam*>(list.items[i]);
      const auto* b = static_cast<const VUKParam*>(list.items[j]);
      if (a && b && a->number == b->number) {
        *number = a->number;
        return true;
      }
    }
  return false;
}

// Showing a list in the window makes the window the message channel; the
// caller's channel is put back.
void Show_Always(const char* title, int colour) {
  // The caller must have opened and filled the current list. It is closed here after the window,
  // so callers must not close it again.
  const int channel = Get_Message_Channel();
  Set_Message_Colour(colour);
  Set_Message_List_Title(Current_Message_List(), title);
  Show_Message_List(4);
  Close_Message_List(Current_Message_List());
  Set_Message_Channel(channel);
}

// The colours are ensured here because an error can be reported before Init_Program_Hints has run.
void Show_Error_Window(const char* title) {
  Ensure_Colours();
  Show_Always(title, g_hints.error_colour);
}

// A switchable hint: shown while its switch is 1; the window's tick ("nicht
// nochmal anzeigen") stores 0 in the switch.
void Show_Hint(int sw, const char* title, std::initializer_list<std::string> lines) {
  // Any value other than 1 silences the hint, not just 0.
  if (g_hints.switches[sw] != 1) return;
  Ensure_Colours();
  const int list = Open_Message_List();
  // Without a list the switch keeps its 1, so the hint is tried again at the next check.
  if (list < 0) return;
  const int channel = Get_Message_Channel();
  Set_Message_List_Title(list, title);
  for (const std::string& line : lines) Collect_Message("%s", line.c_str());
  Set_Message_Colour(g_hints.hint_colour);
  // The window's answer goes straight into the switch. If the user ticks the box at the first of
  // two verifications, the second call already returns at the top.
  g_hints.switches[sw] = Show_Hint_List();
  Close_Message_List(list);
  Set_Message_Channel(channel);
}

// Degree of freedom d of the support at the record: rigid or a spring.
bool Restrains(const Abschnitt* record, int d) {
  const BeamMember* m = record->member;
  // A record without a member or without a support restrains nothing. The value only has to differ
  // from 0, so a weak spring counts as much as a rigid support. d must lie below kBeamDofs.
  return m && m->support.type != 0 && m->support.values[d] != 0.0;
}

bool Any_Restraint(const Abschnitt* record) {
  for (int d = 0; d < kBeamDofs; ++d)
    if (Restrains(record, d)) return true;
  return false;
}

// Records whose support restrains degree of freedom d.
int Count_Restraining(int d) {
  int n = 0;
  // Counts records, not directions, so it answers how many support points hold the one direction
  // asked for.
  for (const Abschnitt* r = First_Abschnitt(); r; r = r->next) n += Restrains(r, d) ? 1 : 0;
  return n;
}

// Indices into the support's values: the displacement in Z and the rotation about Z.
constexpr int kDofZ = 2, kDofRotZ = 5;

bool Is_Kind(const Nachweis* v, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (v->type_id == k) return true;
  return false;
}

// Every active verification of the kinds, in tree order.
template <typename Visit>
void For_Active(std::initializer_list<int> kinds, Visit visit) {
  Nachweise* tree = Current_Nachweise();
  // Without a tree nothing is visited, so the checks built on this stay silent when there is no
  // model.
  if (!tree) return;
  for (int i = 0; i < tree->items.count; ++i) {
    Nachweis* v = static_cast<Nachweis*>(tree->items.items[i]);
    // A return inside visit ends the work on that one verification only; the loop goes on with the
    // next.
    if (v && Is_Nachweis_Active(v) && Is_Kind(v, kinds)) visit(v);
  }
}

// Every load collective of the verification, those its groups generate
// included.
template <typename Visit>
void For_Each_Collective(Nachweis* v, Visit visit) {
  // Collectives entered directly come first, then those of the groups. The same callback sees
  // both, so counts made in it cover the two kinds together.
  for (int i = 0; i < Count_Lastkollektive(v); ++i) visit(Get_Lastkollektiv(v, i));
  for (int g = 0; g < Count_LastkollektivGruppen(v); ++g) {
    LastkollektivGruppe* group = Get_LastkollektivGruppe(v, g);
    for (int i = 0; i < Count_Gruppe_Lastkollektive(group); ++i) visit(Get_Gruppe_Lastkollektiv(group, i));
  }
}

bool Has_Imperfection(const Lastkollektiv* collective) {
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i);
    // The kind is tested before the cast, because target points to a load case only for entries of
    // this kind.
    if (e && e->kind == kLastkollektiv_Lastfall && Is_Imperfektion_Lastfall(static_cast<const Lastfall*>(e->target)))
      return true;
  }
  return false;
}

// Load cases of the actions of the class.
int Count_Load_Cases_Of_Class(int action_class) {
  // Without actions the loop condition fails at once and the count is 0.
  const Einwirkungen* actions = Current_Einwirkungen();
  int n = 0;
  for (int i = 0; actions && i < actions->actions.count; ++i) {
    const auto* a = static_cast<const Einwirkung*>(actions->actions.items[i]);
    // Adds up load cases, not actions: two actions of the class with 2 and 3 load cases give 5.
    if (a && a->action_class == action_class) n += a->load_cases.count;
  }
  return n;
}

// The hint of switch sw: n load cases of actions of the type (its word in
// the texts) that no collective of the verification takes up. The text for
// one ends with one_end.
void Hint_Not_Taken_Up(int sw, const char* title, const char* type, int n, const std::string& name,
                       const char* one_end) {
  // German needs different verb forms for one and for several, hence two complete texts. n must be
  // at least 1, which the callers check beforehand.
  if (n == 1)
    Show_Hint(sw, title,
              {Vuk_Format("Es ist eine Einwirkung vom Typ '%s' angelegt.", type), " ",
               Vuk_Format("Im Nachweis ╬b%s╬r wird diese derzeit jedoch nicht berücksichtigt%s", name.c_str(),
                          one_end)});
  else
    Show_Hint(sw, title,
              {Vuk_Format("Es sind %d Lastfälle vom Einwirkungstyp '%s' angelegt.", n, type), " ",
               Vuk_Format("Im Nachweis ╬b%s╬r werden diese derzeit jedoch nicht berücksichtigt!", name.c_str())});
}

// The integer settings of a verification's design data: s0 the calculation
// mode, s1 the method of the hot design. Null without data or settings.
int* Fire_Settings(const Nachweis* v, int needed) {
  // needed is the number of integers the caller is going to read; shorter settings count as
  // absent. The pointer leads into the design data itself, so writing through it changes the
  // verification.
  NachweisDaten* data = Get_Nachweis_Data(v);
  return data && data->ints && data->c >= needed ? data->ints : nullptr;
}

// The section (a record with a next one) whose effective length in fire
// (the EC 2 page of its design options) is largest, the first of equal
// ones; null when no section has design options.
const Abschnitt* Longest_Fire_Length(double* l0fi) {
  const Abschnitt* found = nullptr;
  // The last record only marks the end of the last section, so it is not looked at.
  for (const Abschnitt* r = First_Abschnitt(); r && r->next; r = r->next) {
    const AbschnittData* data = Get_Abschnitt_Data(r);
    if (!data || !data->bemop) continue;
    const double l = data->bemop->ec2_stuetzenlaenge_brand;
    // Testing found first means that the caller's start value is not compared. With lengths 2.0,
    // 3.5 and 3.5 the second section is returned, as an equal length does not replace it.
    if (!found || l > *l0fi) {
      found = r;
      *l0fi = l;
    }
  }
  return found;
}

}  // namespace

// Returns the record itself, not a copy, so a switch changed by the caller takes effect at the
// next check.
Program_Hints_Record& Program_Hints() {
  (void)kHintsRegistered;
  return g_hints;
}

void Init_Program_Hints() {
  // Both indices must be cleared first, otherwise Ensure_Colours would keep the old ones.
  g_hints.hint_colour = g_hints.error_colour = 0;
  Ensure_Colours();
  for (int& s : g_hints.switches) s = 1;
}

int Read_Program_Hints(FILE* f) {
  // A newer block is refused (with the typed data's message) before a field
  // is taken, so the switches stay as they were.
  if (Begin_Read_Data(f, kProgramHintsVersion) != 0) return 1;
  // The values are collected here and copied into the record after the last one has been read, so
  // a failure halfway leaves the switches as they were.
  int read[kProgramHintCount];
  for (int i = 0; i < kProgramHintCount; ++i) {
    // Switch 6 is in every block; should the reader find it absent, it is 0.
    const double since = i == 6 ? Get_Read_Version() : kSince[i];
    // Switches a block does not hold yet default to 1, so newer hints start active. For a block of
    // version 1.4, switches 4 to 9 are stored and the other twelve take the default.
    if (Read_Typed_Field(&read[i], 'i', since, i == 6 ? 0.0 : 1.0) != 0) return 1;
  }
  for (int i = 0; i < kProgramHintCount; ++i) g_hints.switches[i] = read[i];
  return 0;
}

// The order of the fields must be the one Read_Program_Hints reads, which is by index and not by
// the version that introduced them. A new switch therefore needs its entry in kSince as well. The
// colours are not stored; they are looked up again.
int Write_Program_Hints(FILE* f) {
  if (Begin_Write_Data(f, kProgramHintsVersion) != 0) return 1;
  for (const int& s : g_hints.switches)
    if (Write_Typed_Field(&s, 'i') != 0) return 1;
  return End_Write_Line();
}

// Returns 1 as soon as one verification has a duplicate, whether or not a window could be shown
// for it.
int Check_Duplicate_Numbers() {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return 0;
  int found = 0;
  for (int i = 0; i < tree->items.count; ++i) {
    const auto* v = static_cast<const Nachweis*>(tree->items.items[i]);
    if (!v) continue;
    int number = 0;
    // Each list is checked on its own, so a set and a group may both have number 3. The first list
    // with a duplicate supplies the number, and the later lists are then not searched.
    if (!First_Duplicate(v->sets, &number) && !First_Duplicate(v->collectives, &number) &&
        !First_Duplicate(v->groups, &number))
      continue;
    found = 1;
    // Duplicates of 0 or of negative numbers count in the result but are not worth a window.
    if (number <= 0) continue;
    if (Open_Message_List() < 0) continue;
    Collect_Message("Im Nachweis ╬b%s╬r ist die Nummer ╬b%d╬r mehr als einmal vergeben!",
                    Shown_Name(v->head).c_str(), number);
    Collect_Message("(d.h., daß mehr als eine Extremierung, Lastkollketiv oder eine Generierungsvorschrift mit "
                    "dieser Nummer vorhanden ist)");
    Collect_Message(" ");
    Collect_Message("Bitte vergeben Sie die Nummern eindeutig.");
    Show_Error_Window("Doppelte Nummer im Nachweis");
  }
  return found;
}

// Unlike the check inside a verification, this shows one window at most for the whole tree.
int Check_Duplicate_Nachweis_Numbers() {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return 0;
  int found = 0, number = 0;
  for (int i = 0; i < tree->items.count; ++i)
    for (int j = i + 1; j < tree->items.count; ++j) {
      const auto* a = static_cast<const Nachweis*>(tree->items.items[i]);
      const auto* b = static_cast<const Nachweis*>(tree->items.items[j]);
      // The loops run on after a match, so the last pair decides which number is named: 2, 2, 5, 5
      // reports 5.
      if (a && b && a->head.number == b->head.number) {
        found = 1;
        number = a->head.number;
      }
    }
  // The message list is opened last in this condition, so none is left open when there is nothing
  // to report.
  if (!found || number <= 0 || Open_Message_List() < 0) return found;
  Collect_Message("Im Nachweisnummer ╬b%d╬r mehr als einmal vergeben!", number);
  Collect_Message(" ");
  Collect_Message("Bitte vergeben Sie die Nachweisnummern eindeutig.");
  Show_Error_Window("Nachweisnummer mehrfach vergeben");
  return found;
}

void Hints_Tab_Page(int area, int width) {
  // The page gets pointers to the switches and to the reactivate field, so it works on the record
  // itself.
  Program_Hints_Page_Of(area, g_hints.switches, kProgramHintCount, &g_hints.reactivate, "kein", width);
}

// The column counts as a cantilever when no record after the first has a restraint in any
// direction; the first may be supported in any way. A single spring further along gives 0, and an
// empty model gives 1.
int Is_Cantilever_System() {
  const Abschnitt* first = First_Abschnitt();
  for (const Abschnitt* r = first ? first->next : nullptr; r; r = r->next)
    if (Any_Restraint(r)) return 0;
  return 1;
}

void Check_Vertical_Supports() {
  // Springs count like rigid supports here, so two vertical springs are enough for the hint.
  if (Count_Restraining(kDofZ) <= 1) return;
  Show_Hint(2, "Mehrere vertikale Auflager",
            {"Es ist mehr als ein Lager mit Verschiebungsbehinderung in Z-Richtung vorhanden.",
             "Im Normalfall ist diese nur im Auflager A zu aktivieren.", " ",
             "Bitte prüfen Sie die Eigenschaften der Lagerpunkte."});
}

void Check_Torsion_Support() {
  // An empty model is left out, since it would have no torsion support in any case and the hint
  // would be pointless.
  if (!First_Abschnitt() || Count_Restraining(kDofRotZ) > 0) return;
  Show_Hint(3, "Kein Torsionslager",
            {"Es ist kein Lager zur Verhinderung der Drehung um die globale Z-Achse vorhanden.",
             "Die Stüze ist somit um ihre Achse frei drehbar.", " ",
             "Bitte richten Sie an einem der Lagerpunkte eine Verdrehungs-Behinderung um die", "Z-Achse ein."});
}

void Check_Missing_Imperfections() {
  For_Active({7, 37, 47, 67, 72, 82}, [](Nachweis* v) {
    bool found = false;
    // All collectives are visited, but once found is true the search inside them is skipped. A
    // verification without collectives keeps false and gets the hint too.
    For_Each_Collective(v, [&](const Lastkollektiv* c) { found = found || Has_Imperfection(c); });
    if (found) return;
    Show_Hint(4, "Keine Imperfektionen berücksichtigt",
              {"Bei Tragfähigkeitsnachweisen die im Zustand II berechnet werden, sind im Normalfall auch "
               "Imperfektionen zu betrachten.",
               " ",
               Vuk_Format("Im Nachweis ╬b%s╬r sind derzeit jedoch ╬c%d keine Imperfektion "
                          "berücksichtigt╬r.",
                          Shown_Name(v->head).c_str(), RED_CI)});
  });
}

void Check_Imperfection_Figures() {
  const Einwirkungen* actions = Current_Einwirkungen();
  // The pass serves two hints and is skipped only when both are off. With one still on, Show_Hint
  // drops the other by itself.
  if (!actions || (g_hints.switches[5] != 1 && g_hints.switches[6] != 1)) return;
  int most = 0;
  const Lastfall* named = nullptr;
  for (int i = 0; i < actions->actions.count; ++i) {
    const auto* a = static_cast<const Einwirkung*>(actions->actions.items[i]);
    if (!a || !(a->flags & kEinwirkungFlagImperfektion)) continue;
    for (int j = 0; j < a->load_cases.count; ++j) {
      const auto* imperfection = static_cast<const Lastfall*>(a->load_cases.items[j]);
      if (!imperfection) continue;
      const int figures = imperfection->objects.count;
      // An imperfection given by its parameters acts without figures.
      if (figures == 0 && imperfection->param_kind != kLastfallParamsMode)
        Show_Hint(5, "Kein Imperfektionsbild in einer Imperfektion",
                  {Vuk_Format("In der Imperfektion ╬b%s╬r sind keine Imperfektionbilder angelegt!",
                              Shown_Name(imperfection->head).c_str()),
                   " ", "Die Berücksichtigung dieser Imperfektion bei der Berechnung ist daher wirkungslos."});
      // Only a larger number replaces the candidate, so for 2, 3 and 3 figures the hint names the
      // second imperfection.
      if (figures > most) {
        most = figures;
        named = imperfection;
      }
    }
  }
  // Below two figures there is nothing to point out. This also guarantees that named is set when
  // it is used below.
  if (most < 2) return;
  Show_Hint(6, "Mehrere Imperfektionsbilder in einer Imperfektion",
            {Vuk_Format("Es sind %d Imperfektionsbilder in der Imperfektion ╬b%s╬r angelegt!", most,
                        Shown_Name(named->head).c_str()),
             " ", "Bitte beachten Sie, das alle Imperfektionsbilder einer Imperfektion immer zusammen-",
             "wirkend angesetzt werden. Wenn Sie die Imperfektionsbilder unabhängig voneinander ",
             "untersuchen wollen, legen Sie je imperfektion nur ein imperfektionsbild an."});
}

void Check_Buckling_Situations() {
  const int* sw = g_hints.switches;
  // Saves counting load cases and walking the verifications when none of the four hints can
  // appear.
  if (sw[7] != 1 && sw[8] != 1 && sw[9] != 1 && sw[14] != 1) return;
  // These counts concern the whole model and are the same for each verification, so they are taken
  // once before the loop.
  const int accidental = Count_Load_Cases_Of_Class(kKlasseAussergewoehnlich);
  const int earthquake = Count_Load_Cases_Of_Class(kKlasseErdbeben);
  For_Active({7, 37, 47}, [&](Nachweis* v) {
    const std::string name = Shown_Name(v->head);
    int all = 0, acc = 0, eq = 0;
    For_Each_Collective(v, [&](const Lastkollektiv* c) {
      ++all;
      acc += Lastkollektiv_Is_Accidental(c) ? 1 : 0;
      eq += Lastkollektiv_Is_Earthquake(c) ? 1 : 0;
    });
    // What is left after taking off the accidental and earthquake collectives covers the
    // persistent and transient situation. Three collectives with one accidental and two earthquake
    // ones leave 0 and bring the hint, as does having no collectives.
    if (all - acc - eq <= 0)
      Show_Hint(14, "Knicksichereheitsnachweis ohne Bemessungssituation 'ständig und veränderlich'",
                {Vuk_Format("Im Knicksicherheitsnachweis ╬b%s╬r sind ╬bkeine╬r Lastkollketive bzw. ",
                            name.c_str()),
                 "Generierungsvorschriften angelegt, mit denen die ╬bBemessungssituation 'ständig und "
                 "veränderlich'╬r berücksichtigt wird."});
    // The hint needs both conditions: a model without accidental load cases has nothing that the
    // verification could have missed.
    if (acc == 0 && accidental > 0)
      Hint_Not_Taken_Up(7, "Sonderlast nicht im Knicksichereheitsnachweis berücksichtigt", "Sonderlast", accidental,
                        name, "!");
    if (eq == 0 && earthquake > 0)
      Hint_Not_Taken_Up(8, "Erdbebenlast nicht im Knicksichereheitsnachweis berücksichtigt", "Erdbeben", earthquake,
                        name, "!.");
    const int groups = Count_LastkollektivGruppen(v);
    // One rule for the persistent and transient situation plus one for each special class that has
    // load cases. Two accidental and one earthquake load case make 3, since the number of cases
    // within a class does not matter.
    const int needed = 1 + (accidental > 0 ? 1 : 0) + (earthquake > 0 ? 1 : 0);
    // Verifications without any generation rule are not reproached for having too few. Past this
    // line needed is at least 2, so at least one special class is present and the sentence built
    // below has a subject.
    if (groups <= 0 || groups >= needed) return;
    std::string first = "Es ";
    if (accidental > 0)
      first += accidental == 1 ? std::string("ist ein Sonderlastfall")
                               : Vuk_Format("sind %d Sonderlastfälle", accidental);
    // With one accidental and no earthquake load case the text becomes "Es ist ein Sonderlastfall
    // vorhanden."; the joining word is added when both classes are present.
    if (accidental > 0 && earthquake > 0) first += " und ";
    if (earthquake > 0)
      first += earthquake == 1 ? std::string("ist ein Erdbebenlastfall")
                               : Vuk_Format("sind %d Erdbebenlaställe", earthquake);
    first += " vorhanden.";
    Show_Hint(9, "Zuwenig Generierungsvorschriften für Knicksichereheitsnachweis",
              {first, " ",
               groups == 1
                   ? Vuk_Format("Im Nachweis ╬b%s╬r ist derzeit jedoch nur eine Generierungsvorschriften "
                                "angelegt!",
                                name.c_str())
                   : Vuk_Format("Im Nachweis ╬b%s╬r sind derzeit jedoch nur %d Generierungsvorschriften "
                                "angelegt!",
                                name.c_str(), groups),
               " ",
               "Es ist sinnvoll je Bemessungsituation eine Generierungsvorschriften anzulegen, wenn auch die "
               "Situation",
               Vuk_Format("'ständig und vorübergehend' zu berücksichtigen ist, sollten also %d "
                          "Generierungsvorschriften angelegt werden.",
                          needed)});
  });
}

void Check_Second_Order_Verifications() {
  // Outside a run of the verification library its flags are 0: a
  // verification takes part as it is switched.
  For_Active({988, 998}, [](Nachweis* v) {
    if (!Is_Nachweis_In_Run(Is_Nachweis_Active(v), v->type_id, 0, kProgramVariant)) return;
    const std::string name = Shown_Name(v->head);
    // The window bears the verification's name as title, yet switch 15 is common to both types:
    // ticking it away for one silences it for the others as well.
    Show_Hint(15, name.c_str(),
              {Vuk_Format("Die Berechnung des Nachweises ╬b%s╬r erfolgt nichtlinear nach", name.c_str()),
               Vuk_Format("Theorie II.Ordnung. Im Gegensatz zu den Knicksicherheitsnachweisen wird hier jedoch "
                          "╬c%d kein nicht-",
                          RED_CI),
               Vuk_Format("╬c%d lineares Materialverhalten durch Aufreißen des Betons berücksichtigt╬r!", RED_CI),
               " ", "Für die Ermittlung von Auflagergrößen zur Weiterleitung bzw. Bemessung von anderen Bauteilen",
               "(z.B. Einzelfundament), ist dieser Nachweis deshalb nicht geeignet."});
  });
}

void Check_Fire_Design_Tables() {
  For_Active({71, 81}, [](Nachweis* v) {
    int* settings = Fire_Settings(v, 1);
    if (!settings) return;
    // This message has no switch, because the user's setting is about to be replaced. It appears
    // once per verification, as the mode is 2 afterwards. The replacement is tested separately
    // below, so it also happens when no list can be opened.
    if (settings[0] < 2 && Open_Message_List() >= 0) {
      Collect_Message("Der Nachweis Brandschutz-Bemessung untstützt nur noch den Rechenmodus des "
                      "Tabellenverfahrens.");
      Ensure_Colours();
      Show_Always("Brandschutz Bemessung", g_hints.hint_colour);
    }
    // The tables know no other mode any more.
    if (settings[0] < 2) settings[0] = 2;
    // On a cantilever, type 71 gets its hint and type 81 none. Both stop here, so the length
    // limits below concern columns held at a further point.
    if (Is_Cantilever_System()) {
      if (v->type_id == 71)
        Show_Hint(11, "Brandschutz Bemessung",
                  {"Die tabellarische Brandschutz-Bemessung darf nach alter Norm ╬bnur für beidseitig gelagerte "
                   "Stützen╬b",
                   "verwendet werden.", " ",
                   "Bei dem aktuellen System handelt es sich aber um eine Kragstütze. Verwenden Sie deshalb besser "
                   "den",
                   "Nachweis 'Brandschutz-Knicksicherheit Z2'."});
      return;
    }
    if (v->type_id != 81) return;
    double l0fi = 0.0;
    const Abschnitt* section = Longest_Fire_Length(&l0fi);
    if (!section) return;
    // The data can be used without a test, since Longest_Fire_Length returns only sections that
    // have it.
    const int shape = Get_Abschnitt_Data(section)->querschnitt.kind;
    if (settings[0] == 2) {
      const bool circle = shape == kQuerschnittKreis, rectangle = shape == kQuerschnittRechteck;
      // The limits themselves are still allowed: a circle of 2.5 m passes, one of 2.8 m brings the
      // hint, and a rectangle of 2.8 m does not. Other shapes have no limit in this mode.
      if ((circle && l0fi > 2.5) || (rectangle && l0fi > 3.0))
        Show_Hint(12, "Brandschutz Bemessung",
                  {"Die tabellarische Brandschutz-Bemessung darf i.A. nur für beidseitig gelagerte Stützen mit "
                   "Ersatzlängen im",
                   Vuk_Format("Brandfall von ╬bl0,fi <= %.2f m (Rechteckquerschnitt)╬r bzw. ╬bl0,fi <= %.2f m "
                              "(Kreisquerschnitt)╬r verwendet werden.",
                              3.0, 2.5),
                   " ",
                   Vuk_Format("Für den Abschnitt %d (%s) ist jedoch eine Ersatzlänge mit l0,fi = %.2f m "
                              "vorgegeben.",
                              section->number, circle ? "Kreisquerschnitt" : "Rechteckquerschnitt", l0fi)});
    } else if (settings[0] == 3 && l0fi > 6.0) {
      // In mode 3 the limit of 6.0 m holds for every shape, so the text names the section without
      // its shape.
      Show_Hint(13, "Brandschutz Bemessung",
                {"Die Brandschutz-Bemessung nach Gleichung (5.7) darf nur für beidseitig gelagerte Stützen mit "
                 "einer",
                 Vuk_Format(" Ersatzlängen im Brandfall von ╬bl0,fi <= %.2f m ╬r verwendet werden.", 6.0), " ",
                 Vuk_Format("Für den Abschnitt %d ist jedoch eine Ersatzlänge mit l0,fi = %.2f m vorgegeben.",
                            section->number, l0fi)});
    }
  });
}

void Check_Hot_Design_Method() {
  For_Active({72, 82}, [](Nachweis* v) {
    // Two integers are required because the method is the second one; with fewer the verification
    // is passed over.
    const int* settings = Fire_Settings(v, 2);
    if (!settings) return;
    const char* title = "Rechenmethode für Heißbemessung";
    const int number = v->head.number;
    // Method 1 brings its hint for any system, while 2 and 3 were developed for cantilevers and
    // are mentioned only when the column is something else. Other values need no hint.
    switch (settings[1]) {
      case 1:
        Show_Hint(10, title, {"Für den Brandschutznachweis ist die Isothermenmethode in Deutschland nicht zugelassen."});
        break;
      case 2:
        if (!Is_Cantilever_System())
          Show_Hint(16, title,
                    {Vuk_Format("Bei den Optionen des Nachweis %d wurde das Verfahren nach Cyllok/Aachenbach gewählt.",
                                number),
                     "Dieses wurde speziell für Kragstützen entwickelt.", " ",
                     "Nur das Zonenverfahren unterliegt keinen Einschränkungen bezüglich des Systems."});
        break;
      case 3:
        if (!Is_Cantilever_System())
          Show_Hint(17, title,
                    {Vuk_Format("Bei den Optionen des Nachweis %d wurde das Verfahren nach Zilch/Müller/Reitmayer "
                                "gewählt.",
                                number),
                     "Dieses wurde speziell für Kragstützen entwickelt.", " ",
                     "U.E. kann es jedoch auch zur Heißbemessung von allgemeinen Stützensystemen verwendet werden.",
                     " ", "Nur das Zonenverfahren unterliegt keinen Einschränkungen bezüglich des Systems."});
        break;
      default: break;
    }
  });
}
