// A started program for the frame's tests: a scratch component directory
// that is also the desktop's DATA (with the annex files), EXEC, TEMP and ZAVI
// and the program directory,
// the component "Bauteil" in it, and the start values and program set-up.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bexalib/system0.h"
#include "frame/framestate.h"
#include "frame/start.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukenv.h"

namespace frame_testing {

struct Started_Program {
  testing_files::ScratchDir dir;
  testing_files::EnvGuard data{"DATA", dir.path().c_str()};
  testing_files::EnvGuard exec{"EXEC", dir.path().c_str()};
  testing_files::EnvGuard temp{"TEMP", dir.path().c_str()};
  testing_files::EnvGuard program{"VUK_CUROB_PROGRAMPATH", dir.path().c_str()};
  testing_files::EnvGuard shm{"VUK_SHM_DIR", dir.path().c_str()};
  testing_files::EnvGuard zavi{"ZAVI", dir.path().c_str()};

  explicit Started_Program(bool set_up = true) {
    // The national-annex files the program ships in its DATA directory.
    const char* source = std::getenv("MORA_SOURCE_DIR");
    std::filesystem::copy(std::string(source ? source : "..") + "/nad/data/NAD", dir.File("NAD"),
                          std::filesystem::copy_options::recursive);
    Frame().program_start = 1;
    Frame().program_variant = kProgramVariant;
    Set_Component_Id((dir.path() + "/Bauteil").c_str());
    VUK_Set_Object_Path(Get_Component_Id());
    if (set_up) Check_Environment();
  }
  ~Started_Program() { Free_All_Abschnitte(); }
  std::string File(const std::string& suffix) const { return dir.File("Bauteil" + suffix); }
};

}  // namespace frame_testing
