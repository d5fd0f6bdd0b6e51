/*
 * Exercises the tool starts, the picture sheet and the extractor with small scripts written under
 * the programs' names into a scratch EXEC directory. Their arguments are read back from a ".args"
 * file beside them, which shows what reached the process. Waits for a script's files go by the
 * wall clock, while the 3 s of the waiting box are measured on the program's clock.
 */
#include "vuklib/desktools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"

namespace desktools_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;
using testing_files::Write_Companion_Script;

// The directories are declared before the guards that take their paths, and so are destroyed after
// them. The two null guards keep settings from outside the test away from it.
struct Desktop {
  ScratchDir exec, temp;
  EnvGuard e{"EXEC", exec.path().c_str()};
  EnvGuard t{"TEMP", temp.path().c_str()};
  EnvGuard no_dirs{"VUK_SPAWN_DIRS", nullptr};
  EnvGuard no_wait{"COMPANION_WAIT", nullptr};
};

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Gives up silently after 400 waits of 10 ms, about 4 s; the expectation that follows then reports
// the failure.
void Wait_For_File(const std::string& path) {
  for (int i = 0; i < 400 && !Exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(DeskTools, SecondViewerStartBringsUpTheFirst) {
  Desktop d;
  // The scratch EXEC is still empty, so this start ends in the message box and records no process.
  Start_Picture_Viewer("bild.bmp");
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Das VUK-Werkzeug", "- VIDARNOX -", "ist nicht installiert!"}));
  const std::string viewer = d.exec.File("VIDARNOX.EXE");
  ASSERT_TRUE(Write_Companion_Script(viewer, "echo started >> \"$out.count\""));
  EnvGuard wait("COMPANION_WAIT", "1");
  Start_Picture_Viewer("eins.bmp");
  Wait_For_File(viewer + ".args");
  Start_Picture_Viewer("zwei.bmp");
  // Time for a second viewer, if one were started, to show up in the recorded arguments.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Read_All(viewer + ".args"), "eins.bmp\n") << "no second viewer";
  ASSERT_TRUE(Write_All(viewer + ".go", ""));
  Wait_For_File(viewer + ".count");
  EXPECT_EQ(Shown_Message_Boxes().size(), 1u);
}

TEST(DeskTools, SelectionWithoutItsWindowWaitsThreeSeconds) {
  Desktop d;
  const std::string answer = d.temp.File("Kelmoran.tmp");
  // Written beforehand because no tool runs. The text after the flag 0 must stay unread.
  ASSERT_TRUE(Write_All(answer, "3 4 «Stütze S1» «b» «c» «/daten/S1» «e» «f» 0 «nicht gelesen»"));
  const int64_t t0 = VUK_Clock_Ms();
  const ComponentSelection* s = Select_Component(61);  // no tool: its window never opens
  EXPECT_GE(VUK_Clock_Ms() - t0, 3000);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->first, 3);
  EXPECT_EQ(s->second, 4);
  EXPECT_STREQ(s->name, "Stütze S1");
  EXPECT_STREQ(s->file_base, "/daten/S1");
  EXPECT_EQ(s->archive_flag, 0);
  EXPECT_STREQ(s->archive_path, "") << "flag 0 leaves the archive path empty";
  EXPECT_FALSE(Exists(answer)) << "the answer file is deleted";
  // The same call finds nothing now, because the first one removed the file.
  EXPECT_EQ(Select_Component(61), nullptr) << "no answer file: none";
}

TEST(DeskTools, SelectionToolAnswers) {
  Desktop d;
  const std::string tool = d.exec.File("Kelmoran.exe");
  // Octal 256 and 257 are the bytes 0xAE and 0xAF that enclose a text; a pair with nothing between
  // gives an empty field.
  ASSERT_TRUE(Write_Companion_Script(
      tool, "printf '1 2 \\256N\\257 \\256\\257 \\256\\257 \\256/d/B\\257 \\256\\257 \\256\\257 1 \\256/a/x.7z\\257' > \"$TEMP/Kelmoran.tmp\""));
  const ComponentSelection* s = Select_Component(7);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Read_All(tool + ".args"), "7\n") << "the application number";
  EXPECT_STREQ(s->name, "N");
  EXPECT_EQ(s->archive_flag, 1);
  EXPECT_STREQ(s->archive_path, "/a/x.7z");
  EXPECT_EQ(Vuk_Mouse_Cursor(), 0) << "the busy cursor is reset";
  // The plan tool with both arguments.
  const std::string plan = d.exec.File("Vesplint.exe");
  ASSERT_TRUE(Write_Companion_Script(plan, ""));
  EXPECT_EQ(Edit_Plan("a b", "c"), 1);
  EXPECT_EQ(Read_All(plan + ".args"), "a b\nc\n");
}

TEST(DeskTools, PictureSheet) {
  // Started before the sheet, whose call returns only after the script's click.
  Start_Script("sheet \"Bild\"\nexpect sheets 1\nclick OK\n", "picture sheet");
  Show_Picture_Sheet("Bild", "bild.bmp", 200, 100);
  Finish_Script();
  const auto pictures = Px_Calls_Named("pxDrawTransparentDIB");
  ASSERT_EQ(pictures.size(), 1u);
  // For 200 by 100 pixels the sheet is 204 by 166, and its halves are 102 and 83.
  const double x1 = NPIXEL_X / 2 - 102, y1 = NPIXEL_Y / 2 - 83;
  EXPECT_EQ(pictures[0].args[0], x1 + 2) << "inside the centred sheet, below its title";
  EXPECT_EQ(pictures[0].args[1], y1 + 32);
  EXPECT_EQ(pictures[0].args[2], x1 + 201);
  EXPECT_EQ(PS_Top_Sheet(), 0) << "the sheet is gone";
}

TEST(DeskTools, ExtractArchive) {
  Desktop d;
  ScratchDir target;
  const std::string extractor = d.exec.File("7za");
  ASSERT_TRUE(Write_Companion_Script(extractor, "echo Everything is Ok"));
  EXPECT_EQ(Extract_Archive(d.temp.File("fehlt.7z").c_str(), "a.txt", target.path().c_str()), 1);
  EXPECT_FALSE(Exists(extractor + ".args")) << "nothing runs";
  // A quote and ";" in the archive's path reach the extractor as they are,
  // in one argument: no command line is built.
  const std::string archive = d.temp.File("x\";rm -rf y.7z");
  ASSERT_TRUE(Write_All(archive, "7z"));
  EXPECT_EQ(Extract_Archive(archive.c_str(), "a.txt b.dat", target.path().c_str()), 0);
  EXPECT_EQ(Read_All(extractor + ".args"), "e\n" + archive + "\na.txt\nb.dat\n-o" + target.path() + "\n-y\n");
  EXPECT_EQ(Read_All(d.temp.File("7zprot.txt")), "Everything is Ok\n") << "the protocol in TEMP";
  // Refused while the names are split, before any start, with the same code 5 as a failing
  // extractor.
  EXPECT_EQ(Extract_Archive(archive.c_str(), "../a.txt", target.path().c_str()), 5) << "no plain file name";
  EXPECT_EQ(Extract_Archive(archive.c_str(), "a.txt", d.temp.File("nicht/da").c_str()), 2);
  ASSERT_TRUE(Write_Companion_Script(extractor, "exit 2"));
  EXPECT_EQ(Extract_Archive(archive.c_str(), "a.txt", target.path().c_str()), 5) << "the extractor's error";
  // With EXEC still set, the missing TEMP gives 4. Once EXEC is gone too the result is 3, since
  // EXEC is checked first.
  EnvGuard no_temp("TEMP", nullptr);
  EXPECT_EQ(Extract_Archive(archive.c_str(), "a.txt", target.path().c_str()), 4);
  EnvGuard no_exec("EXEC", nullptr);
  EXPECT_EQ(Extract_Archive(archive.c_str(), "a.txt", target.path().c_str()), 3);
}

}  // namespace desktools_test
