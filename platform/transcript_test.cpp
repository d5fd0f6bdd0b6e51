#include "platform/transcript.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace transcript_test {

// A person follows the transcript while the program runs (tail -f): each
// line is in the file as soon as it is written, not when the program ends.
TEST(Transcript, EachLineIsInTheFileAtOnce) {
  testing_files::ScratchDir dir;
  const std::string path = dir.File("transcript.txt");
  testing_files::EnvGuard file{"VUK_TRANSCRIPT", path.c_str()};
  Reset_All_State();
  auto in_file = [&] { return testing_files::Read_All(path); };
  Transcript_Event("message", "Berechnung beendet");
  EXPECT_EQ(in_file(), "message: Berechnung beendet\n");
  Transcript_Event("sheet open", "Größe");
  // UTF-8 in the file.
  EXPECT_EQ(in_file(), "message: Berechnung beendet\nsheet open: Gr\xc3\xb6\xc3\x9f" "e\n");
  Reset_All_State();
}

}  // namespace transcript_test
