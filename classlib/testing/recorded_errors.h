// Tests of the class library: a handler that records every report (code and
// the line printToolError would print) and returns, for the scope of the
// object, so that a test can look at what would have ended the process.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "classlib/toolerr.h"

class RecordedToolErrors {
 public:
  RecordedToolErrors() : previous_(installToolErrorHandler(Record)) { current_ = this; }
  ~RecordedToolErrors() {
    installToolErrorHandler(previous_);
    current_ = nullptr;
  }
  RecordedToolErrors(const RecordedToolErrors&) = delete;
  RecordedToolErrors& operator=(const RecordedToolErrors&) = delete;

  struct Report {
    uint16_t code;
    std::string line;
  };
  std::vector<Report> reports;

 private:
  static int Record(ToolErrorReport& report) {
    const ToolErrorFacility* facility = nullptr;
    const ToolErrorMessage* message = nullptr;
    findToolErrorMessage(report.code, &facility, &message);
    std::string line = facility && facility->prefix ? facility->prefix : "";
    char buf[512] = {};
    if (message) {
      va_list args;
      va_copy(args, report.arguments);
      std::vsnprintf(buf, sizeof buf, message->format, args);
      va_end(args);
    } else {
      std::snprintf(buf, sizeof buf, "Fehler %u.", static_cast<unsigned>(report.code));
    }
    current_->reports.push_back({report.code, line + buf});
    return 0;
  }

  ToolErrorHandler previous_;
  static inline RecordedToolErrors* current_ = nullptr;
};
