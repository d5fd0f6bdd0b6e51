// The frame's test helpers around a started program (started_program.h):
// a command bar's button pressed by a script, the program run by a script,
// the built program run as a child process, and head loads checked by the
// test framework.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bexalib/system0.h"
#include "calcrun/clcrun.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/mainsheet.h"
#include "frame/start.h"
#include "frame/testing/started_program.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/testing/test_files.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"

namespace frame_testing {

// What a person does to press the button at x of a command bar of the main
// window: the bar runs when the mouse comes onto it from below, the next
// move finds the button.
inline std::string Bar_Button(int x) {
  std::string s;
  for (const char* step : {"300 move", "30 move", "25 move", "25 press", "25 release"})
    s += "mouse " + std::to_string(x) + " " + step + "\n";
  return s;
}

// The program started on the component's document (the template, written
// beside it from the defaults, when there is none) with the module's
// callbacks (null: the pile module's), run by the script until it ends;
// the status of the end, -2 when the template cannot be written. after_reset
// runs after the start's reset of all state (a file fault of the run).
inline int Run_Program(Started_Program& program, const std::string& script,
                       const Module_Callback_Table* module = nullptr, void (*after_reset)() = nullptr) {
  FILE* f = std::fopen(program.dir.File("mora.inp").c_str(), "w");
  if (!f) return -2;
  const int written = Write_Input_Document(f);
  std::fclose(f);
  if (written != 0) return -2;
  Free_All_Abschnitte();  // the reset would drop the chain without freeing it
  Reset_All_State();
  VUK_Set_Test_Mode(true);
  Set_Module_Callbacks(module);
  if (after_reset) after_reset();
  Start_Script(script);
  std::string component = program.dir.path() + "/Bauteil";
  std::string name = "mora";
  char* argv[] = {name.data(), component.data()};
  int status = -1;
  try {
    Start_Program(2, argv);
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  Finish_Script();
  return status;
}

// What a run of the program itself gave: its status (-1 when it did not end
// by itself), standard output and standard error.
struct Program_Run {
  int status = -1;
  std::string out, err;
};

// The program `mora` built beside the test executable.
inline std::string Program_Binary() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mora").string();
}

// The program started as a child process (Start_Program_Binary): its
// process and its folder.
struct Started_Binary {
  pid_t pid = -1;
  std::string folder;
};

// Starts the program with the arguments in the folder, with the environment
// of the test and the settings `env` ("NAME=value"; "NAME" alone unsets
// it); files it writes grow to `file_limit` bytes at most (0: no limit).
// Standard output and error go through files in the folder.
inline Started_Binary Start_Program_Binary(const std::vector<std::string>& args, const std::string& folder,
                                           const std::vector<std::string>& env, unsigned long file_limit = 0) {
  const std::string out = folder + "/.run-out", err = folder + "/.run-err";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only what a child may do between fork and exec.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
    for (const std::string& setting : env) {
      if (setting.find('=') == std::string::npos)
        ::unsetenv(setting.c_str());
      else
        ::putenv(const_cast<char*>(setting.c_str()));
    }
    if (file_limit) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit r{};
      ::getrlimit(RLIMIT_FSIZE, &r);
      r.rlim_cur = file_limit;
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
    std::vector<char*> argv;
    std::string binary = Program_Binary();
    argv.push_back(binary.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  return {pid, folder};
}

// Waits for the started program's end; its standard output and error files
// are removed.
inline Program_Run Finish_Program_Binary(const Started_Binary& started) {
  Program_Run run;
  int wstatus = 0;
  if (started.pid > 0 && ::waitpid(started.pid, &wstatus, 0) == started.pid && WIFEXITED(wstatus))
    run.status = WEXITSTATUS(wstatus);
  const std::string out = started.folder + "/.run-out", err = started.folder + "/.run-err";
  run.out = testing_files::Read_All(out);
  run.err = testing_files::Read_All(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// Start_Program_Binary and Finish_Program_Binary in one.
inline Program_Run Run_Program_Binary(const std::vector<std::string>& args, const std::string& folder,
                                      const std::vector<std::string>& env, unsigned long file_limit = 0) {
  return Finish_Program_Binary(Start_Program_Binary(args, folder, env, file_limit));
}

// A head load as the pile's load dialog enters it: the axial force (along Z,
// downwards) and the horizontal force in x.
inline void Head_Load(Einwirkung* action, int number, const char* name, double n, double q) {
  ASSERT_NE(Add_Head_Load(action, number, name, n, q), nullptr);
}

}  // namespace frame_testing
