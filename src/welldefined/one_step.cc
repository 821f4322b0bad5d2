/*
 * Converts the lines once, keeping the printed rules in a string, and feeds two separate analyses
 * from the result: productivity works on the checked equations, termination on the printed text as
 * the prover reads it back. Convert has to run first, since both routes and the warnings start
 * from what it yields. The outcomes meet only in Decide, and the text and the JSON are then built
 * from the same values. A specification that fails the checks leaves before either analysis, with
 * its verdict lines alone.
 */
#include "welldefined/one_step.h"

#include <optional>
#include <variant>

#include "base/line_writer.h"
#include "findings/theorem_warnings.h"
#include "output/convert.h"
#include "plain/plain_reader.h"
#include "productivity/analysis.h"
#include "productivity/stream_program.h"
#include "prover/answer_json.h"
#include "prover/answer_text.h"
#include "prover/input_system.h"
#include "prover/strategy.h"
#include "welldefined/certificate_json.h"

namespace stream2trs {
namespace {

using prover::JsonString;

// What the termination of the printed rules shows.
struct TerminationRoute {
  // Also false for rules proved terminating when orthogonality is not known or a warning stands;
  // the summary tells these cases apart.
  bool terminates = false;  // and orthogonal, with nothing outside
  std::string summary;  // one line
  // Spliced unquoted into the result, so it must hold a JSON value even when the prover cannot
  // read the rules.
  std::string json = "null";
};

// The warnings that put the specification outside what termination shows,
// each as "LINE:COLUMN: TEXT".
std::vector<std::string> OutsideWarnings(const InputLines& lines, const CheckedSpecification& checked) {
  std::vector<std::string> outside;
  for (const EquationWarnings& equation : TheoremWarnings(lines, checked)) {
    for (const std::vector<Finding>* side : {&equation.left, &equation.right}) {
      // A warning counts only when the very next finding is the note kOutsideTheResult, so
      // neighbours are compared. Writing i + 1 < size() keeps an empty side from wrapping below
      // zero, and a last warning without a note is passed over.
      for (std::size_t i = 0; i + 1 < side->size(); ++i) {
        const Finding& warning = side->at(i);
        const Finding& note = side->at(i + 1);
        if (warning.severity != Finding::Severity::kWarning || note.severity != Finding::Severity::kNote ||
            note.text != kOutsideTheResult) {
          continue;
        }
        outside.push_back(std::to_string(warning.line) + ":" + std::to_string(warning.column) + ": " + warning.text);
      }
    }
  }
  return outside;
}

TerminationRoute Terminate(const std::string& printed, const std::vector<std::string>& outside,
                           const prover::Deadline& deadline) {
  TerminationRoute route;
  prover::Context context;
  prover::InputSystem system;
  plain::InputFault fault;
  if (!prover::ReadSystem(printed, context, system, fault)) {
    route.summary = "termination of the printed rules was not tried: the prover does not read them: " + fault.what;
    return route;
  }
  prover::ProverOptions options;
  options.deadline = deadline;
  const prover::Answer answer = prover::Prove(context, system, options);
  // Taken before the verdict is looked at, so yes, no and maybe all carry the prover's answer.
  // Line feeds at its end are dropped because the text is placed inside a larger object.
  route.json = prover::AnswerJson(context, answer);
  while (!route.json.empty() && route.json.back() == '\n') route.json.pop_back();
  switch (answer.verdict) {
    case prover::Verdict::kYes:
      // Orthogonality is tested before the warnings, so a system failing both is reported as not
      // known to be orthogonal.
      if (answer.orthogonality.kind != prover::Orthogonality::kOrthogonal) {
        route.summary = "the printed rules terminate, but they are not known to be orthogonal, so that shows "
                        "nothing here";
      } else if (!outside.empty()) {
        route.summary = "the printed rules terminate and are orthogonal, but a warning puts the specification "
                        "outside what that shows";
      } else {
        route.terminates = true;
        route.summary = "the printed rules terminate and are orthogonal: every observation of them is computed";
      }
      break;
    case prover::Verdict::kNo:
      route.summary = "the printed rules loop, which shows nothing about the specification";
      break;
    case prover::Verdict::kMaybe:
      route.summary = "termination of the printed rules was not shown: " + answer.reason;
      break;
  }
  return route;
}

// The comma goes before each item but the first, so an empty list gives [].
std::string JsonList(const std::vector<std::string>& items) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) json += ',';
    json += JsonString(items[i]);
  }
  return json + "]";
}

std::string_view ProductivityWord(ProductivityAnswer::Kind kind) {
  switch (kind) {
    case ProductivityAnswer::Kind::kWellDefined: return "WELL-DEFINED";
    case ProductivityAnswer::Kind::kIllDefined: return "ILL-DEFINED";
    case ProductivityAnswer::Kind::kUndecided: return "UNDECIDED";
  }
  // Reached only by a value outside the enumeration, which is reported as undecided here, where
  // AnswerWord stops the run.
  return "UNDECIDED";
}

}  // namespace

WellDefinedness AnswerWellDefinedness(const InputLines& lines, const prover::Deadline& deadline) {
  WellDefinedness result;
  std::string printed;
  LineWriter kept(printed);
  const CheckedSpecification checked = Convert(lines, kept);
  if (!checked.verdict.Passed()) {
    result.verdict = checked.verdict.lines;
    return result;
  }
  result.accepted = true;

  const std::vector<std::string> outside = OutsideWarnings(lines, checked);
  ProductivityAnswer productivity;
  std::string certificate = "null";
  const auto program = ReadStreamProgram(checked);
  if (const auto* read = std::get_if<StreamProgram>(&program)) {
    productivity = AnalyseProductivity(*read);
    certificate = CertificateJson(*read, productivity);
  } else {
    // Only the reason is set: the kind stays as constructed and the certificate stays null, yet
    // termination is still tried and Decide still gets a row.
    productivity.reason = "the productivity analysis does not read it: " + std::get<OutsideTheAnalysis>(program).reason;
  }
  const TerminationRoute termination = Terminate(printed, outside, deadline);
  const DecisionRow& row = Decide(productivity.kind, termination.terminates);
  result.answer = row.answer;

  const std::string reason = productivity.reason;
  const std::vector<std::string>& details = productivity.details;
  std::string termination_line = termination.summary;
  // Without this addition, an ill-defined or undecided answer would seem to contradict the summary
  // that every observation is computed. It is made before the text and the JSON are built, so both
  // carry it.
  if (termination.terminates && row.answer != UserAnswer::kWellDefined) {
    termination_line += "; but they read a pattern :(x,xs) as the head and the tail of whatever stream comes, "
                        "where the equations wait for it, so that does not show that the equations compute "
                        "every element";
  }

  result.text = std::string(AnswerWord(row.answer)) + "\n" + reason + "\n";
  for (const std::string& line : details) result.text += "  " + line + "\n";
  result.text += termination_line + "\n";
  // Listed whatever the prover's verdict was, so they appear even when the summary speaks of a
  // loop or of no proof.
  for (const std::string& warning : outside) result.text += "  warning: " + warning + "\n";

  // The certificate and the prover's answer are JSON already and go in as they are; passing them
  // through JsonString would turn them into strings. The outer reason and details repeat those of
  // productivity, because that analysis alone decides the answer.
  result.json = "{\"answer\":" + JsonString(AnswerWord(row.answer)) + ",\"reason\":" + JsonString(reason) +
                ",\"details\":" + JsonList(details) + ",\"rests on\":" + JsonString(row.rests_on) +
                ",\"productivity\":{\"answer\":" + JsonString(ProductivityWord(productivity.kind)) +
                ",\"reason\":" + JsonString(productivity.reason) + ",\"details\":" + JsonList(productivity.details) +
                ",\"certificate\":" + certificate + "},\"termination\":{\"summary\":" + JsonString(termination_line) +
                ",\"terminates\":" + (termination.terminates ? "true" : "false") +
                ",\"outside\":" + JsonList(outside) + ",\"answer\":" + termination.json + "}}\n";
  return result;
}

}  // namespace stream2trs
