// The number fields of the pile's dialogs: what a user types that is no
// finite number or lies outside a field's range is answered at the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "geotech/boden.h"
#include "itools/ombu.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "platform/scripted_user.h"
#include "tarvextr/actions/loadcase.h"
#include "vank/itereinst.h"

namespace pfh_dialog_fields_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;

enum class Dialog { kGeometrie, kBoden, kBelastung, kAllgemein, kNachweise, kWiderstandslinie };

// The number fields of the pile's dialogs as the user types into them: a
// text that is no finite number, or a value outside a field's range, is
// answered at the field and never reaches the records.
class DialogNumberFieldTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override { Install_PfhLastfall_Ops(); }
  void SetUp() override {
    PfhDialogTest::SetUp();
    const double head[6] = {40.0, 0.0, 800.0, 0.0, 10.0, 0.0};
    load_case_ = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", head);
    Start_Values();
    // The hints on confirming (empirical values, H_x with M_y) have their
    // own tests.
    Pfh_Hinweis_Flags()[5] = Pfh_Hinweis_Flags()[17] = 0;
  }
  // Head 0, foot 11: l = 11; z0 1 with the water at 4: t_GW = 3; head loads
  // N 800, Q 40, M 10.
  void Start_Values() {
    Pile().head[2] = 0.0;
    Pile().foot[2] = 11.0;
    Pile().specific_weight = 25.0;
    Soil().z0 = 1.0;
    Soil().Grundwasser_Tiefe = Soil().Grundwasser_Tiefe_Unten = 4.0;
    Head().force[0] = 40.0;
    Head().force[2] = 800.0;
    Head().moment[1] = 10.0;
  }
  static BodenProfil& Soil() { return *Current_Pfahl_Boden(); }
  PfhLastfall& Head() { return *Get_PfhLastfall(load_case_); }

  // Runs the dialog with the script and confirms it at the end.
  static int Run(Dialog dialog, const std::string& script) {
    const std::string confirmed = script + "click \"bestätigen\"\n";
    switch (dialog) {
      case Dialog::kGeometrie:
        return Run_Dialog("Pfahlgeometrie", "geometrie", [] { return Edit_Pfahlgeometrie(); }, confirmed);
      case Dialog::kBoden:
        return Run_Dialog("Boden", "boden", [] { return Edit_Bodenkennwerte(); }, confirmed);
      case Dialog::kBelastung:
        return Run_Dialog("Belastung", "belastung", [] { return Edit_Pfahlbelastung(); }, confirmed);
      case Dialog::kAllgemein:
        return Run_Dialog("Allgemeine Einstellungen", "allgemein", [] { return Edit_Allgemeine_Einstellungen(); },
                          confirmed);
      case Dialog::kNachweise:
        return Run_Dialog("Nachweisoptionen", "nachweisoptionen", [] { return Edit_Nachweisoptionen(); }, confirmed);
      case Dialog::kWiderstandslinie:
        return Run_Dialog("Kraft-Setzungs-Beziehung  vorgeben", "widerstandslinie",
                          [] { return Edit_Widerstandslinie(); }, confirmed);
    }
    return -1;
  }

  Lastfall* load_case_ = nullptr;
};

struct Field {
  const char* name;
  Dialog dialog;
  const char* label;
  double shown;                                     // the value before and after
  std::function<double()> stored;  // what the records hold after "bestätigen"
};

// Each text is typed and refused with its message, the field still shows
// its value after Esc, and the confirmed records hold it.
TEST_F(DialogNumberFieldTest, ATextThatIsNoFiniteNumberIsRefusedAtTheField) {
  const Field fields[] = {
      {"head", Dialog::kGeometrie, "Kopf", 0.0, [] { return Pile().head[2]; }},
      {"foot", Dialog::kGeometrie, "Fuß", 11.0, [] { return Pile().foot[2]; }},
      {"length", Dialog::kGeometrie, "l", 11.0, [] { return Pile().foot[2]; }},
      {"unit weight", Dialog::kGeometrie, "└", 25.0, [] { return Pile().specific_weight; }},
      {"ground level", Dialog::kBoden, "0", 1.0, [] { return Soil().z0; }},
      {"water depth", Dialog::kBoden, "GW", 3.0,
       [] { return Soil().Grundwasser_Tiefe - Soil().z0; }},
      {"normal force", Dialog::kBelastung, "Normalkraft 1", 800.0,
       [this] { return Head().force[2]; }},
      {"shear force", Dialog::kBelastung, "Querkraft 1", 40.0, [this] { return Head().force[0]; }},
      {"moment", Dialog::kBelastung, "Moment 1", 10.0, [this] { return Head().moment[1]; }},
  };
  const char* const refused[] = {"1e999", "-1e999", "inf", "nan", "abc"};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    std::string script;
    for (const char* text : refused) {
      script += std::string("set \"") + f.label + "\" " + text + "\n";
      script += std::string("expect message \"FEHLER: Die Eingabe '") + text + "' ist keine gültige Zahl!\"\n";
      script += "key ESC\n";
      script += std::string("expect value \"") + f.label + "\" " + std::to_string(f.shown) + "\n";
    }
    EXPECT_EQ(Run(f.dialog, script), 1);
    EXPECT_EQ(f.stored(), f.shown);
  }
}

// Below its range a field says so at once: the unit weight and the water
// depth are clamped to 0 (water at z0), as the other limited fields are;
// a negative length is refused and the pile keeps its foot.
TEST_F(DialogNumberFieldTest, AValueBelowAFieldsRangeIsAnsweredAtTheField) {
  const struct {
    Field field;
    const char* typed;
    const char* message;
  } cases[] = {
      {{"unit weight", Dialog::kGeometrie, "└", 0.0, [] { return Pile().specific_weight; }},
       "-5",
       "HINWEIS: Die Wichte des Pfahls darf den Wert 0.00 nicht unterschreiten."},
      {{"water depth", Dialog::kBoden, "GW", 0.0,
        [] { return Soil().Grundwasser_Tiefe - Soil().z0; }},
       "-3",
       "HINWEIS: Die Tiefe des Grundwasserstandes darf den Wert 0.00 nicht unterschreiten."},
      {{"length", Dialog::kGeometrie, "l", 11.0, [] { return Pile().foot[2]; }},
       "-3",
       "HINWEIS: Die Pfahllänge darf den Wert 0.00 nicht unterschreiten."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.name);
    const Field& f = c.field;
    EXPECT_EQ(Run(f.dialog, std::string("set \"") + f.label + "\" " + c.typed + "\n" +  //
                                "expect message \"" + c.message + "\"\n" +              //
                                "expect value \"" + f.label + "\" " + std::to_string(f.shown) + "\n"),
              1);
    EXPECT_EQ(f.stored(), f.shown);
  }
}

// A finite number beyond any pile ("1e200", "1e308") is reported at the
// field with its bound and clamped to it, so that nothing derived from it
// (the foot, the beam's points, the design forces) overflows; the
// confirmed records hold the bound. Below the head a foot is refused as
// ever ("Der z,Fuß darf nicht kleiner z,Kopf sein"); a negative length,
// weight or depth has its own test above.
TEST_F(DialogNumberFieldTest, AHugeValueIsClampedToTheFieldsBoundWithItsMessage) {
  const struct {
    Field field;
    double bound;         // the upper bound; the lower one is -bound
    const char* name;     // in the message
    bool negative_too;    // whether -1e200 meets the lower bound
  } fields[] = {
      {{"head", Dialog::kGeometrie, "Kopf", 0.0, [] { return Pile().head[2]; }}, 1000.0,
       "Die Z-Koordinate des Pfahlkopfes", true},
      // The foot may lie a pile's length below the head's bound.
      {{"foot", Dialog::kGeometrie, "Fuß", 0.0, [] { return Pile().foot[2]; }}, 2000.0,
       "Die Z-Koordinate des Pfahlfußes", false},
      {{"length", Dialog::kGeometrie, "l", 0.0, [] { return Pile().foot[2] - Pile().head[2]; }}, 1000.0,
       "Die Pfahllänge", false},
      {{"unit weight", Dialog::kGeometrie, "└", 0.0, [] { return Pile().specific_weight; }}, 100.0,
       "Die Wichte des Pfahls", false},
      {{"ground level", Dialog::kBoden, "0", 0.0, [] { return Soil().z0; }}, 1000.0,
       "Die z-Koordinate der Oberkante des gewachsenen Bodens", true},
      {{"water depth", Dialog::kBoden, "GW", 0.0, [] { return Soil().Grundwasser_Tiefe - Soil().z0; }}, 1000.0,
       "Die Tiefe des Grundwasserstandes", false},
      {{"normal force", Dialog::kBelastung, "Normalkraft 1", 0.0, [this] { return Head().force[2]; }}, 999999.0,
       "Die Normalkraft", true},
      {{"shear force", Dialog::kBelastung, "Querkraft 1", 0.0, [this] { return Head().force[0]; }}, 999999.0,
       "Die Querkraft", true},
      {{"moment", Dialog::kBelastung, "Moment 1", 0.0, [this] { return Head().moment[1]; }}, 999999.0,
       "Das Moment", true},
  };
  for (const auto& f : fields) {
    for (const char* typed : {"1e200", "-1e200", "1e308"}) {
      const bool below = typed[0] == '-';
      if (below && !f.negative_too) continue;
      SCOPED_TRACE(std::string(f.field.name) + " " + typed);
      Start_Values();
      const double limit = below ? -f.bound : f.bound;
      const std::string message = std::string("HINWEIS: ") + f.name + " darf den Wert " +
                                  (below ? "-" : "") + std::to_string(static_cast<long>(f.bound)) + ".00 nicht " +
                                  (below ? "unterschreiten." : "überschreiten.");
      EXPECT_EQ(Run(f.field.dialog, std::string("set \"") + f.field.label + "\" " + typed + "\n" +  //
                                        "expect message \"" + message + "\"\n" +                          //
                                        "expect value \"" + f.field.label + "\" " + std::to_string(limit) + "\n"),
                1);
      EXPECT_EQ(f.field.stored(), limit);
    }
  }
}

// The same for the fields that took any number as typed: the foot widening,
// the sleeve's levels and reduction factor, the springs at the head, the
// fill, the water-level range, the free bedding course, the load dialog's
// eccentricity and skin-friction limits, the general settings' drawing
// range and layer colours, the verification options' reinforcement,
// buckling and admissible displacements, and the given resistance line.
// 1e200 in the foot's diameter ended the calculation with an empty result list, in a
// spring it stood in the list as 99999999, as fill height it was printed
// with 198 digits and the fill ignored.
TEST_F(DialogNumberFieldTest, AHugeValueInAnOpenFieldIsClampedToItsBound) {
  const struct {
    const char* name;
    Dialog dialog;
    const char* script;  // what opens the field
    const char* label;
    double bound;
    const char* message;  // the bound as the message writes it, and the field's name
    std::function<void()> setup;
    std::function<double()> stored;  // none: the field keeps it in the pile's section, which
                                     // the fixture has not; the field shows the bound
  } fields[] = {
      {"foot diameter", Dialog::kGeometrie, "", "Fußdurchmesser", 9.99, "Der Fußdurchmesser darf den Wert 9.99",
       [] {
         Pile().pile_kind = kBohrpfahl;
         Pile().enlarged_base = 1;
       },
       [] { return Pile().base_diameter; }},
      {"widening length", Dialog::kGeometrie, "", "Länge der Erweiterung", 1000.0, "Die Länge der Erweiterung darf den Wert 1000.00",
       [] {
         Pile().pile_kind = kBohrpfahl;
         Pile().enlarged_base = 1;
       },
       [] { return Pile().base_length; }},
      {"sleeve top", Dialog::kGeometrie, "", "o", 2000.0, "Die obere z-Koordinate der Hülse darf den Wert 2000.00",
       [] {
         Pile().pile_kind = kBohrpfahl;
         Pile().casing = 1;
       },
       [] { return Pile().casing_top_z; }},
      {"sleeve bottom", Dialog::kGeometrie, "", "u", 2000.0,
       "Die untere z-Koordinate der Hülse darf den Wert 2000.00",
       [] {
         Pile().pile_kind = kBohrpfahl;
         Pile().casing = 1;
       },
       [] { return Pile().casing_bottom_z; }},
      {"head spring", Dialog::kGeometrie, "tab \"Kopfeinspannung\"\n", "c", 99999999.0,
       "Die Federsteifigkeit darf den Wert 99999999.00", [] { Pile().head_support[0] = 1; },
       [] { return Pile().head_spring[0]; }},
      {"fill height", Dialog::kBoden, "", "Höhe der Aufschüttung", 1000.0, "Die Höhe der Aufschüttung darf den Wert 1000.00",
       [] { Soil().Aufschuettung = 1; }, [] { return Soil().Aufschuettung_Hoehe; }},
      {"fill unit weight", Dialog::kBoden, "", "Wichte der Aufschüttung", 100.0, "Die Wichte der Aufschüttung darf den Wert 100.00",
       [] { Soil().Aufschuettung = 1; }, [] { return Soil().Aufschuettung_Wichte; }},
      {"water-level range", Dialog::kBoden, "", "h", 1000.0, "Die Grundwasserschwankung darf den Wert 1000.00",
       [] {
         Soil().Grundwasser_Variabel = 1;
         Soil().Grundwasser_Schwankung = 1;
         Soil().Grundwasser_Tiefe_Unten = Soil().Grundwasser_Tiefe + 1.0;
       },
       [] { return Soil().Grundwasser_Tiefe_Unten - Soil().Grundwasser_Tiefe; }},
      {"sleeve reduction", Dialog::kGeometrie, "tab \"Schaft\"\n", "n,red", 1.0,
       "Der Reduktionsfaktor der negativen Mantelreibung darf den Wert 1.00",
       [] {
         Pile().pile_kind = kBohrpfahl;
         Pile().casing = 1;
       },
       [] { return Pile().casing_reduction; }},
      {"free bedding course", Dialog::kBoden,
       "tab \"E-Modul und Bettung\"\nclick \"direkt vorgeben\"\nsheet \"Startwert der Bettung vorgeben\"\n"
       "click \"frei\"\nclick \"neue Zeile anfügen\"\n",
       "[MN/m³] 1", 999.0, "Der Bettungsmodul darf den Wert 999.00", [] {},
       [] { return Pile().bedding_count == 1 ? Pile().bedding_values[0] / 1000.0 : -1.0; }},
      // The layer table's cells are found by their units and rows.
      {"layer's thickness", Dialog::kBoden, "tab \"Allgemein\"\n", "m 1", 999.99,
       "Die Schichtdicke darf den Wert 999.99", [] {}, [] { return Soil().Schichten[0].Schichtdicke; }},
      {"layer's friction angle", Dialog::kBoden, "tab \"Allgemein\"\n", "° 1", 89.9,
       "Der Reibungswinkel darf den Wert 89.9", [] {}, [] { return Soil().Schichten[0].Reibungswinkel; }},
      {"eccentricity", Dialog::kBelastung, "", "mit e", 99.9, "Die Ausmitte darf den Wert 99.9",
       [] {
         Pile().transverse_loading = 1;
         Pile().eccentricity_mode = 2;
       },
       [] { return Pile().eccentricity * 100.0; }},
      {"negative skin friction's limit", Dialog::kBelastung, "tab \"Mantelreibung\"\n", "n,k,max", 999.99,
       "Der Maximalwert der negativen Mantelreibung darf den Wert 999.99",
       [] {
         Pile().negative_skin_friction = 1;
         Pile().neg_friction_limit_mode = 2;
       },
       [] { return Pile().neg_friction_limit; }},
      {"limit depth", Dialog::kBelastung, "tab \"Mantelreibung\"\n", "gr", 99.99, "Die Grenztiefe darf den Wert 99.99",
       [] {
         Pile().negative_skin_friction = 1;
         Pile().limit_depth_auto = 0;
       },
       [] { return Pile().limit_depth; }},
      {"drawing range", Dialog::kAllgemein, "tab \"Systemdarst.\"\n", "min z", 999.0,
       "Der Darstellungsbereich darf den Wert 999.0", [] { Current_PfhParam()->range_mode = 1; },
       [] { return Current_PfhParam()->range[4]; }},
      {"layer colour", Dialog::kAllgemein, "tab \"Systemdarst.\"\n", "Zeile 1 Feld 1", 255.0,
       "Der Farbanteil darf den Wert 255", [] {},
       [] {
         int r = 0, g = 0, b = 0;
         Pfahl_Farbe_Rgb(Current_PfhParam()->colours[0], &r, &g, &b);
         return static_cast<double>(r);
       }},
      {"basic reinforcement", Dialog::kNachweise, "", "s0", 999.99, "Die Grundbewehrung darf den Wert 999.99",
       [] { Pile().transverse_loading = 1; },
       nullptr},
      {"edge distance", Dialog::kNachweise, "", "Stahlrandabstand", 999.9,
       "Der Stahlrandabstand darf den Wert 999.9", [] { Pile().transverse_loading = 1; },
       nullptr},
      // A ratio of the concrete's area.
      {"maximum reinforcement ratio", Dialog::kNachweise, "", "l", 100.0,
       "Der maximale Bewehrungsgrad darf den Wert 100.0", [] { Pile().transverse_loading = 1; },
       [] { return Current_Iteration_Settings()->rho_max * 100.0; }},
      {"given minimum reinforcement", Dialog::kNachweise, "", "sl,min", 9.99,
       "Die Mindestlängsbewehrung darf den Wert 9.99",
       [] {
         Pile().transverse_loading = 1;
         Pile().pile_kind = kBohrpfahl;
         Pile().min_reinforcement = 2;
       },
       [] { return Pile().min_reinforcement_given; }},
      {"buckling's reinforcement step", Dialog::kNachweise, "", "s", 999.99,
       "Die maximale Erhöhung der Bewehrung darf den Wert 999.99",
       [] {
         Pile().transverse_loading = 1;
         Current_PfhParam()->buckling_check = 1;
       },
       [] { return Current_PfhParam()->buckling_step_area * 10000.0; }},
      {"effective-length factor", Dialog::kNachweise, "", "╗", 9.99, "Der Ersatzlängenbeiwert darf den Wert 9.99",
       [] {
         Pile().transverse_loading = 1;
         Current_PfhParam()->buckling_check = 1;
         Pile().imperfection_mode = 1;
       },
       [] { return Pile().effective_length_factor; }},
      {"head deflection", Dialog::kNachweise, "", "a", 99.99, "Die Kopfauslenkung darf den Wert 99.99",
       [] {
         Pile().transverse_loading = 1;
         Current_PfhParam()->buckling_check = 1;
         Pile().imperfection_mode = 2;
       },
       [] { return Pile().head_deflection * 1000.0; }},
      {"admissible settlement", Dialog::kNachweise, "tab \"Nachweis\"\n", "2, Druck", 999.9,
       "Die aufnehmbare Pfahlkopfsetzung darf den Wert 999.9", [] {},
       [] { return Pile().reserve_values[2] * 100.0; }},
      {"admissible heave", Dialog::kNachweise, "tab \"Nachweis\"\n", "2, Zug", 999.9,
       "Die aufnehmbare Pfahlkopfhebung darf den Wert 999.9", [] {},
       [] { return Pile().reserve_values[3] * 100.0; }},
      {"admissible transverse displacement", Dialog::kNachweise, "tab \"Nachweis\"\n", "2", 999.9,
       "Die aufnehmbare Verschiebung quer zur Pfahlachse darf den Wert 999.9", [] { Pile().transverse_loading = 1; },
       [] { return Pile().permissible_head_displacement * 100.0; }},
      {"admissible rotation", Dialog::kNachweise, "tab \"Nachweis\"\n", "┌", 99.99,
       "Die aufnehmbare Verdrehung darf den Wert 99.99", [] { Pile().torsion = 1; },
       [] { return Pile().reserve_value; }},
      {"line's settlement", Dialog::kWiderstandslinie, "click \"neue Zeile anfügen\"\n", "[cm] 1", 999.99,
       "Die Setzung darf den Wert 999.99", [] {},
       [] { return Pile().given_count == 1 ? Pile().given_b[0] * 100.0 : -1.0; }},
      {"line's resistance", Dialog::kWiderstandslinie, "click \"neue Zeile anfügen\"\n", "[kN] 1", 99999.99,
       "Der Widerstand darf den Wert 99999.99",
       [] {
         Tool_Free(&Pile().given_a);
         Tool_Free(&Pile().given_b);
         Pile().given_count = 0;
       },
       [] { return Pile().given_count == 1 ? Pile().given_a[0] : -1.0; }},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    Start_Values();
    f.setup();
    // The hints on confirming the verification options have their own tests.
    if (f.dialog == Dialog::kNachweise) Pfh_Hinweis_Flags()[1] = Pfh_Hinweis_Flags()[19] = 0;
    // The spring's field is found by the text before it, not read back by it.
    const std::string shown =
        f.dialog == Dialog::kGeometrie && std::string(f.label) == "c"
            ? ""
            : "expect value \"" + std::string(f.label) + "\" " + std::to_string(f.bound) + "\n";
    // The bedding course's sheet is confirmed on its own.
    const std::string close =
        std::string(f.script).find("sheet") != std::string::npos ? "click \"bestätigen\"\nsheet \"Boden\"\n" : "";
    EXPECT_EQ(Run(f.dialog, std::string(f.script) + "set \"" + f.label + "\" 1e200\n" +
                                "expect message \"HINWEIS: " + f.message + " nicht überschreiten.\"\n" + shown +
                                close),
              1);
    if (f.stored) EXPECT_NEAR(f.stored(), f.bound, 1e-9 * f.bound);
  }
}

}  // namespace pfh_dialog_fields_test
