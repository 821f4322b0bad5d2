/*
 * Joins a finding's place, severity word and text into one line, adding no line break; the file
 * name and the text go in unescaped, as given.
 */
#include "findings/finding.h"

namespace stream2trs {

std::string FindingLine(std::string_view file, const Finding& finding) {
  std::string line(file);
  line += ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column) + ": ";
  switch (finding.severity) {
    case Finding::Severity::kError:
      line += "error: ";
      break;
    case Finding::Severity::kWarning:
      line += "warning: ";
      break;
    case Finding::Severity::kNote:
      line += "note: ";
      break;
  }
  return line + finding.text;
}

}  // namespace stream2trs
