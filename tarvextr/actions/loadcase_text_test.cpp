/*
 * Checks the text form of the actions container by comparing exact bytes and by reading damaged or
 * unusual input. Containers are built through the Container helper, turned into a string by
 * Chapter and read back under the test provider by Read_Chapter; a second write must give the same
 * bytes, which covers fields that are not compared one by one. Further tests feed hand-written
 * chapters to the reader, look at where it leaves the stream, and swap the write provider. A
 * container that was read successfully belongs to the test and is released with Free_Einwirkungen.
 */
#include "tarvextr/actions/loadcase_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadcase_prep.h"
#include "tarvextr/testing/einw_testing.h"
#include "vuklib/txb.h"

namespace loadcase_text_test {

using einw_testing::Container;
using einw_testing::Test_Provider;
using einw_testing::Values;
using testing_files::Stream;
using testing_files::Written;

// Expects the writer to answer 1, so callers only need to compare the returned bytes.
std::string Chapter(const Einwirkungen* c) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen(f, c), 1); });
}

// Reads the chapter under the test provider; NULL on failure.
Einwirkungen* Read_Chapter(const std::string& bytes, std::string* rest = nullptr) {
  // The stream must outlive the read because Rest is taken from it afterwards, on failure too; the
  // refused-id test depends on that.
  Stream s(bytes);
  Einwirkungen* c = Read_Einwirkungen_With_Provider(s.f, Test_Provider());
  if (rest) *rest = s.Rest();
  return c;
}

// Reading the expected text: one action with type 0, number 1, id 1 and no comment, then its line
// with type id 0, class 1, subclass 0, flags 1 and code word 0. One folder follows with parent -1
// and type line "0 0", and the last 0 is the load-case count.
TEST(EinwirkungenChapter, OnePermanentActionWithOneFolder) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "Eigengewicht");
  ASSERT_NE(Add_New_Lastfallordner(g, kOrdnerAdditiv, 0, 1, 1, "Ordner", 0, nullptr, nullptr), nullptr);
  const std::string bytes = Chapter(k.c);
  EXPECT_EQ(bytes, "1\n0x0 1 «Eigengewicht» 1 0\n0 1 0 1 0\n1\n0x1 1 «Ordner» 1 0\n-1\n0 0\n0\n");
  Einwirkungen* back = Read_Chapter(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Chapter(back), bytes) << "read back and rewritten: the same bytes";
  Free_Einwirkungen(back);
  Written([](FILE* f) { EXPECT_EQ(Write_Einwirkungen(f, nullptr), 0); });
  Einwirkungen* empty = New_Einwirkungen();
  EXPECT_EQ(Chapter(empty), "0\n");
  Free_Einwirkungen(empty);
}

// Everything the text carries, written, read back and written again.
TEST(EinwirkungenChapter, FullRoundTrip) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* q = k.Action(1, kKlasseVeraenderlich, 2, "Wind");
  q->subclass = 5;
  q->code_word = 0x1000003;
  q->flags |= kEinwirkungFlagEC2;
  // The comment is 9 + 1 + 4 = 14 characters long with a line break inside, so it survives only if
  // the reader does not stop at the end of the line.
  Set_VUKParam_Text(New_Text_Buffer("Bemerkung\nzwei", 14), &q->head);
  Lastfallordner* outer = Add_New_Lastfallordner(q, kOrdnerAlternativ, 0, 1, 4, "Richtung", 0, nullptr, nullptr);
  Lastfallordner* inner = Add_New_Lastfallordner(q, kOrdnerBruecke, 12, 2, 5, "Spur", 0, nullptr, outer);
  k.Load(k.Case(g, 0, 1, "Eigenlast"), 2.5);
  // Type 37 appears as 0x25 in the header line, and the folder given here is written as the id of
  // inner, 5.
  Lastfall* w = k.Case(q, 37, 2, "Wind links", inner);
  k.Load(w, -1.25);
  Add_New_Lastobjekt(w, 3, nullptr);  // empty
  Lastfall* p = k.Case(q, 1, 3, "mit Parametern");
  VUKParamBlock block{};
  Resize_VUKParamBlock(&block, 2, 1, 0);
  block.ints[1] = 4;
  block.doubles[0] = 0.5;
  Set_Lastfall_Params(p, 2, &block);
  // The local block is freed before the chapter is written, yet its values are expected in the
  // text, so the load case has to hold them independently of this block.
  Free_VUKParamBlock(&block);
  k.Case(q, 1, 4, "Art 1")->param_kind = 1;

  const std::string bytes = Chapter(k.c);
  // Type 0x3e8, number 2 and id 5 belong to the inner folder. The 4 is the id of outer, not its
  // number or position, and "0 12" is type id 0 with subtype 12.
  EXPECT_NE(bytes.find("0x3e8 2 «Spur» 5 0\n4\n0 12\n"), std::string::npos) << "the parent by id";
  EXPECT_NE(bytes.find("0x25 2 «Wind links» 2 0\n5\n0\n"), std::string::npos) << "the folder by id";
  EXPECT_NE(bytes.find("5\n0\n2\n1\nL-1.25\n0\n"), std::string::npos) << "loads by type id, an empty one as 0";
  // No folder, type id 0 with kind 2, then the block: its sizes 2, 1 and 0, the integers 0 and 4,
  // and the double 0.5 with a three-digit exponent. The closing 0 says that there are no loads.
  EXPECT_NE(bytes.find("-1\n0 2\n2 1 0\n 0 4\n 5.000000e-001\n0\n"), std::string::npos) << "kind 2 with block";
  EXPECT_NE(bytes.find("-1\n0 1\n0\n"), std::string::npos) << "kind 1: type line 0 1, no block";
  std::string rest;
  Einwirkungen* back = Read_Chapter(bytes + "Nachweise", &rest);
  ASSERT_NE(back, nullptr);
  // The final line break stays unread, so whatever reads the next chapter must skip leading white
  // space.
  EXPECT_EQ(rest, "\nNachweise") << "the reader stops behind the chapter's last number";
  EXPECT_EQ(Chapter(back), bytes);
  const Einwirkung* bq = Get_Einwirkung(back, 1);
  EXPECT_STREQ(bq->head.text, "Bemerkung\nzwei");
  EXPECT_EQ(bq->code_word, 0x1000003);
  EXPECT_EQ(Get_Lastfallordner(bq, 1)->parent, Get_Lastfallordner(bq, 0));
  const Lastfall* bw = Get_Lastfall(bq, 0);
  EXPECT_EQ(bw->folder, Get_Lastfallordner(bq, 1));
  EXPECT_EQ(bw->action, bq);
  EXPECT_EQ(Values(bw), (std::vector<double>{-1.25, -1.0})) << "the second load empty";
  EXPECT_EQ(Get_Lastfall(bq, 1)->params->ints[1], 4);
  EXPECT_EQ(Get_Lastfall(bq, 2)->param_kind, 1);
  EXPECT_EQ(Get_Lastfall(bq, 2)->params, nullptr);
  Free_Einwirkungen(back);
}

// Each row is a whole chapter with the expected outcome; the action count is compared only for
// rows that read. A parent may stand later in the list: «a» names id 2 before «b» is read, so the
// link can only be made once both exist. An id that names no folder fails instead. The limit of a
// million is inclusive, and the row for the imperfection action shows that its own id 9999999 is
// exempt while a load case id of 1050001 below it is refused.
TEST(EinwirkungenChapter, ReaderTolerance) {
  const std::string long_name(250, 'n');
  struct Row {
    const char* name;
    std::string bytes;
    bool reads;
    int actions;
  } rows[] = {
      {"action count -3", "-3\n", true, 0},
      {"header type 036", "1\n036 1 «A» 1 0\n0 2 0 1 0\n0\n0\n", true, 1},
      {"250-character name", "1\n0x0 1 «" + long_name + "» 1 0\n0 1 0 1 0\n0\n0\n", true, 1},
      {"parent later in the list", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n2\n0x1 1 «a» 1 0\n2\n0 0\n0x1e 2 «b» 2 0\n-1\n0 0\n0\n",
       true, 1},
      {"parent id naming no folder", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n1\n0x1 1 «a» 1 0\n9\n0 0\n0\n", false, 0},
      {"folder id naming no folder", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 1 0\n3\n0\n0\n", false, 0},
      {"parameter kind 3", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 1 0\n-1\n0 3\n0\n", false, 0},
      {"load type id 0", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 1 0\n-1\n0\n1\n0\n", true, 1},
      {"damaged load record", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 1 0\n-1\n0\n1\n1\nX\n", false, 0},
      {"truncated", "2\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n0\n", false, 0},
      {"no count", "", false, 0},
      // Ids the exchange block of the editors cannot carry.
      {"action id of a million", "1\n0x0 1 «G» 1000000 0\n0 1 0 1 0\n0\n0\n", true, 1},
      {"action id above a million", "1\n0x0 1 «G» 1000001 0\n0 1 0 1 0\n0\n0\n", false, 0},
      {"load case id above a million", "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 1000001 0\n-1\n0\n0\n",
       false, 0},
      {"imperfection action with its fixed id",
       "1\n0x1 9999999 «Imperfektionen» 9999999 0\n0 0 0 3 0\n0\n1\n0x1 50001 «Schief» 50001 0\n-1\n0\n0\n", true, 1},
      {"imperfection index above a million",
       "1\n0x1 9999999 «Imperfektionen» 9999999 0\n0 0 0 3 0\n0\n1\n0x1 50001 «Schief» 1050001 0\n-1\n0\n0\n", false,
       0},
  };
  for (const Row& r : rows) {
    Einwirkungen* c = Read_Chapter(r.bytes);
    // Stops the test at the first mismatch, so the code after the loop can use the containers from
    // rows 1, 2, 3 and 7 without checking them for NULL.
    ASSERT_EQ(c != nullptr, r.reads) << r.name;
    if (!c) continue;
    EXPECT_EQ(Count_Einwirkungen(c), r.actions) << r.name;
    Free_Einwirkungen(c);
  }
  // The rows are picked by position from here on, so a row inserted among the first eight shifts
  // these indices.
  Einwirkungen* c = Read_Chapter(rows[1].bytes);
  // The leading zero makes 036 octal: 3 * 8 + 6 = 30.
  EXPECT_EQ(Get_Einwirkung(c, 0)->head.type, 30);
  Free_Einwirkungen(c);
  c = Read_Chapter(rows[2].bytes);
  // The 250 characters are cut to 199, and the rest of the name must still be consumed or the id
  // behind it could not be read.
  EXPECT_EQ(std::string(Get_Einwirkung(c, 0)->head.name), long_name.substr(0, 199));
  Free_Einwirkungen(c);
  c = Read_Chapter(rows[3].bytes);
  const Einwirkung* a = Get_Einwirkung(c, 0);
  EXPECT_EQ(Get_Lastfallordner(a, 0)->parent, Get_Lastfallordner(a, 1));
  Free_Einwirkungen(c);
  c = Read_Chapter(rows[7].bytes);
  Lastfall* lf = Get_Lastfall(Get_Einwirkung(c, 0), 0);
  // Type id 0 still yields an entry in the list, so the number of loads agrees with the count in
  // the text even though there is no record.
  const Lastobjekt* load = Get_Lastobjekt(lf, 0);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->ops, nullptr);
  EXPECT_EQ(load->data, nullptr);
  EXPECT_EQ(Purge_Lastfall(lf), 0) << "purging removes the empty load object";
  Free_Einwirkungen(c);
}

// A refused id leaves the stream at its header line, which the document's
// read error names.
TEST(EinwirkungenChapter, ARefusedIdLeavesTheStreamAtItsLine) {
  std::string rest;
  // The action and its type line have already been accepted here; the refusal comes from the load
  // case, and the remaining text starts at that header, not at the action's.
  EXPECT_EQ(Read_Chapter("1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 3333336 0\n-1\n0\n0\n", &rest), nullptr);
  EXPECT_EQ(rest, "0x1 1 «L» 3333336 0\n-1\n0\n0\n");
  // The blank line and the two spaces before the header are not given back: the stream stands at
  // the first character of the header itself.
  EXPECT_EQ(Read_Chapter("1\n\n  0x0 1 «G» 3333336 0\n0 1 0 1 0\n0\n0\n", &rest), nullptr);
  EXPECT_EQ(rest, "0x0 1 «G» 3333336 0\n0 1 0 1 0\n0\n0\n");
}

TEST(EinwirkungenChapter, ActionLineWithOnlyItsTypeId) {
  // Class 0, no folder section and no folder lines; the flag bit comes on
  // after reading, so the rewritten text has a folder section.
  const std::string bytes = "1\n0x1 3 «Q» 3 0\n0\n2\n0x1 1 «L1» 1 0\n0\n0\n0x1 2 «L2» 2 0\n0\n0\n";
  // The end of the line has to close the type line after the single 0. Read across it, the 2 that
  // counts the load cases would be taken for the class.
  Einwirkungen* c = Read_Chapter(bytes);
  ASSERT_NE(c, nullptr);
  const Einwirkung* q = Get_Einwirkung(c, 0);
  EXPECT_EQ(q->action_class, 0);
  EXPECT_EQ(q->subclass, 0);
  EXPECT_EQ(q->flags, kEinwirkungFlagOrdner);
  EXPECT_EQ(Count_Lastfaelle_Of_Einwirkung(q), 2);
  // With the flag now set, the writer adds a folder count of 0 and a folder line of -1 per load
  // case; the input had neither.
  EXPECT_EQ(Chapter(c), "1\n0x1 3 «Q» 3 0\n0 0 0 1 0\n0\n2\n0x1 1 «L1» 1 0\n-1\n0\n0\n0x1 2 «L2» 2 0\n-1\n0\n0\n");
  Free_Einwirkungen(c);
}

TEST(EinwirkungenChapter, RemappedWriteAndWriteFailures) {
  Container k;
  Lastfall* lf = k.Case(k.Action(0, kKlasseStaendig, 1, "G"), 1, 1, "L");
  k.Load(lf, 2.0);
  // Without a load getter every load is written as "0" without its record.
  const Einw_Type_Provider no_loads{Test_Provider()->einwirkung, Test_Provider()->ordner,
                                    Test_Provider()->lastfall, nullptr};
  const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen_Remapped(f, k.c, &no_loads), 1); });
  // The last four characters are the load count 1 and the type id 0, with no record after them.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "1\n0\n");
  EXPECT_EQ(Get_Einw_Write_Provider(), nullptr) << "restored";
  // Under the null provider nothing is typed.
  const std::string bare =
      Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen_Remapped(f, k.c, Einw_Null_Type_Provider()), 1); });
  // Only typed data disappears: class 1 and flags 1 of the action are still written, and the load
  // remains as a bare 0.
  EXPECT_EQ(bare, "1\n0x0 1 «G» 1 0\n0 1 0 1 0\n0\n1\n0x1 1 «L» 1 0\n-1\n0\n1\n0\n");
  // A write slot answering 0 fails the chapter; so does an invalid kind.
  static const Einw_Type_Ops failing = {1, nullptr, nullptr, nullptr,
                                        [](FILE*, void*, const Einw_Type_Ops*) { return 0; }, nullptr, nullptr};
  // The other getters are null, so action and load case are written with type id 0 and the failure
  // can only come from the load. The ops are static because a lambda without captures must be able
  // to reach them.
  const Einw_Type_Provider fail_loads{nullptr, nullptr, nullptr, [](int) { return &failing; }};
  Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen_Remapped(f, k.c, &fail_loads), 0); });
  lf->param_kind = 2;  // without block
  Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen(f, k.c), 0); });
  // Calls the load-case writer directly, which shows that the kind is checked there and not only
  // by the chapter writer.
  lf->param_kind = -1;
  Written([&](FILE* f) { EXPECT_EQ(Write_Lastfall(f, lf), 0); });
}

}  // namespace
