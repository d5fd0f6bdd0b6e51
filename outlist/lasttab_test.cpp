#include "outlist/lasttab.h"

#include <gtest/gtest.h>

#include <string>

#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "outlist/imperftab.h"
#include "outlist/lastdaten.h"
#include "outlist/olisel.h"
#include "outlist/testing/vank_chain.h"
#include "platform/testing/test_files.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace lasttab_test {

using testing_files::Written;

using testing_files::Count;
using testing_files::Has;

// Actions with load cases in the current container, on a chain of sections.
struct Loads {
  vank_chain::Chain chain;
  Einwirkung* action;
  explicit Loads(std::initializer_list<double> lengths) {
    Install_Load_Types();
    chain.Build(lengths);
    action = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 0, 1, 1, "Q", 0, nullptr);
  }
  Lastfall* Case(int number) { return Add_New_Lastfall(action, 1, number, number, "LF", 0, nullptr, nullptr); }
  // A single load of the kind of the list (7: force X and moment Y).
  Einzellast* Single(Lastfall* lc, int section, double u, int picture, double f, double m, double angle) {
    auto* s = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
    s->section = section;
    s->local_x = u;
    s->aux->picture = picture;
    s->aux->load[0] = f;
    s->aux->load[3] = m;
    s->aux->geometry[4] = angle;
    return s;
  }
  Linienlast* Line(Lastfall* lc, int start, int end, int picture, double qu, double qo) {
    auto* l = static_cast<Linienlast*>(Add_New_Lastobjekt(lc, kLoadTypeLinienlast, nullptr)->data);
    l->start = start;
    l->end = end;
    l->aux->picture = picture;
    l->aux->start[0] = qu;
    l->aux->end[0] = qo;
    return l;
  }
};

std::string Chapter() {
  return Written([](FILE* f) { Write_Lastbilder_Kapitel(f); });
}

TEST(LoadTablesTest, PointLoadRowsNameCaseAnchorAndValues) {
  Loads l({4.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Set_Output_Selected(kSelLastbilder, 0);
  // Picture 1 of the pile convention is kind 7.
  l.Single(l.Case(3), 0, 1.5, 1, 10.0, 5.0, 30.0);
  l.Single(l.Case(50003), 0, 2.0, 1, 1.0, 0.0, 0.0);
  const std::string text = Chapter();
  EXPECT_EQ(text.find("#CONTENTS\n Beschreibung der Lastbilder\n\n#SHOWGRAFIC\n1 0 0\n Verzeichnis der Punktlasten\n"),
            0u);
  EXPECT_TRUE(Has(text, "     3       A      1.500     0.000     0.000   R     F\316\\X\316r  =     10.000 kN   "
                        "M\316\\Y\316r  =      5.000 kNm    30.00\n"));
  EXPECT_TRUE(Has(text, "\n  Imp. 3     A      2.000"));
  EXPECT_EQ(Count(text, "#END_OF_TEXT\n"), 1);

  // Without graphics the title stands in the table.
  Set_Output_Selected(kSelLastGrafik, 0);
  EXPECT_TRUE(Has(Chapter(), "#SHOWTABLE\n 1 0 0\n Verzeichnis der Punktlasten\n 1 1 -1 -1 4\n"));
  // Key 1007 off: no table and no chapter entry.
  Set_Output_Selected(kSelLasttabellen, 0);
  EXPECT_EQ(Chapter(), "");
}

// A load of all six components (the pile's head loads, X, Y, Z and the
// moments about them) is listed as its parts of the kinds 7, 8 and 9, each
// force with the moment its kind names; parts without values are left out.
TEST(LoadTablesTest, AGeneralLoadIsListedAsItsPartsOfEachKind) {
  Loads l({4.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Set_Output_Selected(kSelLastbilder, 0);
  Einzellast* whole = l.Single(l.Case(1), 0, 0.0, 20, 0.0, 0.0, 0.0);
  const double load[6] = {100.0, 0.0, 1000.0, 0.0, 40.0, -15.0};
  for (int i = 0; i < 6; ++i) whole->aux->load[i] = load[i];
  whole->aux->geometry[0] = 0.1;
  const std::string text = Chapter();
  const std::string head = "     1       A      0.000    10.000     0.000   R    ";
  EXPECT_TRUE(Has(text, head + " F\316\\X\316r  =    100.000 kN   M\316\\Y\316r  =     40.000 kNm     0.00\n" + head +
                            " F\316\\Z\316r  =   1000.000 kN   M\316\\Z\316r  =    -15.000 kNm     0.00\n#END_OF_TEXT\n"))
      << text;
  EXPECT_FALSE(Has(text, "F\316\\Y")) << "no part along Y";
  // Nothing at all: one row of the axial kind.
  for (int i = 0; i < 6; ++i) whole->aux->load[i] = 0.0;
  Oli_Punktlast parts[kOliPunktlastTeile];
  ASSERT_EQ(Read_Oli_Punktlasten(Get_Lastobjekt(whole->load_case, 0), parts), 1);
  EXPECT_EQ(parts[0].kind, 9);
}

TEST(LoadTablesTest, LineLoadsByKindAndNoneForUnlistedKinds) {
  Loads l({2.0, 3.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Set_Output_Selected(kSelLastbilder, 0);
  Set_Output_Selected(kSelLastGrafik, 0);
  Lastfall* lc = l.Case(1);
  Linienlast* trapez = l.Line(lc, 0, 2, 2, 4.0, 6.0);  // kind 24
  trapez->kind = kFormPartial;
  trapez->a = 0.5;
  trapez->b = 1.0;
  l.Line(lc, 0, 1, 6, 9.0, 9.0);    // kind 28: in no table
  l.Line(lc, 0, 2, 20, 25.0, 0.0);  // kind 42: self weight
  const std::string text = Chapter();
  // 0.5 m after A, 1 m before the end: 3.5 m long.
  EXPECT_TRUE(Has(text, "     1       A     0.500    3.500    1.000   C     0.000    0.000   B/X        4.000        6.000"
                        "     0.00\n"));
  EXPECT_TRUE(Has(text, "     1       A     5.000   C    EG       25.000         --"));
  EXPECT_EQ(Count(text, "     1       A"), 2) << "kind 28 is listed nowhere";
  EXPECT_EQ(Count(text, "#CONTENTS"), 1);
}

TEST(LoadTablesTest, AxialLoadInTheLowestTenthMarksTheNearEnd) {
  struct Row {
    double u, f;
    int near;
  };
  const Row rows[] = {{9.5, 0.002, 1}, {9.5, 0.0005, 0}, {8.5, 5.0, 0}};
  for (const Row& r : rows) {
    Loads l({10.0, 0.0});
    l.Single(l.Case(1), 0, r.u, 3, r.f, 0.0, 0.0);  // picture 3: kind 9
    Mark_Punktlast_Near_End(nullptr, nullptr, nullptr);
    For_Each_Lastobjekt(Current_Einwirkungen(), &Mark_Punktlast_Near_End, nullptr, 5);
    EXPECT_EQ(Punktlast_Near_End(), r.near) << r.u << " " << r.f;
    Free_Einwirkungen(Set_Current_Einwirkungen(nullptr));
  }
}

TEST(ImperfectionTablesTest, LengthRelatedCellsAndOneLegend) {
  Loads l({4.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Set_Output_Selected(kSelLastbilder, 0);
  Lastfall* imp = l.Case(50002);
  // Kind 52 (pile picture 71): description type 3, values as l/n.
  Linienlast* f = l.Line(imp, 0, 1, 71, 300.0, 0.0);
  f->aux->start[3] = 0.0;
  f->aux->end[3] = 150.0;
  // Kind 46 (picture 65): type 1 in mm.
  l.Line(imp, 0, 1, 65, 0.0, 0.0);
  const std::string text = Chapter();
  EXPECT_TRUE(Has(text, "     2       A     0.000    4.000    0.000   B      X     0.00     l/300    0.000    0.000"
                        "    l/150 \n"));
  EXPECT_EQ(Count(text, "#SHOWGRAFIC\n1 2 0\n"), 1) << "the explanation once, before the first table";
  EXPECT_TRUE(Has(text, "#SHOWGRAFIC\n1 2 0\n Verzeichnis der Vorverformungen\n \n"));
  EXPECT_TRUE(Has(text, " Imperfektionen Beschreibungstyp 1\n"));
  EXPECT_TRUE(Has(text, " Imperfektionen Beschreibungstyp 3\n"));
  EXPECT_LT(text.find("Beschreibungstyp 1"), text.find("Beschreibungstyp 3"));
  Set_Output_Selected(kSelImperfektionen, 0);
  EXPECT_FALSE(Has(Chapter(), "Imperfektionen Beschreibungstyp"));
}

}  // namespace lasttab_test
