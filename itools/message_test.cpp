/*
 * Checks the message module from the outside: texts are sent through its output functions, then
 * read back from the message lists, from captured standard output, from the recorded boxes, from
 * the recorded window calls or from a temporary file. Most tests set a channel or open a list
 * first, because that choice decides where the next text lands. The tests leave lists open and
 * channels changed, and several expect the first opened list to be index 0, so each one relies on
 * starting from the module's initial state. Window hooks are removed by a guard object instead.
 */
#include "itools/message.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/vukmsg.h"

namespace message_test {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A list opened for collecting; texts go to it on channel 2.
class CollectTest : public testing::Test {
 protected:
  void SetUp() override {
    list_ = Open_Message_List();
    // Index 0 is the lowest free slot only while no other list is open, so this also catches a
    // list left over from before.
    ASSERT_EQ(list_, 0);
  }
  // Reads the list in order until Message_List_Text returns NULL, so the result also shows the
  // number of stored texts. Each entry keeps the line end added on storing.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (int i = 0; const char* t = Message_List_Text(list_, i); ++i) out.push_back(t);
    return out;
  }
  int list_ = -1;
};

// A new text is dropped when a stored one begins with it, so "Pfahl" after "Pfahl zu kurz"
// disappears but the reverse order keeps both. Texts under three characters are exempt: "ab",
// "ab", "a" gives three entries, while "abc" twice gives one.
TEST_F(CollectTest, DuplicatesAndPrefixesAreCollectedOnce) {
  struct Case {
    const char* name;
    std::vector<const char*> sent;
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      {"same text twice", {"Pfahl zu kurz", "Pfahl zu kurz"}, {"Pfahl zu kurz\n"}},
      {"shorter after longer", {"Pfahl zu kurz", "Pfahl"}, {"Pfahl zu kurz\n"}},
      {"longer after shorter", {"Pfahl", "Pfahl zu kurz"}, {"Pfahl\n", "Pfahl zu kurz\n"}},
      {"two characters repeat", {"ab", "ab", "a"}, {"ab\n", "ab\n", "a\n"}},
      {"three characters do not", {"abc", "abc"}, {"abc\n"}},
      {"caret inside kept", {"x ^b y"}, {"x ^b y\n"}},
  };
  for (const auto& c : cases) {
    // Closing and reopening empties the list between cases. The same index comes back because the
    // lowest free slot is taken.
    Close_Message_List(list_);
    ASSERT_EQ(Open_Message_List(), list_);
    Set_Message_Channel(2);
    // The text goes in as an argument, not as the format, so it arrives exactly as the table has
    // it.
    for (const char* t : c.sent) Tool_Message("%s", t);
    EXPECT_EQ(Texts(), c.stored) << c.name;
  }
}

TEST_F(CollectTest, ListGrowsByTenAndCutsLongTexts) {
  // Ten different texts fill the first block exactly, so the capacity is still 10 here and the
  // eleventh text is the one that raises it to 20.
  for (int i = 1; i <= 10; ++i) Collect_Message("Text %d", i);
  EXPECT_EQ(Message_List_Capacity(list_), 10);
  Collect_Message("Text %d", 11);
  EXPECT_EQ(Message_List_Capacity(list_), 20);
  EXPECT_EQ(Count_Message_List(), 11);
  EXPECT_STREQ(Message_List_Text(list_, 10), "Text 11\n");

  // A 600-character text fills its slot of 500 (499 and the end) and is found
  // again when it comes a second time.
  const std::string long_text(600, 'L');
  Collect_Message("%s", long_text.c_str());
  Collect_Message("%s", long_text.c_str());
  // Eleven short texts and one long one: the repeat is recognised although the stored copy is
  // shorter than what was sent.
  EXPECT_EQ(Count_Message_List(), 12);
  // The cut text has no line end, as the 499 characters leave no room for one.
  EXPECT_EQ(std::string(Message_List_Text(list_, 11)), std::string(499, 'L'));
}

TEST_F(CollectTest, ChannelTwoDropsTextsWithoutAnOpenList) {
  Close_Message_List(list_);
  Collect_Message("verloren");
  // The closed list is asked by its index, which is still the current one, so this shows that the
  // text neither reopened the slot nor landed in it.
  EXPECT_EQ(Count_Message_List_At(list_), 0);
  EXPECT_EQ(Message_List_Text(list_, 0), nullptr);
  EXPECT_EQ(Current_Message_List(), list_) << "closing keeps the current index";
}

TEST(MessageListTest, SlotsIndicesAndTitles) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Open_Message_List(), i);
  EXPECT_EQ(Current_Message_List(), 9);
  EXPECT_EQ(Open_Message_List(), -1);
  EXPECT_EQ(Current_Message_List(), 9) << "a refused open keeps the current list";
  Close_Message_List(3);
  // Slot 3 is the only free one at this point, so a freed slot in the middle is found again.
  EXPECT_EQ(Open_Message_List(), 3);

  struct Case {
    const char* name;
    int index;
    int result;
  };
  Close_Message_List(5);
  // The order matters: the open list 4 is selected first, and the three refused calls after it
  // must leave it current, which is checked behind the loop.
  const Case cases[] = {{"open", 4, 0}, {"index 10", 10, 2}, {"negative", -1, 2}, {"closed", 5, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Set_Message_List_Title(c.index, "Titel"), c.result) << c.name;
    EXPECT_EQ(Select_Message_List(c.index), c.result) << c.name;
  }
  EXPECT_EQ(Current_Message_List(), 4);
  EXPECT_STREQ(Message_List_Title(4), "Titel");
  // 300 characters are cut to 199.
  Set_Message_List_Title(4, std::string(300, 't').c_str());
  EXPECT_EQ(std::string(Message_List_Title(4)).size(), 199u);
  Close_Message_List(4);
  EXPECT_EQ(Open_Message_List(), 4);
  EXPECT_STREQ(Message_List_Title(4), "") << "a reopened list has no title";
  EXPECT_EQ(Count_Message_List_At(10), 0);
  EXPECT_EQ(Count_Message_List_At(-1), 0);
}

TEST(MessageOutputTest, ChannelsStripLeadingCaretPairsOnly) {
  struct Case {
    const char* name;
    int channel;
    const char* text;
    const char* out;      // standard output
    const char* printed;  // line of the desktop's message output, "" for none
  };
  // Stripping removes caret pairs only from the start: "^b^2Fett" loses two pairs, "a^bc" starts
  // with a letter and keeps its caret, and a lone "^" is no pair. Channels 7 and -5 behave like 0.
  const Case cases[] = {
      {"stdout strips", 1, "^b^2Fett", "Fett\n", ""},
      {"stdout keeps inner caret", 1, "a^bc", "a^bc\n", ""},
      {"lone caret stays", 1, "^", "^\n", ""},
      {"desktop strips", 0, "^bFEHLER", "", "FEHLER"},
      {"other value is desktop", 7, "^pText", "", "Text"},
      {"negative is desktop", -5, "x", "", "x"},
      {"nowhere", 3, "weg", "", ""},
  };
  for (const auto& c : cases) {
    Set_Message_Channel(c.channel);
    // The box record grows from case to case, so each case compares against the count taken just
    // before its own text.
    size_t boxes = Shown_Message_Boxes().size();
    CaptureStdout();
    Tool_Message("%s", c.text);
    EXPECT_EQ(GetCapturedStdout(), c.out) << c.name;
    if (*c.printed) {
      // This must stop the test on failure, since the next lines read the last record and would
      // otherwise see one from an earlier case or none.
      ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1) << c.name;
      EXPECT_EQ(Shown_Message_Boxes().back().kind, "print") << c.name;
      EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), c.printed) << c.name;
    } else {
      EXPECT_EQ(Shown_Message_Boxes().size(), boxes) << c.name;
    }
  }
  Set_Message_Channel(1);
  // Held in a variable because the function carries the printf format attribute, and GCC can warn
  // about an empty literal passed as a format.
  const char* empty_format = "";
  CaptureStdout();
  Tool_Message(empty_format);
  // On standard output 500 characters arrive and the line end follows them, unlike in a list,
  // where the slot holds 499 and the end.
  Tool_Message("%s", std::string(700, 'z').c_str());
  EXPECT_EQ(GetCapturedStdout(), std::string(500, 'z') + "\n") << "empty format sends nothing; cut to 500";
}

TEST(MessageOutputTest, PrefixedFormsOnCurrentOrGivenChannel) {
  Set_Message_Channel(1);
  CaptureStdout();
  // Channel -1 means the current one, here standard output, so these two calls go the same way as
  // the Print form below.
  Show_Error_Message(-1, "x");
  Show_Warning_Message(-1, "Wert %d", 3);
  Print_Hint_Message("100%% geprüft");
  EXPECT_EQ(GetCapturedStdout(), "FEHLER: x!\nWARNUNG: Wert 3!\nHINWEIS: 100% geprüft.\n");

  // A given channel is used for the one text; the current one comes back.
  ASSERT_EQ(Open_Message_List(), 0);
  Show_Error_Message(2, "gesammelt");
  Tool_Message_On_Channel(2, "auch %s", "gesammelt");
  EXPECT_EQ(Get_Message_Channel(), 1);
  // A list stores the caret code, while the same kind of text loses it on standard output above
  // and in the box below.
  EXPECT_STREQ(Message_List_Text(0, 0), "^bFEHLER: gesammelt!\n");
  EXPECT_STREQ(Message_List_Text(0, 1), "auch gesammelt\n");
  Show_Hint_Message(0, "Box");
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "HINWEIS: Box.");
}

TEST(MessageOutputTest, MessagesOffSilenceEverything) {
  ASSERT_EQ(Open_Message_List(), 0);
  Collect_Message("vorher");
  Messages_Off();
  // The channel can still be changed while messages are off; the check further down expects this
  // 2.
  Set_Message_Channel(2);
  Collect_Message("neu");
  Tool_Message("neu");
  Show_Error_Message(2, "neu");
  EXPECT_EQ(Count_Message_List(), 1);
  Queue_Message_Answer(1);
  EXPECT_EQ(Ask_Message_List(), 0);
  // With messages on, this call would make 0 the current channel, so a channel still at 2 proves
  // that it returned early.
  Show_Message_List(0);
  EXPECT_EQ(Get_Message_Channel(), 2) << "nothing shown, channel unchanged";
  Set_Message_Channel(0);
  Tool_Message("still");
  EXPECT_TRUE(Shown_Message_Boxes().empty());
  Messages_On();
  EXPECT_EQ(Ask_Message_List(), 1) << "the queued answer was not used while off";
}

TEST(MessageOutputTest, ConsoleFallbackTurnsChannelZeroIntoOneForGood) {
  int console = 0;
  // Any pointer that is not null turns the fallback on; the int only supplies an address.
  Set_Message_Console(&console);
  Set_Message_Channel(0);
  CaptureStdout();
  Tool_Message("^bKonsole");
  EXPECT_EQ(GetCapturedStdout(), "Konsole\n");
  EXPECT_EQ(Get_Message_Channel(), 1);
  EXPECT_TRUE(Shown_Message_Boxes().empty());

  // Channel 4 as well; Tool_Message_On_Channel then puts back what it found.
  CaptureStdout();
  // The current channel is already 1 here, so 1 is also what gets restored after the text.
  Tool_Message_On_Channel(4, "Fenster");
  EXPECT_EQ(GetCapturedStdout(), "Fenster\n");
  EXPECT_TRUE(Message_Window_Lines().empty());

  Set_Message_Console(nullptr);
  // The fallback left the channel at 1, and removing the console does not undo that, so 0 has to
  // be set again before a box can appear.
  Set_Message_Channel(0);
  Tool_Message("Box");
  EXPECT_EQ(Shown_Message_Boxes().size(), 1u);
}

TEST(MessageOutputTest, AskUsesTheYesNoQuestion) {
  ASSERT_EQ(Open_Message_List(), 0);
  Collect_Message("^bFrage: weiter?");
  // A value other than 0, so that the check on the box can tell the list's own symbol from the
  // fixed one.
  Set_Message_List_Symbol(0, 5);

  Queue_Message_Answer(0);
  EXPECT_EQ(Ask_Message_List(), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const Shown_Message_Box& box = Shown_Message_Boxes()[0];
  EXPECT_EQ(box.kind, "question");
  EXPECT_EQ(box.symbol, 0) << "questions show symbol 0 whatever the list's symbol";
  EXPECT_EQ(box.lines, std::vector<std::string>{"Frage: weiter?"});

  // No answer is queued for this question or the next, so each returns its own default.
  EXPECT_EQ(Ask_Message_List(), 1) << "default yes";
  EXPECT_EQ(Ask_Message_List_No(), 0) << "default no";
  Queue_Message_Answer(1);
  EXPECT_EQ(Ask_Message_List_No(), 1);

  Set_Message_Channel(1);
  // The queued 1 would give yes if a question were asked, so the 0 below comes from the channel
  // alone.
  Queue_Message_Answer(1);
  size_t boxes = Shown_Message_Boxes().size();
  EXPECT_EQ(Ask_Message_List(), 0) << "no question on standard output";
  EXPECT_EQ(Shown_Message_Boxes().size(), boxes);
}

TEST(MessageOutputTest, ShowListAsBoxOrOnStandardOutput) {
  ASSERT_EQ(Open_Message_List(), 0);
  Collect_Message("^bErste");
  Collect_Message("Zweite");

  Show_Message_List(0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].kind, "box");
  EXPECT_EQ(Shown_Message_Boxes()[0].lines, (std::vector<std::string>{"Erste", "Zweite"}));
  EXPECT_EQ(Shown_Message_Boxes()[0].symbol, -1) << "no symbol set for -1";
  EXPECT_EQ(Get_Message_Channel(), 0);

  Set_Message_List_Symbol(0, 2);
  // Mode 5 is neither 1 nor 4 and therefore shows a box, but the channel becomes 5 and not 0.
  Show_Message_List_At(0, 5);
  EXPECT_EQ(Shown_Message_Boxes().back().symbol, 2);
  EXPECT_EQ(Get_Message_Channel(), 5) << "the mode stays the channel";

  CaptureStdout();
  Show_Message_List(1);
  // The stored texts bring their own line ends, so no blank lines appear between them.
  EXPECT_EQ(GetCapturedStdout(), "Erste\nZweite\n");
  EXPECT_EQ(Get_Message_Channel(), 1);
}

// The message window's side, recorded.
struct WindowRecord {
  std::vector<std::string> lines;
  int resets = 0;
  std::vector<int> shown;
} g_window_record;

// Installs recording hooks for one test and removes them again.
struct WindowHooksGuard {
  WindowHooksGuard() {
    g_window_record = WindowRecord{};
    // The hooks are plain function pointers, so these lambdas cannot capture anything and have to
    // write to the global record.
    Message_Window_Hooks hooks{[](const char* t) { g_window_record.lines.push_back(t); },
                               [] { ++g_window_record.resets; },
                               [](int index) { g_window_record.shown.push_back(index); }};
    Set_Message_Window_Hooks(&hooks);
  }
  // Hooks outlive the state reset, so without this removal the channel-4 texts of later tests
  // would still go to the record.
  ~WindowHooksGuard() { Set_Message_Window_Hooks(nullptr); }
};

TEST(MessageWindowTest, ChannelFourGoesToTheInstalledWindow) {
  {
    // The inner block ends the guard's life before the second half, which needs the module without
    // a window.
    WindowHooksGuard guard;
    Set_Message_Channel(4);
    EXPECT_EQ(g_window_record.resets, 1);
    Tool_Message("^bZeile");
    EXPECT_EQ(g_window_record.lines, std::vector<std::string>{"^bZeile"}) << "caret codes reach the window";
    // Put back to 4: the position is reset again.
    Tool_Message_On_Channel(3, "weg");
    EXPECT_EQ(g_window_record.resets, 2);

    ASSERT_EQ(Open_Message_List(), 0);
    ASSERT_EQ(Open_Message_List(), 1);
    // List 1 is current after the second open, so a recorded 0 shows that the given index reaches
    // the hook and not the current one.
    Show_Message_List_At(0, 4);
    EXPECT_EQ(g_window_record.shown, std::vector<int>{0});
  }
  // Without a window the texts are kept for inspection.
  Set_Message_Channel(4);
  Tool_Message("^2halb");
  EXPECT_EQ(Message_Window_Lines(), std::vector<std::string>{"^2halb"});
  Select_Message_List(1);
  // Collecting switches to channel 2 for this one text and then puts 4 back.
  Collect_Message("Liste");
  Show_Message_List(4);
  // The line end shows that this text came out of the list; "^2halb" was sent directly and has
  // none.
  EXPECT_EQ(Message_Window_Lines().back(), "Liste\n");
}

TEST(MessageOliTest, WriteListAsFramedBoxInBold) {
  ASSERT_EQ(Open_Message_List(), 0);
  Show_Error_Message(2, "x");
  Collect_Message("Hinweis");
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  Write_Message_List_OLI(f);
  // The stream must be repositioned between writing and reading, and the check needs the text from
  // its first byte.
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
  std::fclose(f);
  // Two lines: height 2.8 x 0.38 = 1.064 cm, space 1.564 cm; widest
  // "FEHLER: x!" 10 characters x 0.18 = 1.8 cm.
  EXPECT_EQ(s.rfind("#RESERVESPACE\n1.564\n", 0), 0u) << s;
  EXPECT_NE(s.find("0.000000 1.800000 0.000000 1.064000\n"), std::string::npos) << s;
  // Both lines carry the bold mark, although only the error text was stored with a caret code.
  const std::string block = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬bFEHLER: x!\n ╬bHinweis\n#END_OF_TEXT\n";
  EXPECT_NE(s.find(block), std::string::npos) << s;
  EXPECT_EQ(Count_Message_List(), 2) << "the program's list stays";
}

}  // namespace
