/*
 * Turns an error code with its arguments into a message line and lets one installed handler decide
 * what follows. reportToolError packs the call into a report; the handler looks up the facility
 * and message, prints the line to standard error and then returns, exits or throws according to
 * the severity. Facilities form a linked list through their own next fields, newest first.
 * Standing facilities are also kept in an array, from which a state reset rebuilds that list.
 * List, array, handler and the in-handler flag all live in g_err.
 */
#include "classlib/toolerr.h"

#include <cassert>
#include <cstdio>
#include <vector>

#include "platform/vukstate.h"

namespace {

// The standing facilities are few (one per start-up counter); a test reset
// rebuilds the list from them in their order of registration.
constexpr int kMaxStanding = 16;

struct ToolErrorState {
  ToolErrorFacility* facilities = nullptr;
  ToolErrorHandler handler = printToolError;
  bool in_handler = false;
  ToolErrorFacility* standing[kMaxStanding] = {};
  int standing_count = 0;

  void Reset() {
    facilities = nullptr;
    // Each facility is put in front of the previous one, as registration does: A then B gives B,
    // A. Facilities that are not standing drop out here, while the array itself is kept.
    for (int i = 0; i < standing_count; ++i) {
      standing[i]->next = facilities;
      facilities = standing[i];
    }
    handler = printToolError;
    in_handler = false;
  }
};

ToolErrorState g_err;
// Initialising this constant is what hooks the reset into the program-wide one.
const int kToolerrRegistered = Register_State_Reset([] { g_err.Reset(); });

// Clears the in-handler flag however the handler ends, so that a handler
// that throws does not swallow every later report.
struct InHandlerGuard {
  InHandlerGuard() { g_err.in_handler = true; }
  ~InHandlerGuard() { g_err.in_handler = false; }
};

// The line printToolError writes, without its newline, and the effective
// severity (3 for an unknown code).
std::string Format_Report(ToolErrorReport& report, int* severity) {
  const ToolErrorFacility* facility = nullptr;
  const ToolErrorMessage* message = nullptr;
  findToolErrorMessage(report.code, &facility, &message);
  std::string line;
  // The prefix is used even when the facility has no such message: 0x200A, one past the last entry
  // of facility 2, gives "TOOLERR: Fehler 8202."
  if (facility && facility->prefix) line = facility->prefix;
  if (!message) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Fehler %u.", static_cast<unsigned>(report.code));
    line += buf;
    *severity = kToolErrorFatal;
    return line;
  }
  va_list args;
  // Formatting uses up an argument list, so the measuring pass and the writing pass each take a
  // fresh copy and the report's own list stays usable.
  va_copy(args, report.arguments);
  int n = std::vsnprintf(nullptr, 0, message->format, args);
  va_end(args);
  if (n > 0) {
    // n leaves out the terminator: the buffer needs one byte more, and only n characters are
    // appended.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    va_copy(args, report.arguments);
    std::vsnprintf(buf.data(), buf.size(), message->format, args);
    va_end(args);
    line.append(buf.data(), static_cast<size_t>(n));
  }
  *severity = report.status == kToolErrorOwnSeverity ? message->severity : report.status;
  return line;
}

// Writes the line with its newline to standard error; answers the line.
std::string Print_Report(ToolErrorReport& report, int* severity) {
  std::string line = Format_Report(report, severity);
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
  return line;
}

}  // namespace

// A status of kToolErrorOwnSeverity lets the message's stored severity apply; another status
// replaces it.
int reportToolError(uint16_t code, int status, ...) {
  (void)kToolerrRegistered;
  // A report raised while the handler runs is dropped and answers its code, which prevents endless
  // recursion.
  if (g_err.in_handler) return code;
  ToolErrorReport report;
  report.code = code;
  report.status = status;
  va_list ap;
  va_start(ap, status);
  va_copy(report.arguments, ap);
  va_end(ap);
  struct ArgsEnd {
    va_list& a;
    // Ends the copied argument list even when the handler leaves by an exception.
    ~ArgsEnd() { va_end(a); }
  } args_end{report.arguments};
  InHandlerGuard guard;
  return g_err.handler(report);
}

int printToolError(ToolErrorReport& report) {
  // Code 0 stands for no error: nothing is printed.
  if (report.code == 0) return 0;
  int severity = kToolErrorFatal;
  Print_Report(report, &severity);
  if (severity == kToolErrorWarning) {
    std::fflush(stderr);
    return 0;
  }
  // Does not return; the severity becomes the exit status.
  VUK_Exit(severity);
}

ToolErrorHandler installToolErrorHandler(ToolErrorHandler handler) {
  assert(handler);
  ToolErrorHandler old = g_err.handler;
  // Null is not allowed, since reportToolError calls the handler untested. The caller can
  // reinstall the old one from the answer.
  g_err.handler = handler;
  return old;
}

void registerToolErrorFacility(ToolErrorFacility* facility) {
  if (!facility) return;
  // The link lies in the facility itself, so it must stay alive while listed and be listed only
  // once. Standing in front, it hides an earlier facility with the same id.
  facility->next = g_err.facilities;
  g_err.facilities = facility;
}

ToolErrorFacility* unregisterToolErrorFacility(int16_t id) {
  // Walking the links instead of the entries lets the first entry be removed like the others.
  for (ToolErrorFacility** link = &g_err.facilities; *link; link = &(*link)->next) {
    if ((*link)->id == id) {
      ToolErrorFacility* found = *link;
      *link = found->next;
      found->next = nullptr;
      return found;
    }
  }
  return nullptr;
}

const ToolErrorMessage* findToolErrorMessage(uint16_t code, const ToolErrorFacility** facility,
                                             const ToolErrorMessage** message) {
  const ToolErrorFacility* f = g_err.facilities;
  while (f && f->id != (code >> kToolErrorFacilityShift)) f = f->next;
  const ToolErrorMessage* m = nullptr;
  // For a known facility with an index past its table the message is null but the facility is
  // still answered, which Format_Report needs for the prefix.
  if (f && (code & kToolErrorIndexMask) < f->count) m = &f->messages[code & kToolErrorIndexMask];
  if (facility) *facility = f;
  if (message) *message = m;
  return m;
}

void Register_Standing_Tool_Error_Facility(ToolErrorFacility* facility) {
  if (!facility) return;
  registerToolErrorFacility(facility);
  for (int i = 0; i < g_err.standing_count; ++i) {
    if (g_err.standing[i] == facility) return;
  }
  // Only facilities in this array come back after a reset; once it is full, a further one is
  // listed just until then.
  if (g_err.standing_count < kMaxStanding) g_err.standing[g_err.standing_count++] = facility;
}

void Release_Standing_Tool_Error_Facility(ToolErrorFacility* facility) {
  for (int i = 0; i < g_err.standing_count; ++i) {
    if (g_err.standing[i] != facility) continue;
    // Closes the gap while keeping the order of registration, on which the rebuilt list depends.
    for (int j = i + 1; j < g_err.standing_count; ++j) g_err.standing[j - 1] = g_err.standing[j];
    --g_err.standing_count;
    break;
  }
  // Matches the facility itself and not its id, so another one with the same id stays listed.
  for (ToolErrorFacility** link = &g_err.facilities; *link; link = &(*link)->next) {
    if (*link == facility) {
      *link = facility->next;
      facility->next = nullptr;
      break;
    }
  }
}

// --- The program's handler ---------------------------------------------------

ToolErrorException::ToolErrorException(uint16_t c, const std::string& t)
    : std::runtime_error(t), code(c), text(t) {}

int Throw_Tool_Error(ToolErrorReport& report) {
  if (report.code == 0) return 0;
  int severity = kToolErrorFatal;
  std::string line = Print_Report(report, &severity);
  std::fflush(stderr);
  if (severity == kToolErrorWarning) return 0;
  // The line is already printed and flushed by now; the exception carries the same text without
  // the newline.
  throw ToolErrorException(report.code, line);
}

ToolErrorHandler Install_Program_Tool_Error_Handler() {
  // A state reset puts printToolError back, so this has to be called again afterwards.
  return installToolErrorHandler(Throw_Tool_Error);
}
