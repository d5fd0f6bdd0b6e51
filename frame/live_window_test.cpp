// The live window as a person uses it: the program runs as its own process
// with VUK_LIVE=1 on a virtual X server (Xvfb); the test moves the mouse,
// clicks and types with xdotool, sends the window manager's close request
// (what the close box sends) and reads the window's pixels back.
//
// Built only with the live window (MORA_LIVE); skipped with its reason
// when it is not built or Xvfb or xdotool are missing (tools/install-deps
// installs both).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/testing/frame_testing.h"
#include "pfahl1/pfahl.h"

#if MORA_LIVE_TEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

extern char** environ;

namespace live_window_test {

// The full path of a program on PATH; "" when there is none.
std::string Live_Find_On_Path(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string file = dir + "/" + name;
    if (!dir.empty() && ::access(file.c_str(), X_OK) == 0) return file;
  }
  return "";
}

#if MORA_LIVE_TEST

// A process started without a shell; its id, -1 when it could not start.
pid_t Live_Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> args, vars;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  vars.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0].c_str(), actions, nullptr, args.data(), vars.data()) != 0) return -1;
  return pid;
}

// Polls the condition every 50 ms until it holds or the patience ends (a
// loaded machine may be slow; the condition itself is what is tested).
bool Live_Wait_Until(const std::function<bool()>& condition, double seconds = 120.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The virtual X server, the program on it and the test's own connection.
class Live_Session {
 public:
  ~Live_Session() {
    if (display_) XCloseDisplay(display_);
    for (pid_t pid : {program_, server_}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  // Starts Xvfb on a free display (it names the display itself); false
  // with the reason when it does not come up.
  bool Start_Server(const std::string& xvfb, std::string* why) {
    int fds[2];
    if (::pipe(fds) != 0) return *why = "no pipe", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    server_ = Live_Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1400x1100x24", "-nolisten",
                          "tcp"},
                         {"PATH=/usr/bin:/bin"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (server_ < 0 || number.empty()) return *why = "Xvfb did not start", false;
    display_name_ = ":" + number;
    display_ = XOpenDisplay(display_name_.c_str());
    if (!display_) return *why = "cannot connect to Xvfb on " + display_name_, false;
    // A window that goes while it is looked at is no failure (the default
    // handler would end the test process).
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return true;
  }

  // Starts the program with the live window for the component.
  bool Start_Program(const std::string& component, const std::vector<std::string>& extra_env) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      // The program finds its own folder; the test process's settings of it
      // and of SDL stay out.
      if (v.rfind("VUK_CUROB_PROGRAMPATH=", 0) == 0 || v.rfind("SDL_", 0) == 0 || v.rfind("DISPLAY=", 0) == 0 ||
          v.rfind("ASAN_OPTIONS=", 0) == 0)
        continue;
      env.push_back(v);
    }
    env.push_back("DISPLAY=" + display_name_);
    env.push_back("VUK_LIVE=1");
    // The X and SDL libraries keep memory to the end of the process.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    program_ = Live_Spawn({MORA_PROGRAM, component}, env);
    return program_ > 0;
  }

  // Waits for the program's window to be mapped.
  bool Find_Window() {
    return Live_Wait_Until([&] {
      Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
      unsigned int n = 0;
      if (!XQueryTree(display_, root, &root, &parent, &children, &n)) return false;
      for (unsigned int i = 0; i < n && !window_; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable && a.width >= 600)
          window_ = children[i];
      }
      if (children) XFree(children);
      return window_ != 0;
    });
  }

  // The window's pixel as 0xRRGGBB (-1 when it cannot be read).
  int Pixel(int x, int y) {
    XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return -1;
    const int rgb = static_cast<int>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return rgb;
  }

  // Pixels of the rectangle in the colour.
  int Count(int x1, int y1, int x2, int y2, int rgb) {
    XImage* image = XGetImage(display_, window_, x1, y1, x2 - x1 + 1, y2 - y1 + 1, AllPlanes, ZPixmap);
    if (!image) return -1;
    int n = 0;
    for (int y = 0; y <= y2 - y1; ++y)
      for (int x = 0; x <= x2 - x1; ++x) n += static_cast<int>(XGetPixel(image, x, y) & 0xFFFFFF) == rgb;
    XDestroyImage(image);
    return n;
  }

  // Runs xdotool with the arguments on the server; true when it succeeded.
  bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), xdotool_);
    const pid_t pid = Live_Spawn(args, {"DISPLAY=" + display_name_, "PATH=/usr/bin:/bin"});
    int status = -1;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Moves the mouse to the window's point, as a person's hand would: in
  // small steps, so that the program sees it arrive.
  bool Move(int x, int y) { return Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x),
                                           std::to_string(y)}); }
  bool Click(int x, int y) {
    return Move(x, y) && Xdotool({"mousedown", "1"}) && Xdotool({"mouseup", "1"});
  }

  // The window manager's close request: what a click on the close box sends.
  void Close_Request() {
    Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    Atom del = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(del);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &e);
    XFlush(display_);
  }

  // The program's exit status when it ended in time, else -1.
  int Wait_Exit(double seconds = 60.0) {
    int status = -1;
    const bool ended = Live_Wait_Until([&] { return ::waitpid(program_, &status, WNOHANG) == program_; }, seconds);
    if (!ended) return -1;
    program_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  bool Running() { return program_ > 0 && ::waitpid(program_, nullptr, WNOHANG) == 0; }

  void Set_Xdotool(const std::string& path) { xdotool_ = path; }
  std::string Window_Id() const { return std::to_string(window_); }

 private:
  pid_t server_ = -1, program_ = -1;
  Display* display_ = nullptr;
  Window window_ = 0;
  std::string display_name_, xdotool_;
};

#endif  // MORA_LIVE_TEST

#if MORA_LIVE_TEST
// Colours of the screen (the canvas palette): pane background, sheet title
// bar.
constexpr int kPane = 0xFFFBF0, kTitle = 0x0A246A;

// The example opened in the live window on its own virtual X server.
class LiveWindow : public testing::Test {
 protected:
  void SetUp() override {
    const std::string xvfb = Live_Find_On_Path("Xvfb"), xdotool = Live_Find_On_Path("xdotool");
    if (xvfb.empty() || xdotool.empty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/install-deps installs both)";
    const char* source = std::getenv("MORA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::copy_file(std::string(source) + "/examples/Pfahl2-.INP", program.File("-.INP"));
    s.Set_Xdotool(xdotool);
    std::string why;
    if (!s.Start_Server(xvfb, &why)) GTEST_SKIP() << why;
    ASSERT_TRUE(
        s.Start_Program(program.dir.path() + "/Bauteil", {"VUK_TRANSCRIPT=" + program.File(".transcript")}));
    ASSERT_TRUE(s.Find_Window()) << "the live window did not open";
    ASSERT_TRUE(Live_Wait_Until([&] { return s.Pixel(700, 300) == kPane; }))
        << "the main window is not drawn: pixel (700, 300) is " << std::hex << s.Pixel(700, 300)
        << " (-1: the window is gone); the program's transcript:\n"
        << Transcript();
  }

  // What the program has done so far, for a failure's message.
  std::string Transcript() {
    std::ifstream in(program.File(".transcript"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The dialog "Pfahlgeometrie" stands in the middle of the window.
  bool Geometry_Dialog_Open() { return s.Count(400, 236, 800, 248, kTitle) > 1000; }

  frame_testing::Started_Program program{false};
  Live_Session s;
};
#else
class LiveWindow : public testing::Test {};
#endif

TEST_F(LiveWindow, ClosingAsksOnScreenAndTheChangedDiameterIsSavedAsAnswered) {
#if !MORA_LIVE_TEST
  GTEST_SKIP() << "the live window is not built (CMake option MORA_LIVE is off)";
#else
  // "Pfahlgeometrie" from the input bar (the bar runs when the mouse comes
  // onto it from below), the diameter 0.88 -> 0.95, "bestätigen".
  ASSERT_TRUE(s.Move(94, 300) && s.Move(94, 30) && s.Move(94, 25) && s.Click(94, 25));
  auto dialog_open = [&] { return Geometry_Dialog_Open(); };
  ASSERT_TRUE(Live_Wait_Until(dialog_open)) << "the dialog \"Pfahlgeometrie\" did not open";
  ASSERT_TRUE(s.Click(781, 371));
  ASSERT_TRUE(s.Xdotool({"type", "0.95"}) && s.Xdotool({"key", "Return"}));
  ASSERT_TRUE(s.Click(918, 775));
  ASSERT_TRUE(Live_Wait_Until([&] { return !dialog_open(); })) << "the dialog did not close";

  // The close box: the question is drawn in the middle of the window and
  // waits; moving the mouse does not answer it.
  auto box_title = [&] { return s.Count(480, 380, 800, 520, kTitle); };
  ASSERT_EQ(box_title(), 0);
  s.Close_Request();
  ASSERT_TRUE(Live_Wait_Until([&] { return box_title() > 150 * 15; })) << "no question on the screen";
  ASSERT_TRUE(s.Move(300, 700) && s.Move(310, 710));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_GT(box_title(), 150 * 15) << "the question went away without an answer";
  EXPECT_TRUE(s.Running());
  // Its title bar gives the box's place; "nein" lies right of the middle
  // of its button row (20 pixels right of the centre, 34 above the bottom).
  int left = 1400, right = 0, top = 1100;
  for (int y = 380; y <= 520 && top == 1100; ++y)
    for (int x = 480; x <= 800; ++x)
      if (s.Pixel(x, y) == kTitle) {
        top = y;
        break;
      }
  for (int x = 480; x <= 800; ++x)
    if (s.Pixel(x, top + 5) == kTitle) left = std::min(left, x), right = std::max(right, x);
  const int centre = (left + right) / 2, box_height = 26 + 3 * 18 + 16 + 44;  // three lines
  const int bottom = top - 3 + box_height - 1;
  ASSERT_TRUE(s.Click(centre + 32, bottom - 34 + 8));
  ASSERT_TRUE(Live_Wait_Until([&] { return box_title() == 0; })) << "\"nein\" did not end the question";
  EXPECT_TRUE(s.Running()) << "\"nein\": the program goes on";

  // "Datenzustand sichern" from the input bar saves the document.
  const std::string document = program.File("-.INP");
  const auto saved_before = std::filesystem::last_write_time(document);
  ASSERT_TRUE(s.Move(238, 300) && s.Move(238, 30) && s.Move(238, 25) && s.Click(238, 25));
  ASSERT_TRUE(Live_Wait_Until([&] { return std::filesystem::last_write_time(document) != saved_before; }))
      << "the document was not saved";

  // Closed again, "ja" (left of the middle) ends the program with status 0.
  s.Close_Request();
  ASSERT_TRUE(Live_Wait_Until([&] { return box_title() > 150 * 15; }));
  ASSERT_TRUE(s.Click(centre - 80 + 8, bottom - 34 + 8));
  EXPECT_EQ(s.Wait_Exit(), 0);

  // The document holds the new diameter.
  Check_Environment();
  ASSERT_TRUE(Load_Input_Document());
  EXPECT_DOUBLE_EQ(Current_Pfahl()->shaft_diameter, 0.95);
#endif
}

// A click on a bar button that comes at once with the mouse (one xdotool
// run: the mouse jumps onto the button from below and clicks) does what the
// button says every time, the first time while the window has only just
// appeared. Cancelled dialogs change nothing: "Datenzustand sichern" stays
// off, so clicking it does not save.
TEST_F(LiveWindow, ABarClickRightAfterTheMouseArrivesOpensItsDialogEveryTime) {
#if !MORA_LIVE_TEST
  GTEST_SKIP() << "the live window is not built (CMake option MORA_LIVE is off)";
#else
  const std::string window = s.Window_Id();
  auto move_and_click = [&](int x) {
    return s.Xdotool({"mousemove", "--window", window, std::to_string(x), "300", "mousemove", "--window", window,
                      std::to_string(x), "25", "click", "1"});
  };
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(move_and_click(94));
    ASSERT_TRUE(Live_Wait_Until([&] { return Geometry_Dialog_Open(); })) << "the click on the bar was lost";
    // "abbrechen" (the cross at the dialog's bottom left).
    ASSERT_TRUE(s.Click(359, 775));
    ASSERT_TRUE(Live_Wait_Until([&] { return !Geometry_Dialog_Open(); })) << "the dialog did not close";
  }
  const std::string document = program.File("-.INP");
  const auto saved = std::filesystem::last_write_time(document);
  ASSERT_TRUE(move_and_click(238));
  // Input is taken in order: once the next dialog is open, the click on
  // "Datenzustand sichern" was taken.
  ASSERT_TRUE(move_and_click(94));
  ASSERT_TRUE(Live_Wait_Until([&] { return Geometry_Dialog_Open(); }));
  EXPECT_EQ(std::filesystem::last_write_time(document), saved) << "the document was saved without an edit";
#endif
}

}  // namespace live_window_test
