/*
 * Compares complete label texts for records that cover the branches of the label functions. Two
 * small templates turn a label call into a string, so an expectation reads as function, record,
 * flags and text. The fixture Labelled supplies ordinary, collecting, per-section and imperfection
 * load cases plus one without action; the second test builds a verification tree with owned and
 * free-standing collectives. Cutting is checked at the caller's buffer as well as at the work
 * buffer.
 */
#include "tarvextr/actions/loadlabel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tarvextr/testing/einw_testing.h"

namespace loadlabel_test {

using einw_testing::Container;

template <typename Record>
std::string Short(int (*label)(char*, int, const Record*), const Record* record, int length = 300) {
  // The buffer must be larger than any length passed in, since the label function trusts the
  // length and not the real size.
  char buffer[400];
  label(buffer, length, record);
  return buffer;
}

template <typename Record>
std::string Long(int (*label)(char*, int, const Record*, int), const Record* record, int flags, int length = 400) {
  // The default length of 400 exceeds the work buffer of 300, so a long text is cut by the work
  // buffer and not by this one.
  char buffer[400];
  label(buffer, length, record, flags);
  return buffer;
}

// The members are initialised in the order written, so the two actions must stand before the load
// cases that are added to them. The orphan belongs to no action and is therefore freed here and
// not with the container.
struct Labelled : Container {
  Einwirkung* a3 = Action(1, kKlasseVeraenderlich, 3, "Schnee und Eis");
  Einwirkung* imp = Action(1, kKlasseStaendig, 4, "Imperfektionen");
  Lastfall* l12 = Case(a3, 1, 12, "Schnee");
  Lastfall* s = Case(a3, kLastfallSumme, 0, "S");
  Lastfall* part = Case(a3, kLastfallAbschnitt, 12, "2");
  // Imperfektion_Number turns the index 2 into a load-case number; the label code turns it back,
  // which is why "I2" is expected and not the stored number.
  Lastfall* i2 = Case(imp, 1, Imperfektion_Number(2), "Schiefstellung");
  Lastfall* i_sum = Case(imp, kLastfallSumme, Imperfektion_Number(1), "Vorkruemmung");
  Lastfall* i_part = Case(imp, kLastfallAbschnitt, Imperfektion_Number(3), "1");
  Lastfall* orphan = Create_Lastfall(1, 12, 12, nullptr, 0, nullptr, nullptr, nullptr);
  // The flag on the action is what makes its load cases imperfections for the labels; the name
  // "Imperfektionen" alone has no such effect.
  Labelled() { imp->flags |= kEinwirkungFlagImperfektion; }
  ~Labelled() { Free_Lastfall(orphan); }
};

TEST(Labels, LoadCasesAndActions) {
  Labelled l;
  // A row pairs one load case with its short label, which takes no flags, and the long label for
  // the given flags. Flags 7 are 1 + 2 + 4: number and name of the load case with the action's
  // number in front. Without action, bit 4 adds nothing.
  struct Row {
    const char* name;
    const Lastfall* lf;
    const char* short_label;
    int flags;
    const char* long_label;
  } rows[] = {
      {"load case 12 of action 3", l.l12, "E3/L12", 7, "Einwirkung 3: Lastfall 12: Schnee"},
      {"with the action's name", l.l12, "E3/L12", 15, "Einwirkung 3: Schnee und Eis: Lastfall 12: Schnee"},
      {"number only", l.l12, "E3/L12", 1, "Lastfall 12"},
      {"without action", l.orphan, "E0/L12", 7, "Lastfall 12"},
      {"collecting load case", l.s, "E3/S", 3, "Einwirkung 3 [S]"},
      {"collecting load case, no bits", l.s, "E3/S", 4, "?????"},
      {"per-section load case", l.part, "E3/L12/2", 1, "Lastfall 12 [2]"},
      {"imperfection 2", l.i2, "I2", 3, "Imperfektion 2: Schiefstellung"},
      {"imperfection 2, no bits", l.i2, "I2", 4, "?????"},
      {"imperfection sum", l.i_sum, "Imp/Vorkruemmung", 0, "Imperfektion [Vorkruemmung]"},
      {"imperfection per section", l.i_part, "I3/1", 0, "Imperfektion 3 [1]"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Short(Short_Label_Lastfall, r.lf), r.short_label) << r.name;
    EXPECT_EQ(Long(Label_Lastfall, r.lf, r.flags), r.long_label) << r.name;
  }
  char buffer[8];
  EXPECT_EQ(Short_Label_Lastfall(buffer, 6, l.l12), 1);
  EXPECT_STREQ(buffer, "E3/L1") << "a buffer of 6 takes 5 characters";
  // Filling the buffer with 'x' makes any write visible: even a lone terminator would change the
  // first character.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(Short_Label_Lastfall(buffer, 0, l.l12), 0);
  EXPECT_EQ(buffer[0], 'x') << "length 0: nothing written";
  EXPECT_EQ(Short_Label_Lastfall(buffer, 8, nullptr), 0);
  EXPECT_STREQ(buffer, "?????");

  EXPECT_EQ(Short(Short_Label_Einwirkung, static_cast<const Einwirkung*>(l.a3)), "Einw. 3");
  EXPECT_EQ(Short(Short_Label_Einwirkung, static_cast<const Einwirkung*>(l.imp)), "Imperfektionen");
  EXPECT_EQ(Long(Label_Einwirkung, static_cast<const Einwirkung*>(l.imp), 1), "Imperfektionen") << "whatever the flags";
  EXPECT_EQ(Long(Label_Einwirkung, static_cast<const Einwirkung*>(l.a3), 3), "Einwirkung 3: Schnee und Eis");
  EXPECT_EQ(Label_Einwirkung_Guarded(nullptr, 10, l.a3, 3), 0);
  EXPECT_EQ(Label_Einwirkung(buffer, 8, nullptr, 3), 0);
  EXPECT_STREQ(buffer, "?????");
  // An empty name is treated as a missing one.
  l.a3->head.name[0] = '\0';
  EXPECT_EQ(Long(Label_Einwirkung, static_cast<const Einwirkung*>(l.a3), 3), "Einwirkung 3");
  // The words can be replaced; the short forms take their first letters.
  Set_Label_Words("Belastung", "Vorverformung");
  // The words stay in the library context until they are replaced again, so expectations placed
  // after this point see "Belastung" and "Vorverformung".
  EXPECT_EQ(Short(Short_Label_Lastfall, static_cast<const Lastfall*>(l.l12)), "E3/B12");
  EXPECT_EQ(Long(Label_Lastfall, static_cast<const Lastfall*>(l.i2), 1), "Vorverformung 2");
}

TEST(Labels, VerificationObjects) {
  Nachweise* tree = New_Nachweise();
  Nachweis* v = Create_Nachweis_In(tree, 0, 2, 2, "Biegung", 41, nullptr);
  Lastkollektiv* wind = Create_Lastkollektiv_In(v, 2, 5, 5, "Wind links");
  Extremierung* e = Create_Extremierung_In(v, 2, 4, 4, "Grund");
  LastkollektivGruppe* g = Create_LastkollektivGruppe_In(v, 0, 1, 1, "Regel", 0, nullptr);
  // Created outside the tree and linked by hand, so it knows its owner and group while the tree
  // does not list it; it has to be freed separately below. Its own name must not show up in any
  // label.
  Lastkollektiv* generated = Create_Lastkollektiv(2, 7, 7, "eigener Name");
  generated->verification = v;
  generated->group = g;
  Lastkollektiv* alone = Create_Lastkollektiv(2, 8, 8, nullptr);
  EXPECT_EQ(Long(Label_Lastkollektiv, static_cast<const Lastkollektiv*>(wind), 7),
            "Nachweis 2: Lastkollektiv 5: Wind links");
  EXPECT_EQ(Long(Label_Lastkollektiv, static_cast<const Lastkollektiv*>(generated), 7),
            "Nachweis 2: Generierungsvorschrift 1: Regel: Lastkollektiv 7");
  EXPECT_EQ(Long(Label_Lastkollektiv, static_cast<const Lastkollektiv*>(generated), 4),
            "Nachweis 2: Lastkollektiv 7") << "joined after the prefix also without bit 0";
  EXPECT_EQ(Long(Label_Lastkollektiv, static_cast<const Lastkollektiv*>(alone), 7), "Lastkollektiv 8");
  EXPECT_EQ(Long(Label_Extremierung, static_cast<const Extremierung*>(e), 15), "Nachweis 2: Biegung: Extremierung 4: Grund");
  EXPECT_EQ(Long(Label_LastkollektivGruppe, static_cast<const LastkollektivGruppe*>(g), 5),
            "Nachweis 2: Generierungsvorschrift 1");
  // The owner's name follows its number only: without bit 2 there is no
  // prefix at all.
  EXPECT_EQ(Long(Label_Extremierung, static_cast<const Extremierung*>(e), 9), "Extremierung 4");
  // Flags 11 are 1 + 2 + 8: bit 8 without bit 4 is ignored, so the owner's name does not appear.
  EXPECT_EQ(Long(Label_Lastkollektiv, static_cast<const Lastkollektiv*>(wind), 11), "Lastkollektiv 5: Wind links");
  EXPECT_EQ(Long(Label_LastkollektivGruppe, static_cast<const LastkollektivGruppe*>(g), 13),
            "Nachweis 2: Biegung: Generierungsvorschrift 1");
  EXPECT_EQ(Long(Label_Nachweis, static_cast<const Nachweis*>(v), 3), "Nachweis 2: Biegung");
  EXPECT_EQ(Short(Short_Label_Nachweis, static_cast<const Nachweis*>(v)), "Nachw. 2");
  EXPECT_EQ(Short(Short_Label_Extremierung, static_cast<const Extremierung*>(e)), "NW2/EX4");
  EXPECT_EQ(Short(Short_Label_LastkollektivGruppe, static_cast<const LastkollektivGruppe*>(g)), "NW2/LG1");
  EXPECT_EQ(Short(Short_Label_Lastkollektiv, static_cast<const Lastkollektiv*>(generated)), "NW2/LG1/LK7");
  EXPECT_EQ(Short(Short_Label_Lastkollektiv, static_cast<const Lastkollektiv*>(alone)), "LK8");
  // A bare nullptr would not let the compiler deduce the record type, hence the cast.
  EXPECT_EQ(Long(Label_Extremierung, static_cast<const Extremierung*>(nullptr), 7), "?????");

  // Two names of 199 characters overflow the work buffer: cut to 299.
  const std::string a(199, 'a'), b(199, 'b');
  Set_VUKParam(0, 2, 2, a.c_str(), &v->head);
  Set_VUKParam(0, 1, 1, b.c_str(), &g->head);
  char buffer[400];
  // The prefix and first name take 12 + 199 = 211 characters, the group part 28 more, so 60 of the
  // 199 'b' characters fit into 299. "Lastkollektiv 7" is lost, yet the answer is 1.
  ASSERT_EQ(Label_Lastkollektiv(buffer, 400, generated, 15), 1);
  const std::string full = "Nachweis 2: " + a + ": Generierungsvorschrift 1: " + b + ": Lastkollektiv 7";
  EXPECT_EQ(std::string(buffer), full.substr(0, 299));
  Free_Lastkollektiv(generated);
  Free_Lastkollektiv(alone);
  Free_Nachweise(tree);
}

}  // namespace
