// The class library's numbered error messages. A caller reports an error
// code and a severity request with the message's printf arguments; the one
// installed handler receives the report. Messages live in static tables, one
// per facility (the upper four bits of a code); the class library's own is
// facility 2 with the prefix "TOOLERR: ", other subsystems add theirs.
//
// The default handler, printToolError, prints to standard error and ends the
// process for every severity but 1. Inside the program that would lose the
// engineer's unsaved input, so the program installs Throw_Tool_Error at start:
// it prints the same line and throws ToolErrorException, which the
// calculation run's guard and the main loop turn into a message.
//
//   reportToolError, printToolError, installToolErrorHandler
//   registerToolErrorFacility / addToolErrorFacility
//   unregisterToolErrorFacility / removeToolErrorFacility
//   findToolErrorMessage
//   Register_Standing_Tool_Error_Facility, Release_Standing_Tool_Error_Facility
//   Throw_Tool_Error, Install_Program_Tool_Error_Handler, ToolErrorException
#pragma once

#include <cstdarg>
#include <cstdint>
#include <stdexcept>
#include <string>

// Error code: facility << 12 | message index; 0 is no error.
inline constexpr int kToolErrorFacilityShift = 12;
inline constexpr uint16_t kToolErrorIndexMask = 0x0FFF;

// Severity requests: 1 print and go on, 2 the message's own severity,
// 3 fatal; any other value is the exit status itself.
inline constexpr int kToolErrorWarning = 1;
inline constexpr int kToolErrorOwnSeverity = 2;
inline constexpr int kToolErrorFatal = 3;

struct ToolErrorMessage {
  int32_t severity;    // exit status when the caller asks for the own severity
  const char* format;  // printf format, without the trailing newline
};

struct ToolErrorFacility {
  int16_t id;                        // compared with the code's upper four bits
  const char* prefix;                // written before every message; may be null
  const ToolErrorMessage* messages;  // the table
  uint32_t count;                    // rows in the table
  ToolErrorFacility* next;           // next registered facility
};

// What a handler receives. The arguments are valid only during the call;
// a handler that reads them more than once works on a va_copy.
struct ToolErrorReport {
  uint16_t code;
  int32_t status;
  va_list arguments;
};

using ToolErrorHandler = int (*)(ToolErrorReport& report);

// Hands {code, status, arguments} to the installed handler and returns its
// result. A report made while a handler runs returns the code at once.
int reportToolError(uint16_t code, int status, ...);

// The default handler: code 0 prints nothing; otherwise the facility's prefix
// and the expanded message (or "Fehler %u.\n" for an unknown facility or
// index) go to standard error, and every effective severity but 1 ends the
// process with that status (3 for an unknown code).
int printToolError(ToolErrorReport& report);

// Installs handler (not null) and returns the previous one.
ToolErrorHandler installToolErrorHandler(ToolErrorHandler handler);

// Links the facility in front of the list; a later one with the same id hides
// the earlier until it is unregistered.
void registerToolErrorFacility(ToolErrorFacility* facility);
inline void addToolErrorFacility(ToolErrorFacility* facility) {
  registerToolErrorFacility(facility);
}
// Unlinks the first facility with the id and returns it; null when none.
ToolErrorFacility* unregisterToolErrorFacility(int16_t id);
inline ToolErrorFacility* removeToolErrorFacility(int16_t id) {
  return unregisterToolErrorFacility(id);
}

// Stores the first facility whose id is the code's upper four bits (null
// when none) and, when the index is within its table, the row; returns the
// row or null.
const ToolErrorMessage* findToolErrorMessage(uint16_t code, const ToolErrorFacility** facility,
                                             const ToolErrorMessage** message);

// A facility that a start-up counter registers for the whole run: registered
// like any other and put back into the list by the test resets, which drop
// the facilities that tests register. Release unregisters it for good.
void Register_Standing_Tool_Error_Facility(ToolErrorFacility* facility);
void Release_Standing_Tool_Error_Facility(ToolErrorFacility* facility);

// --- The program's handler ---------------------------------------------------

// A class-library error that the program recovers from.
struct ToolErrorException : std::runtime_error {
  ToolErrorException(uint16_t c, const std::string& t);
  uint16_t code;
  std::string text;  // the printed line without its newline
};

// Prints the line that printToolError prints; severity 1 returns, every
// other throws ToolErrorException {code, line}.
int Throw_Tool_Error(ToolErrorReport& report);

// Installs Throw_Tool_Error (program start); returns the previous handler.
ToolErrorHandler Install_Program_Tool_Error_Handler();
