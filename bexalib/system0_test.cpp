/*
 * Exercises the section chain through its public calls: building, renumbering, lookups, pixel
 * mapping, freeing, drawing copies and the chapter's reading and writing. The chain is shared
 * state outside the tests, so each test first sets up a Chain guard, which installs the member
 * hooks and frees the input records when the test ends. Records mostly come from Build, which
 * appends them and renumbers; a test that edits the chain itself has to renumber before it looks
 * at starts, numbers or the total. The chapter tests feed text through a stream into
 * Read_Abschnitte and compare what Write_Abschnitte gives back.
 */
#include "bexalib/system0.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/nsearch.h"
#include "bexalib/testing/test_chain.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"

namespace system0_test {

using testing_files::Stream;
using testing_files::Written;
using test_chain::Chain;

// Without MORA_SOURCE_DIR the path starts at "..", so the tests then have to run in a directory
// directly below the source root.
std::string Fixture(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return testing_files::Read_All(std::string(root ? root : "..") + "/bexalib/testdata/" + name);
}

// Collects the stored start_x values and computes nothing, so the result shows the state after the
// last renumbering.
std::vector<double> Starts() {
  std::vector<double> x;
  for (const Abschnitt* r = First_Abschnitt(); r; r = r->next) x.push_back(r->start_x);
  return x;
}

// ---------------------------------------------------------------- records and positions

TEST(SectionChain, EmptyChain) {
  Chain chain;
  Set_Abschnitt_Drawing_Area(100, 800);
  Update_Abschnitt_Positions();
  EXPECT_EQ(Abschnitt_Total_Length(), 0.0);
  EXPECT_EQ(Count_Abschnitt_Records(), 0);
  EXPECT_EQ(Get_Abschnitt_By_Index(0), nullptr);
  EXPECT_EQ(Get_Abschnitt_Global_X(0, 5.0), 0.0);
  // A total of 0 gives an inverse of 0 instead of a division by zero, so every x lands on the
  // origin, here 100, and every length is 0 pixels.
  EXPECT_EQ(Model_X_To_Pixel(3.0), 100);
  EXPECT_EQ(Model_Length_To_Pixels(3.0), 0);
  int calls = 0;
  // The callback returns the raised counter, which is non-zero and would let the walk go on; a
  // count of 0 therefore means it was not called at all.
  For_Each_Abschnitt([](Abschnitt*, int, void* c) { return ++*static_cast<int*>(c); }, &calls, 0);
  EXPECT_EQ(calls, 0);
}

TEST(SectionChain, NewRecordsGetMemberAndDefaultSupport) {
  Chain chain;
  Abschnitt* a = New_Abschnitt(nullptr);
  EXPECT_EQ(a->number, -1);
  EXPECT_EQ(a->variant, -1);
  ASSERT_NE(a->member, nullptr);
  EXPECT_EQ(a->member->owner, a);
  EXPECT_EQ(a->member->support.type, 1);
  EXPECT_EQ(a->member->support.owner, a);
  EXPECT_TRUE(Is_Input_Abschnitt(a));
  // At the head for a null `after`, behind it otherwise.
  Abschnitt* b = New_Abschnitt(nullptr);
  // The chain is now b, a, c: b went in front of a, and c directly behind a.
  Abschnitt* c = New_Abschnitt(a);
  EXPECT_EQ(First_Abschnitt(), b);
  EXPECT_EQ(Last_Abschnitt(), c);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->next, c);
}

TEST(SectionChain, RenumberingFollowsTheLengths) {
  Chain chain;
  // The starts are running sums: 0, 2, 2 + 3 = 5 and 5 + 4 = 9. The closing record has length 0,
  // so its start equals the total.
  chain.Build({2.0, 3.0, 4.0, 0.0});
  EXPECT_EQ(Abschnitt_Total_Length(), 9.0);
  EXPECT_EQ(Starts(), (std::vector<double>{0.0, 2.0, 5.0, 9.0}));
  EXPECT_EQ(Get_Abschnitt_By_Index(2)->number, 3);
  // Deleting a middle record closes the gap.
  Free_Abschnitt(Get_Abschnitt_By_Index(1));
  // The lengths left are 2, 4 and 0, which gives the starts 0, 2 and 6; the former records 3 and 4
  // become 2 and 3.
  Update_Abschnitt_Positions();
  EXPECT_EQ(Count_Abschnitt_Records(), 3);
  EXPECT_EQ(Starts(), (std::vector<double>{0.0, 2.0, 6.0}));
  EXPECT_EQ(Get_Abschnitt_By_Index(1)->number, 2);
  EXPECT_EQ(Get_Abschnitt_By_Index(2)->number, 3);
  EXPECT_EQ(Abschnitt_Total_Length(), 6.0);
}

TEST(SectionChain, IndexLookups) {
  Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  Abschnitt* second = Get_Abschnitt_By_Index(1);
  EXPECT_EQ(Get_Abschnitt_Index(second), 1);
  EXPECT_EQ(Get_Abschnitt_By_Index(-1), nullptr);
  EXPECT_EQ(Get_Abschnitt_By_Index(3), nullptr);
  EXPECT_EQ(Get_Abschnitt_Index(nullptr), -1);
  // A zeroed record that was never linked; the lookup has to answer -1 for it just as for null.
  Abschnitt stranger{};
  EXPECT_EQ(Get_Abschnitt_Index(&stranger), -1);
}

TEST(SectionChain, GlobalXIsClamped) {
  Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  // The lengths 2 and 3 give a total of 5. Local 1.0 in the second section is 2 + 1 = 3, while 2 +
  // 10 = 12 is cut to 5. From index 3 on there is no record, so the total comes back whatever x
  // is.
  struct Case {
    const char* name;
    int i;
    double x, expected;
  } cases[] = {
      {"inside the second", 1, 1.0, 3.0},
      {"negative x", 0, -1.0, 0.0},
      {"beyond the total", 1, 10.0, 5.0},
      {"index at the end", 3, 0.5, 5.0},
      {"far index", 99, 0.0, 5.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Get_Abschnitt_Global_X(c.i, c.x), c.expected) << c.name;
}

TEST(SectionChain, ForEachStopsAndSkipsTheClosingRecord) {
  Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  std::vector<int> seen;
  // Captures nothing, so it converts to the plain function pointer the walk expects; the vector
  // travels through the context pointer. Returning 1 keeps the walk going.
  auto collect = [](Abschnitt*, int i, void* c) {
    static_cast<std::vector<int>*>(c)->push_back(i);
    return 1;
  };
  For_Each_Abschnitt(collect, &seen, 1);
  // Record 2 is left out because it has no successor and so begins no section.
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  seen.clear();
  For_Each_Abschnitt(collect, &seen, 0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  seen.clear();
  // Returning 0 ends the walk, but only after the current record was handled, so index 0 is still
  // collected.
  For_Each_Abschnitt([](Abschnitt*, int i, void* c) {
    static_cast<std::vector<int>*>(c)->push_back(i);
    return 0;
  }, &seen, 0);
  EXPECT_EQ(seen, (std::vector<int>{0}));
  // Build appends to whatever is there, so the old records must go first. The single new record
  // has no successor, and the inner walk finds nothing.
  Free_All_Abschnitte();
  chain.Build({0.0});
  seen.clear();
  For_Each_Abschnitt(collect, &seen, 1);
  EXPECT_TRUE(seen.empty());
}

TEST(SectionChain, PixelMapping) {
  Chain chain;
  chain.Build({3.0, 5.0, 0.0});  // total 8 m over 400 pixels: 50 pixels a metre
  Set_Abschnitt_Drawing_Area(20, 400);
  // 20 + 50 * 3 = 170; positions include the origin, lengths do not.
  EXPECT_EQ(Model_X_To_Pixel(3.0), 170);
  EXPECT_EQ(Model_X_To_Pixel(0.019), 20);  // 0.95 truncated
  EXPECT_EQ(Model_Length_To_Pixels(0.019), 1);  // 0.95 + 0.5 truncated
  // The magnitude is taken before rounding: 2 * 50 + 0.5 truncates to 100. The signed variant puts
  // the minus back afterwards.
  EXPECT_EQ(Model_Length_To_Pixels(-2.0), 100);
  EXPECT_EQ(Model_Signed_Length_To_Pixels(-2.0), -100);
}

TEST(SectionChain, SupportLettersGoOnPastZ) {
  // The letters count without a zero digit: 52 is 1 * 26 + 26, hence "AZ", 53 is 2 * 26 + 1, hence
  // "BA", and 702 is 26 * 26 + 26, the last two-letter name.
  struct Case {
    int number;
    const char* letter;
  } cases[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"},
               {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, "?"}, {-5, "?"}};
  for (const Case& c : cases) {
    char buffer[8];
    EXPECT_STREQ(Format_Auflager_Letter(c.number, buffer, sizeof buffer), c.letter) << c.number;
  }
  // Two bytes hold one letter and the terminator, so "AA" is cut to "A" and the buffer is not
  // overrun.
  char small[2];
  EXPECT_STREQ(Format_Auflager_Letter(27, small, sizeof small), "A");
}

TEST(SectionChain, FreeingReleasesSelectionPickItemsAndMouseAreas) {
  Chain chain;
  chain.Build({2.0, 0.0});
  Abschnitt* a = First_Abschnitt();
  a->section_activity = New_Activity(1, a);
  a->support_activity = New_Activity(2, a);
  // The counters are set by hand to match the two activities attached above; freeing the record
  // has to bring both back to 0.
  Selection_Counters()->sections = 1;
  Selection_Counters()->supports = 1;
  // The offset tells the pick tree which field of the record receives the item's pointer, which is
  // why section_pick is set after Add_Pick_Item.
  const int type = Register_Pick_Handler([](void*, int, int) { return 0; },
                                         offsetof(Abschnitt, section_pick));
  Reset_Pick_Tree(0, 0, 100, 100);
  Add_Pick_Item(type, a, 10, 10, 20, 20, 0);
  ASSERT_NE(a->section_pick, nullptr);
  Define_Prop_Sheet(0, 0, 200, 100, 1, 1, "System", 2, 1);
  const int area = Create_SpecMouseLayout_Area_PS(10, 10, 20, 20, 2);
  a->support_mouse_area = MouseArea_Pointer(area);
  EXPECT_EQ(MouseArea_Handle(a->support_mouse_area), area);
  // The mouse area is only queued here. It is released by Free_Queued_MouseAreas below, while the
  // sheet it was created on is still defined.
  Free_Abschnitt(a);
  EXPECT_EQ(Count_Activities(), 0);
  EXPECT_EQ(Selection_Counters()->sections, 0);
  EXPECT_EQ(Selection_Counters()->supports, 0);
  EXPECT_EQ(Get_Pick_Root()->count, 0);
  EXPECT_EQ(Queued_MouseArea_Count(), 1);
  Free_Queued_MouseAreas();
  EXPECT_EQ(Queued_MouseArea_Count(), 0);
  EXPECT_EQ(Count_Abschnitt_Records(), 1);
  Undefine_Prop_Sheet();
}

// A sheet with the support list, OK (1) and abbrechen (2); the choice is
// kept only on OK. Returns the id that ended it.
int Choose_Support(int* chosen, std::vector<std::string>* entries) {
  // The list works on this copy, so leaving with abbrechen keeps the caller's value.
  int index = *chosen;
  Define_Prop_Sheet(300, 200, 560, 320, 1, 1, "Auflager wählen", 4, 1);
  Draw_Funny_Text_to_PS(320, 245, "Auflager", 0, 2);
  const int list = Add_Stringlist_to_PS(420, 230, 1, 0, 5, 4, 10, &index);
  // Puts in an old entry first, so that the caller can see the letter fill empties the list before
  // adding its own.
  Fill_Stringlist_of_PS(list, BLACK_CI, "alt");
  Fill_Auflager_Letter_List(list);
  PS_Control_Info info;
  if (PS_Control(list, &info)) *entries = info.entries;
  Add_Single_Button_to_PS(320, 280, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(520, 280, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  int id = 0;
  // Edit_Prop_Sheet may return for other controls too; only the two buttons end the loop.
  do {
    id = Edit_Prop_Sheet();
  } while (id != 1 && id != 2);
  Undefine_Prop_Sheet();
  if (id == 1) *chosen = index;
  return id;
}

TEST(SectionChain, SupportLetterListOfASheet) {
  Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  const std::vector<std::string> three = {" A ", " B ", " C "};
  const struct {
    const char* name;
    const char* script;
    int id;
    int chosen;
  } cases[] = {
      {"chosen and OK", "select \"Auflager\" \"C\"\nclick OK\n", 1, 2},
      {"chosen and abbrechen", "select \"Auflager\" \"B\"\nclick abbrechen\n", 2, 0},
  };
  for (const auto& c : cases) {
    int chosen = 0;
    std::vector<std::string> entries;
    Start_Script(c.script);
    EXPECT_EQ(Choose_Support(&chosen, &entries), c.id) << c.name;
    Finish_Script();
    EXPECT_EQ(entries, three) << c.name << ": the old entry is gone";
    EXPECT_EQ(chosen, c.chosen) << c.name;
  }
  // Past "Z" the letters go on as "AA", "AB".
  for (int i = 0; i < 25; ++i) New_Abschnitt(Last_Abschnitt());
  Define_Prop_Sheet(0, 0, 200, 100, 1, 1, "Liste", 1, 1);
  int index = 0;
  const int list = Add_Stringlist_to_PS(10, 30, 1, 0, 5, 4, 10, &index);
  Fill_Auflager_Letter_List(list);
  PS_Control_Info info;
  ASSERT_TRUE(PS_Control(list, &info));
  // 3 built records plus 25 appended ones make 28. The new ones were not renumbered and still
  // carry -1, so the right letters show that the list goes by position in the chain and not by the
  // stored number.
  ASSERT_EQ(info.entries.size(), 28u);
  EXPECT_EQ(info.entries[25], " Z ");
  EXPECT_EQ(info.entries[27], " AB ");
  Undefine_Prop_Sheet();
}

TEST(SectionChain, CopiesShareTheMemberAndStayOutOfTheCount) {
  Chain chain;
  chain.Build({2.0, 0.0});
  Abschnitt* a = First_Abschnitt();
  // With a source the record joins the copy chain, not the input chain. The guard frees input
  // records only, so the test has to free this copy itself.
  Abschnitt* copy = New_Abschnitt_Record(nullptr, a, 1);
  EXPECT_FALSE(Is_Input_Abschnitt(copy));
  EXPECT_EQ(copy->member, a->member);
  EXPECT_EQ(copy->number, 1);
  EXPECT_EQ(copy->length, 2.0);
  EXPECT_EQ(copy->variant, 1);
  Abschnitt* head = nullptr;
  Get_Abschnitt_Copy_Chain(&head, nullptr, nullptr);
  EXPECT_EQ(head, copy);
  EXPECT_EQ(Count_Abschnitt_Records(), 2);
  Free_Abschnitt(copy);  // the member stays with its input record
  Get_Abschnitt_Copy_Chain(&head, nullptr, nullptr);
  EXPECT_EQ(head, nullptr);
  EXPECT_NE(a->member, nullptr);
}

TEST(SectionChain, ManyMouseAreasGrowTheQueue) {
  Chain chain;
  // 250 entries take the queue past its growth step of 100 more than once; the null queued
  // afterwards must not be counted.
  for (int handle = 1; handle <= 250; ++handle) Queue_MouseArea_Free(MouseArea_Pointer(handle));
  Queue_MouseArea_Free(nullptr);
  EXPECT_EQ(Queued_MouseArea_Count(), 250);
  Free_Queued_MouseAreas();
  EXPECT_EQ(Queued_MouseArea_Count(), 0);
}

// ---------------------------------------------------------------- chapter "Abschnitte"

TEST(AbschnitteChapter, FixtureRoundTripsByteForByte) {
  Chain chain;
  const std::string fixture = Fixture("abschnitte.txt");
  ASSERT_FALSE(fixture.empty());
  Stream in(fixture);
  ASSERT_EQ(Read_Abschnitte(in.f), 1);
  ASSERT_EQ(Count_Abschnitt_Records(), 3);
  EXPECT_EQ(Starts(), (std::vector<double>{0.0, 5.0, 7.5}));
  const Abschnitt* a = First_Abschnitt();
  // The owner pointers have to name the records just created, since a text file cannot carry them.
  EXPECT_EQ(a->member->owner, a);
  EXPECT_EQ(a->member->support.owner, a);
  EXPECT_EQ(Get_BeamBond_Punktfeder_Count(a->member), 1);
  EXPECT_EQ(Get_BeamBond_Bettung_Count(a->member), 1);
  EXPECT_EQ(Get_BeamBond_Kopplungsfeder_Count(a->member), 1);
  EXPECT_EQ(a->member->end_springs[5], 1500.0);
  EXPECT_EQ(a->next->member->ops, nullptr);
  EXPECT_EQ(a->next->member->support.type, 0);
  EXPECT_EQ(Last_Abschnitt()->member->support.values[1], 5000.0);
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Abschnitte(f), 1); }), fixture);
}

TEST(AbschnitteChapter, OldItemLinesReadAndAreWrittenInTheNewForm) {
  Chain chain;
  Stream in(Fixture("abschnitte_alt.txt"));
  ASSERT_EQ(Read_Abschnitte(in.f), 1);
  const BeamMember* m = First_Abschnitt()->member;
  // The null check ends the test before the item's fields are read.
  const Punktfeder_Item* p = Get_BeamBond_Punktfeder(m, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->group.y, 3.0);
  EXPECT_EQ(p->group.x, 0.0);
  const Bettung_Item* b = Get_BeamBond_Bettung(m, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->end.value, 300.0);
  const std::string out = Written([](FILE* f) { Write_Abschnitte(f); });
  // Searches for the item's line alone, so the rest of the written chapter is not pinned down
  // here.
  EXPECT_NE(out.find("65538\n-1.000000 0.500000 0.000000 3.000000 4.000000 0.250000 0.000000 "
                     "0.000000 3 3\n"),
            std::string::npos);
}

TEST(AbschnitteChapter, ReadErrorsKeepWhatWasRead) {
  Chain chain;
  const std::string fixture = Fixture("abschnitte.txt");
  // Cut inside the second record: the first stays, renumbered.
  const size_t second = fixture.find("2.500000\n");
  ASSERT_NE(second, std::string::npos);
  Stream in(fixture.substr(0, second + 40));
  EXPECT_EQ(Read_Abschnitte(in.f), 0);
  // The record that was cut off stays in the chain as well. Its length had already been read, so
  // the total is 5 + 2.5 = 7.5, which also shows that a failed read still renumbers.
  EXPECT_EQ(Count_Abschnitt_Records(), 2);
  EXPECT_EQ(First_Abschnitt()->number, 1);
  EXPECT_EQ(Abschnitt_Total_Length(), 7.5);

  struct Case {
    const char* name;
    const char* text;
  } cases[] = {{"empty", ""}, {"negative count", "-1\n"}, {"no length", "1\n"},
               {"letters", "1\nabc\n"}};
  for (const Case& c : cases) {
    Stream bad(c.text);
    EXPECT_EQ(Read_Abschnitte(bad.f), 0) << c.name;
  }
  // Reading frees the old chain first.
  Stream empty("0\n");
  // A count of 0 is valid, unlike -1, and leaves an empty chain.
  EXPECT_EQ(Read_Abschnitte(empty.f), 1);
  EXPECT_EQ(Count_Abschnitt_Records(), 0);
}

TEST(AbschnitteChapter, RecordWithoutMemberCannotBeWritten) {
  Chain chain;
  // Made without the hooks, this input record has a null member, so writing has to answer 0
  // instead of following the pointer.
  New_Abschnitt_Record(nullptr, nullptr, -1);
  EXPECT_EQ(Write_Abschnitte(Stream("").f), 0);
}

}  // namespace
