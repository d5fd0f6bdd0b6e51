/*
 * Tests how the loads of a beam are cut along its sections, tagged, summed, stored and deleted.
 * The fixture puts one action with one load case into the current actions. Preparing that load
 * case fills a nested action with one load case per section; Pieces_Of turns the loads there into
 * calculation loads and Expect_Pieces compares them. So the chain is built before the load case is
 * prepared, and the pieces are read last. The extension table and the current verifications are
 * shared state too, and a test that sets one puts it back to null.
 */
#include "bexalib/load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/editors.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/testing/test_chain.h"
#include "einwedit/einwmodel.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_prep.h"
#include "tarvextr/actions/loadcase_text.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/loadnchw_text.h"
#include "tarvextr/actions/tarvctx.h"

namespace load_test {

using testing_files::Stream;
using testing_files::Written;

// The current actions with one action and load case under the beam types.
class LoadTypes : public ::testing::Test {
 protected:
  // The load types are installed before the action and the load case are made, since both get
  // their data records from them.
  void SetUp() override {
    Install_Load_Types();
    Set_Load_Convention(2);
    action_ = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    load_case_ = Add_New_Lastfall(action_, kLastfallGeteilt, 7, 7, "g", 0, nullptr, nullptr);
  }
  // Appends a line load to the fixture's load case and returns its record, which still belongs to
  // the load object and goes with it. The ordinates are entered twice, in q1 and q2 and in aux, so
  // that both places agree.
  Linienlast* Line(double start_x, double length, int picture, double q1, double q2) {
    Lastobjekt* lo = Add_New_Lastobjekt(load_case_, kLoadTypeLinienlast, nullptr);
    auto* r = static_cast<Linienlast*>(lo->data);
    r->start_x = start_x;
    r->length = length;
    r->q1 = q1;
    r->q2 = q2;
    r->aux->picture = picture;
    r->aux->start[0] = q1;
    r->aux->end[0] = q2;
    return r;
  }
  test_chain::Chain chain_;
  Einwirkung* action_ = nullptr;
  Lastfall* load_case_ = nullptr;
};

// One linear calculation load: from xa to xe, with the ordinate q1 at xa and q2 at xe.
struct Piece {
  double xa, xe, q1, q2;
};
// The calculation loads of every load of the nested load case i.
std::vector<Piece> Pieces_Of(const Lastfall* lc, int i) {
  // Reads the nested action, so the load case has to be prepared first; i counts the sections from
  // 0.
  std::vector<Piece> out;
  const Lastfall* part = Get_Lastfall(lc->nested, i);
  for (int k = 0; k < Count_Lastobjekte(part); ++k) {
    const auto* r = static_cast<const Linienlast*>(Get_Lastobjekt(part, k)->data);
    // One load can give several pieces: p counts up until Linienlast_To_Calc_Load returns 0. The
    // trapezoid below gives two in each section.
    for (int p = 0;; ++p) {
      int code;
      double xa, xe, o1[3], o2[3], v1[11], v2[11];
      if (!Linienlast_To_Calc_Load(r, &code, &xa, o1, v1, &xe, o2, v2, p)) break;
      out.push_back({xa, xe, v1[2], v2[2]});
    }
  }
  return out;
}

void Expect_Pieces(const std::vector<Piece>& got, const std::vector<Piece>& want, const char* name) {
  // A wrong count ends this helper before the loop can index past the end of want. The calling
  // test still goes on, because ASSERT leaves only the function it stands in.
  ASSERT_EQ(got.size(), want.size()) << name;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].xa, want[i].xa, 1e-12) << name << " piece " << i;
    EXPECT_NEAR(got[i].xe, want[i].xe, 1e-12) << name << " piece " << i;
    EXPECT_NEAR(got[i].q1, want[i].q1, 1e-12) << name << " piece " << i;
    EXPECT_NEAR(got[i].q2, want[i].q2, 1e-12) << name << " piece " << i;
  }
}

TEST_F(LoadTypes, SectionLoadCasesTakeTheirPieces) {
  // Five records give four sections of 2 m; the last record, of length 0, only closes the chain
  // and gets no load case.
  chain_.Build({2.0, 2.0, 2.0, 2.0, 0.0});
  // The load runs from 4.5 to 7.5 m and rises by 6 over 3 m, which is 2 per metre. Sections 3 and
  // 4 meet at 6 m, where the ordinate is 10 + 1.5 * 2 = 13.
  Linienlast* r = Line(4.5, 3.0, 1, 10.0, 16.0);
  ASSERT_EQ(Prepare_Lastfall(load_case_), 1);
  Einwirkung* nested = load_case_->nested;
  ASSERT_EQ(Count_Lastfaelle_Of_Einwirkung(nested), 4);
  for (int i = 0; i < 4; ++i) {
    const Lastfall* part = Get_Lastfall(nested, i);
    EXPECT_STREQ(part->head.name, ("#" + std::to_string(i + 1)).c_str());
    EXPECT_EQ(part->head.type, kLastfallAbschnitt);
    // Number and action are those of the divided load case, although the part itself hangs in the
    // nested action.
    EXPECT_EQ(part->head.number, 7);
    EXPECT_EQ(part->action, action_);
  }
  // Section 2 ends at 4 m, before the load begins; its load case exists all the same, but empty.
  EXPECT_EQ(Count_Lastobjekte(Get_Lastfall(nested, 1)), 0);
  ASSERT_EQ(Count_Lastobjekte(Get_Lastfall(nested, 2)), 1);
  const auto* p3 = static_cast<Linienlast*>(Get_Lastobjekt(Get_Lastfall(nested, 2), 0)->data);
  // In a piece, a is the gap from the section's start to the load, 4.5 - 4 = 0.5, and b the gap
  // from the load to the section's end, 0 here as the load runs on. In section 4 it is the
  // reverse: 8 - 7.5 = 0.5 stays free at the end.
  EXPECT_DOUBLE_EQ(p3->a, 0.5);
  EXPECT_DOUBLE_EQ(p3->b, 0.0);
  EXPECT_EQ(p3->kind & 0xFF, kFormPiece);
  Expect_Pieces(Pieces_Of(load_case_, 2), {{4.5, 6.0, 10.0, 13.0}}, "#3");
  const auto* p4 = static_cast<Linienlast*>(Get_Lastobjekt(Get_Lastfall(nested, 3), 0)->data);
  EXPECT_DOUBLE_EQ(p4->a, 0.0);
  EXPECT_DOUBLE_EQ(p4->b, 0.5);
  Expect_Pieces(Pieces_Of(load_case_, 3), {{6.0, 7.5, 13.0, 16.0}}, "#4");
  (void)r;
}

TEST_F(LoadTypes, TrapezoidPiecesAreLinearLoadsOfTheirOwn) {
  // A trapezoid 0..8 m over two 4 m sections, rise 2, fall 2, q = 4: every
  // piece is one linear calculation load with its own ordinates.
  chain_.Build({4.0, 4.0, 0.0});
  // The ramps cover 0 to 2 m and 6 to 8 m, so the section boundary at 4 m falls into the level
  // part and each section gets one ramp and one level piece.
  Linienlast* r = Line(0.0, 8.0, 5, 4.0, 4.0);
  r->kind = kFormTrapez;
  r->a = 2.0;
  r->b = 2.0;
  ASSERT_EQ(Prepare_Lastfall(load_case_), 1);
  Expect_Pieces(Pieces_Of(load_case_, 0), {{0, 2, 0, 4}, {2, 4, 4, 4}}, "#1");
  Expect_Pieces(Pieces_Of(load_case_, 1), {{4, 6, 4, 4}, {6, 8, 4, 0}}, "#2");
  EXPECT_EQ(r->kind, kFormTrapez) << "the record itself is restored";
  EXPECT_EQ(r->aux->picture, 5);
}

TEST_F(LoadTypes, OneRecordChainGivesNoSectionLoadCases) {
  // A section takes two records, its own and the next, so a single record gives none; the
  // preparation still returns 1.
  chain_.Build({5.0});
  Line(0.0, 5.0, 1, 1.0, 1.0);
  ASSERT_EQ(Prepare_Lastfall_For_Calc(load_case_), 1);
  EXPECT_EQ(Count_Lastfaelle_Of_Einwirkung(load_case_->nested), 0);
  EXPECT_EQ(Prepare_Lastfall_For_Calc(nullptr), 1) << "the iteration over the load cases goes on";
}

TEST_F(LoadTypes, SingleLoadGoesToTheLoadCaseOfItsSection) {
  chain_.Build({2.0, 3.0, 0.0});
  // The sections are 0 to 2 m and 2 to 5 m: 2.0 lies on their boundary, 4.0 inside the second and
  // 9.0 past the end.
  for (double x : {2.0, 4.0, 9.0}) {
    Lastobjekt* lo = Add_New_Lastobjekt(load_case_, kLoadTypeEinzellast, nullptr);
    auto* s = static_cast<Einzellast*>(lo->data);
    s->global_x = x;
    s->aux->picture = 3;
    s->aux->load[0] = x;
  }
  ASSERT_EQ(Prepare_Lastfall(load_case_), 1);
  EXPECT_EQ(Count_Lastobjekte(Get_Lastfall(load_case_->nested, 0)), 1) << "the end of section 1 is in it";
  EXPECT_EQ(Count_Lastobjekte(Get_Lastfall(load_case_->nested, 1)), 2) << "beyond the chain: the last section";
}

TEST_F(LoadTypes, SumActionCopiesLoads) {
  load_case_->head.type = kLastfallAdditiv;
  Line(0.0, 1.0, 1, 2.0, 2.0);
  ASSERT_EQ(Build_Sum_Einwirkung(Current_Einwirkungen()), 1);
  const Einwirkung* sum = Current_Einwirkungen()->sum;
  ASSERT_NE(sum, nullptr);
  const Lastfall* s = Get_Lastfall(sum, 0);
  ASSERT_EQ(Count_Lastobjekte(s), 1);
  // The ordinate is read from aux, so the copy has to bring the auxiliary values along as well.
  EXPECT_EQ(static_cast<Linienlast*>(Get_Lastobjekt(s, 0)->data)->aux->start[0], 2.0);
}

TEST_F(LoadTypes, TrapezoidNormalised) {
  chain_.Build({4.0});
  Linienlast* r = Line(0.0, 4.0, 5, 1.0, 1.0);
  r->kind = kFormTrapez;
  r->a = -3.0;
  r->b = 2.0;
  Normalize_Linienlasten();
  // The sign of a is dropped, which leaves 3 + 2 = 5 on a length of 4. The excess of 1 is taken
  // off in equal halves: 3 - 0.5 = 2.5 and 2 - 0.5 = 1.5.
  EXPECT_DOUBLE_EQ(r->a, 2.5);
  EXPECT_DOUBLE_EQ(r->b, 1.5);
}

TEST_F(LoadTypes, Tags) {
  // A tag is a letter or sign for the kind, then the number. An imperfection's 50003 shows as 3, a
  // section has the number alone, a sum the letter alone, and an unknown category gets a question
  // mark.
  struct Case {
    const char* name;
    int category;
    int number;
    int folder_kind;  // -1 none
    const char* tag;
  } cases[] = {
      {"alternative B", 31, 4, -1, "B4"},
      {"imperfection", 1, 50003, -1, "I3"},
      {"alternative folder", 1, 2, kOrdnerAlternativ, "A2"},
      {"divided", 0, 5, -1, "#5"},
      {"section", kLastfallAbschnitt, 6, -1, "6"},
      {"sum", kLastfallSumme, 1, -1, "S"},
      {"other", 77, 8, -1, "?8"},
  };
  for (const Case& c : cases) {
    Lastfallordner* folder = nullptr;
    // Only the folder makes the difference here: category 1 is tagged "A" because its load case
    // lies in an alternative folder.
    if (c.folder_kind >= 0) {
      folder = Create_Lastfallordner(c.folder_kind, 0, 1, 1, "F", 0, nullptr, action_, nullptr);
      Add_Lastfallordner(action_, folder);
    }
    Lastfall* lc = Add_New_Lastfall(action_, c.category, c.number, c.number, "S", 0, nullptr, folder);
    // The tag needs nothing but the load case, so the load object goes without data and type.
    Lastobjekt load{lc, nullptr, nullptr};
    char buf[16];
    Lastfall_Tag(&load, buf, sizeof buf);
    EXPECT_STREQ(buf, c.tag) << c.name;
  }
  char buf[4];
  Lastfall_Tag(nullptr, buf, sizeof buf);
  EXPECT_STREQ(buf, "?");
}

// The calculation module's extension lives with the load case and goes
// through the chapter "Einwirkungen".
struct Extension {
  int value;
};
// Extensions now alive: Ext_Create and Ext_Read count up, Ext_Free counts down.
int g_alive = 0;
void* Ext_Create(void*) { return ++g_alive, new Extension{7}; }
void Ext_Free(void* data, const Einw_Type_Ops*) {
  --g_alive;
  delete static_cast<Extension*>(data);
}
void* Ext_Read(FILE* file, void*) {
  int v;
  // Text that does not start with E and a number gives null, which the reader of the chapter has
  // to take as a failure.
  if (std::fscanf(file, " E%d", &v) != 1) return nullptr;
  return ++g_alive, new Extension{v};
}
int Ext_Write(FILE* file, void* data, const Einw_Type_Ops*) {
  return std::fprintf(file, "E%d\n", static_cast<Extension*>(data)->value) > 0;
}
const Einw_Type_Ops kExt = {5, Ext_Create, Ext_Free, Ext_Read, Ext_Write, nullptr, nullptr};

// -1 stands for a load case without a data record or without an extension.
int Extension_Of(const Lastfall* lf) {
  const Lastfall_Data* d = Get_Lastfall_Data(lf);
  return d && d->extension ? static_cast<Extension*>(d->extension)->value : -1;
}

TEST_F(LoadTypes, LoadCaseExtensionLivesWithTheLoadCase) {
  g_alive = 0;
  // Set before the load case is made, because the extension is created together with it.
  Set_Lastfall_Ext_Ops(&kExt);
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Lastfall* lf = Add_New_Lastfall(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
  ASSERT_NE(Get_Lastfall_Data(lf), nullptr);
  EXPECT_EQ(Get_Lastfall_Data(lf)->load_case, lf);
  EXPECT_EQ(Get_Lastfall_Data(lf)->word, -1);
  EXPECT_EQ(Extension_Of(lf), 7);
  // 42 differs from the 7 that Ext_Create sets, so finding it after reading proves that it came
  // from the file.
  static_cast<Extension*>(Get_Lastfall_Data(lf)->extension)->value = 42;
  EXPECT_EQ(Get_Einwirkung_Data(g)->action, g);

  const std::string bytes = Written([&](FILE* f) { ASSERT_EQ(Write_Einwirkungen(f, c), 1); });
  EXPECT_NE(bytes.find("E42\n"), std::string::npos) << bytes;
  Stream s(bytes);
  Einwirkungen* back = Read_Einwirkungen(s.f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Extension_Of(Get_Lastfall_By_Index(back, 0)), 42);
  Free_Einwirkungen(back);
  // A damaged extension fails the chapter instead of losing the record.
  std::string damaged = bytes;
  damaged.replace(damaged.find("E42"), 3, "X42");
  Stream d(damaged);
  EXPECT_EQ(Read_Einwirkungen(d.f), nullptr);

  // A table changed later does not free what an earlier one made.
  Set_Lastfall_Ext_Ops(nullptr);
  Free_Einwirkungen(c);
  // Covers the tree, the copy read back and whatever the failed read had made before it gave up.
  EXPECT_EQ(g_alive, 0);
}

TEST_F(LoadTypes, DeletingRecords) {
  // Taken before the loose load case is made, so its record must be gone again for the counts to
  // match.
  const int before = Lastfall_Data_Count();
  // A record whose load case has no action is freed alone.
  Lastfall* loose = Create_Lastfall(1, 3, 3, "x", 0, nullptr, nullptr, nullptr);
  Delete_Lastfall_Record(Get_Lastfall_Data(loose));
  EXPECT_EQ(Lastfall_Data_Count(), before);
  EXPECT_EQ(loose->data, nullptr) << "no pointer to the freed record is left";
  Free_Lastfall(loose);
  // A load case of an action goes with its loads.
  Line(0.0, 1.0, 1, 1.0, 1.0);
  Delete_Lastfall_Record(Get_Lastfall_Data(load_case_));
  EXPECT_EQ(Count_Lastfaelle_Of_Einwirkung(action_), 0);
  EXPECT_EQ(Linienlast_Count(), 0);
  Delete_Einwirkung_Record(Get_Einwirkung_Data(action_));
  EXPECT_EQ(Count_Einwirkungen(Current_Einwirkungen()), 0);
  EXPECT_EQ(Einwirkung_Data_Count(), 0);
  // The editor is cancelled: no new records, none left over. Its exchange
  // file goes beside the component, here a scratch folder.
  testing_files::ScratchDir dir;
  Set_Component_Id(dir.File("P1").c_str());
  Set_Einwirkungen_Sheet_Entry([](Einwirk_Editor_Request*) { return 0; });
  EXPECT_EQ(New_Einwirkung_Record(), nullptr);
  EXPECT_EQ(Einwirkung_Data_Count(), 0);
  Set_Component_Id("");
}

// Deleting an action frees its load cases with it: the verifications keep
// no entry naming either, and the tree is still written whole.
TEST_F(LoadTypes, DeletingAnActionDropsTheEntriesOfItsLoadCases) {
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 0, 2, 2, "Q", 0, nullptr);
  Lastfall* q1 = Add_New_Lastfall(q, 1, 8, 8, "q", 0, nullptr, nullptr);
  Nachweise* tree = New_Nachweise();
  // Deleting the action is given only the action's record, so it can reach these entries only
  // through the current verifications.
  Set_Current_Nachweise(tree);
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "N", 41, nullptr);
  Lastkollektiv* k = Create_Lastkollektiv_In(v, 2, 1, 1, "LK");
  Add_Lastkollektiv_Entry(k, 2, load_case_, 1.35, 1.0);
  Add_Lastkollektiv_Entry(k, 2, q1, 1.5, 1.0);
  Extremierung* e = Create_Extremierung_In(v, 2, 1, 1, "E");
  // Kind 2 names a load case and kind 1 an action. This set holds one of each, and both have to go
  // with the action.
  Add_Extremierung_Entry(e, 2, load_case_, 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(e, 1, action_, 1.35, 1.0, 1.0, 1.0);

  Delete_Einwirkung_Record(Get_Einwirkung_Data(action_));
  ASSERT_EQ(Count_Lastkollektiv_Entries(k), 1) << "the entry of the deleted action's load case goes";
  EXPECT_EQ(Get_Lastkollektiv_Entry(k, 0)->target, q1);
  EXPECT_EQ(Count_Extremierung_Entries(e), 0);
  Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise(f, tree), 1); });
  // Setting null hands back the tree set before, so it is no longer current when it is freed.
  Free_Nachweise(Set_Current_Nachweise(nullptr));
}

TEST_F(LoadTypes, VerificationObjectsByKind) {
  // 0 is the answer both for a kind that cannot be deleted this way, even with an object given,
  // and for a missing object.
  EXPECT_EQ(Delete_Nachweis_Object(kTreeNachweise, Current_Einwirkungen()), 0);
  EXPECT_EQ(Delete_Nachweis_Object(kTreeExtremierung, nullptr), 0);
  EXPECT_EQ(Open_Nachweis_Editor_At(kTreeExtremierung, nullptr), 0);
}

}  // namespace
