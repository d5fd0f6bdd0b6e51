#include "vuklib/comment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "vuklib/txb.h"
#include "vuklib/viewarea_events.h"

namespace comment_test {

using testing_files::Written;

int Width(const std::string& text) {
  int x1, y1, x2, y2;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

TEST(CommentTest, WrapsAtBlanksAndInsideLongWords) {
  Pop_RFont(4096);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Wrap_Comment_Lines("a\n\nb\n", 600), (Lines{"a", "", "b"}));
  EXPECT_EQ(Wrap_Comment_Lines("", 600), Lines{});
  // A width that holds "eins zwei " but not "eins zwei d": cut after the blank.
  const int w = Width("eins zwei ");
  EXPECT_EQ(Wrap_Comment_Lines("eins zwei drei", w), (Lines{"eins zwei ", "drei"}));
  // A word wider than the limit is cut where the limit is passed.
  const int w5 = Width("abcde");
  const Lines cut = Wrap_Comment_Lines("abcdefghij", w5);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0], "abcde");
  EXPECT_EQ(cut[1], "fghij");
  Push_RFont();
}

TEST(CommentTest, PlainCommentPrintsOnlyRealTexts) {
  for (const char* nothing : {"", " ", "\n"})
    EXPECT_EQ(Written([&](FILE* f) { Write_User_Comment_Plain(f, nothing); }), "") << nothing;
  const std::string list = Written([](FILE* f) { Write_User_Comment_Plain(f, "x\n\ny"); });
  EXPECT_EQ(list.rfind("#SETFLAGS\n 16777216\n\n#SETFLAGS\n 134217728\n\n#SETFLAGS\n 512\n\n", 0), 0u) << list;
  EXPECT_NE(list.find("\n x\n  \n y\n#END_OF_TEXT\n"), std::string::npos) << list;
  EXPECT_NE(list.find("#SETFLAGS\n 33554432\n"), std::string::npos) << list;
}

TEST(CommentTest, CommentWithSymbolStandsBesideIt) {
  for (const char* nothing : {"", " ", "\n"})
    EXPECT_EQ(Written([&](FILE* f) { Write_User_Comment_OLI(f, nothing); }), "") << nothing;
  Write_User_Comment_OLI(nullptr, "x");
  const std::string list = Written([](FILE* f) { Write_User_Comment_OLI(f, "x"); });
  const std::string head =
      "#SETFLAGS\n 16777216\n\n#SETFLAGS\n 134217728\n\n#SETFLAGS\n 512\n\n#STOREYPOS\n1\n"
      "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n"
      "#PUSHMARGINS\n#SETMARGINS\n1 1.400000 0.000000\n#RESTOREYPOS\n1\n";
  EXPECT_EQ(list.rfind(head, 0), 0u) << list;
  // One paragraph line, then the margins back, a new position and the end flag.
  EXPECT_NE(list.find("\n x\n#END_OF_TEXT\n"), std::string::npos) << list;
  const std::string tail = "#POPMARGINS\n1048576\n#SETYPOS\n4 0\n#SETFLAGS\n 33554432\n\n";
  ASSERT_GE(list.size(), tail.size());
  EXPECT_EQ(list.substr(list.size() - tail.size()), tail) << list;
}

// The comment sheet under a script; what it returned.
char* Edit_With(char* text, const char* script) {
  Init_Prop_Sheets();
  Start_Script(script);
  char* result = Edit_User_Comment(text, "ANMERKUNG");
  Finish_Script();
  return result;
}

TEST(CommentSheetTest, CancelKeepsTheVeryTextAndConfirmGivesANewOne) {
  char* text = New_Text_Buffer("Pfahlkopf", 9);
  for (const char* cancel : {"sheet \"ANMERKUNG\"\nclick \"abbrechen\"\n", "key ESC\n"})
    EXPECT_EQ(Edit_With(text, cancel), text) << cancel;
  EXPECT_STREQ(text, "Pfahlkopf");

  // Help leaves the sheet open; typing at the end of the text, then confirm.
  char* edited = Edit_With(text,
                           "click \"Hilfe\"\n"
                           "click \"in der Druckliste ausgegeben.\"\n"
                           "key END\n"
                           "type \" links\"\n"
                           "click \"bestätigen\"\n");
  ASSERT_NE(edited, nullptr);
  EXPECT_STREQ(edited, "Pfahlkopf links");
  EXPECT_EQ(Shown_Help_Keys().back(), "USER_COMMENT");
  Free_Text(edited);

  // No comment yet: the new text holds what was typed.
  char* fresh = Edit_With(nullptr, "click \"in der Druckliste ausgegeben.\"\ntype \"neu\"\nclick \"bestätigen\"\n");
  ASSERT_NE(fresh, nullptr);
  EXPECT_STREQ(fresh, "neu");
  Free_Text(fresh);
}

}  // namespace
