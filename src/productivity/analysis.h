// Whether a specification is well-defined, decided on the specification
// itself: every stream constant yields every element, and every function
// does when its stream arguments do. Each answer rests on finite evidence:
// for ill-defined, an element that evaluation in needed order can never
// compute, or a bound on production that no equation exceeds; for
// well-defined, lower bounds on production that every equation keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "productivity/lazy_graph.h"
#include "productivity/lower_bounds.h"
#include "productivity/production_tables.h"
#include "productivity/stream_program.h"

namespace stream2trs {

// The effort of one analysis, counted, so that an answer is the same on
// every machine: each row bounds one search.
struct ProductivityEffort {
  int64_t elements = 16;                 // elements of each stream constant evaluated
  int64_t steps = 20'000;                // rewrites of that evaluation, and of each unfolding's
  int64_t nodes = 1'000'000;             // nodes of any one evaluation
  int64_t witness_elements = 8;          // elements of each function on repeating streams
  int64_t witness_steps = 1'000;         // rewrites of each such evaluation
  std::vector<int64_t> unfoldings{2, 8, 32};  // elements evaluated before each unfolding
};

// What an answer rests on, for its certificate.
struct ProductivityEvidence {
  // The evaluation the answer read, as the nodes it began with and its
  // rewrites: for an element never computed, the evaluation that stopped;
  // for bounds, the one whose elements start the induction of constants,
  // and whose nodes the unfolded equations are.
  DeclaredNodes declared;
  std::vector<GraphEvent> events;
  // Ill-defined by evaluation: why it stopped, from the node asked for.
  std::optional<NoHead> failure;
  // Ill-defined by tables: those that bound from above.
  std::optional<ProductionTables> tables;
  // Well-defined: the program whose bounds were proved, unfolded by the
  // evaluation above when `unfolded_after` (the elements computed) is set,
  // and the proof.
  std::optional<StreamProgram> proved;
  std::optional<LowerBoundProof> proof;
  std::optional<int64_t> unfolded_after;
};

struct ProductivityAnswer {
  enum class Kind : uint8_t { kWellDefined, kIllDefined, kUndecided };
  Kind kind = Kind::kUndecided;
  // One line that says why, in the specification's terms.
  std::string reason;
  // What the answer rests on, a line each.
  std::vector<std::string> details;
  // The function or stream constant the reason names, and for a stream
  // the element that is never computed.
  std::optional<int64_t> symbol;
  std::optional<int64_t> element;
  ProductivityEvidence evidence;
};

ProductivityAnswer AnalyseProductivity(const StreamProgram& program, const ProductivityEffort& effort = {});

}  // namespace stream2trs
