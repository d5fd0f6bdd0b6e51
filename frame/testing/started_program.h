// A started program without the test framework, for the frame's tests and
// benchmarks: a scratch component directory that is also the desktop's DATA
// (with the annex files), EXEC, TEMP and ZAVI and the program directory (with
// the verification type definitions), the
// component "Bauteil" in it, and the start values and program set-up.
//   Started_Program   the scratch program, freed with the pile's sections
//   Add_Head_Load     a head load as the load dialog enters it
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bexalib/system0.h"
#include "frame/framestate.h"
#include "frame/start.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "tarvextr/actions/loadcase.h"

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
    // The verification type definitions beside the program (the sample the
    // build puts there): reading a document hands its verifications to the
    // management, which reads them.
    std::filesystem::copy_file(std::string(source ? source : "..") + "/nachweise/data/nachweis-sample.def",
                               dir.File("MORA.def"));
    // The output control, structure and selection files beside the program.
    for (const auto& e : std::filesystem::directory_iterator(std::string(source ? source : "..") + "/resview/data"))
      if (e.path().extension() == ".PSL") std::filesystem::copy_file(e.path(), dir.File(e.path().filename().string()));
    Frame().program_start = 1;
    Frame().program_variant = kProgramVariant;
    Set_Component_Id((dir.path() + "/Bauteil").c_str());
    VUK_Set_Object_Path(Get_Component_Id());
    if (set_up) Check_Environment();
  }
  ~Started_Program() { Free_All_Abschnitte(); }
  std::string File(const std::string& suffix) const { return dir.File("Bauteil" + suffix); }
};

// A head load as the pile's load dialog enters it: the axial force (along Z,
// downwards) and the horizontal force in x. Null when the load case has no
// head-load record.
inline PfhLastfall* Add_Head_Load(Einwirkung* action, int number, const char* name, double n, double q) {
  Lastfall* lc = Add_New_Lastfall(action, 1, number, number, name, 0, nullptr, nullptr);
  PfhLastfall* head = Get_PfhLastfall(lc);
  if (!head) return nullptr;
  head->force[0] = q;
  head->force[2] = n;
  return head;
}

}  // namespace frame_testing
