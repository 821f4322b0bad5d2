/*
 * Decides whether the streams of a program yield all their elements, looking for a failure first
 * and for a proof after that. AnalyseProductivity evaluates the constants, then the functions on
 * sample arguments, then solves tables of upper bounds; the first failure found is returned with
 * its evidence. Otherwise it seeks lower bounds that grow without end, on the program itself and
 * then on versions with the constants unfolded. The order matters: the evaluation of the constants
 * also fills the counts that the first proof starts from. When neither side succeeds, the answer
 * names a function still without a bound.
 */
#include "productivity/analysis.h"

#include <algorithm>

#include "productivity/unfolding.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

using Kind = ProductivityAnswer::Kind;

// A negative index becomes a huge one here, which the at() calls then refuse by throwing.
std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }

std::string Quoted(const Function& function) { return "\"" + function.name + "\""; }

// The repeating streams a function is tried on.
const std::vector<std::vector<int64_t>>& RepeatingInputs() {
  static const std::vector<std::vector<int64_t>> inputs{{kZero}, {kOne}, {kZero, kOne}};
  return inputs;
}

std::string RepeatingText(const std::vector<int64_t>& heads) {
  std::string text;
  // One head is shown three times and two heads twice: "0 0 0 ..." and "0 1 0 1 ...".
  for (int round = 0; round < (heads.size() == 1 ? 3 : 2); ++round) {
    for (int64_t h : heads) text += (h == kZero ? "0 " : "1 ");
  }
  return text + "...";
}

void KeepEvaluation(const LazyGraph& graph, ProductivityEvidence& evidence) {
  evidence.declared = graph.Declared();
  evidence.events = graph.Events();
}

ProductivityAnswer NeverComputed(const StreamProgram& program, const Function& constant, int64_t element,
                                 const NoHead& failure) {
  ProductivityAnswer answer;
  answer.evidence.failure = failure;
  answer.kind = Kind::kIllDefined;
  answer.symbol = constant.symbol;
  // Elements count from 0, so the number computed is also the number of the one that is missing:
  // after 3 heads, elements 0 to 2 exist and element 3 fails.
  answer.element = element;
  const std::string which = "element " + std::to_string(element) + " of " + Quoted(constant);
  answer.reason = failure.kind == NoHead::Kind::kNeedsItself
                      ? which + " needs itself"
                      : which + " is never computed: " + NoHeadText(program, failure);
  answer.details.push_back("evaluation in needed order computed " + std::to_string(element) + " element" +
                           (element == 1 ? "" : "s") + " of " + Quoted(constant) + ", and then " +
                           NoHeadText(program, failure));
  return answer;
}

// Evidence from evaluating every stream constant.
std::optional<ProductivityAnswer> EvaluateConstants(const StreamProgram& program, LazyGraph& graph,
                                                    const ProductivityEffort& effort, std::vector<int64_t>& computed) {
  for (const Function& function : program.functions) {
    if (!function.IsConstant()) continue;
    const LazyGraph::Elements elements = graph.FirstElements(graph.ConstantNode(function.symbol), effort.elements);
    // Recorded before the failure is looked at, so a constant that runs out of effort still counts
    // the elements it reached. The index relies on functions standing in the order of their
    // symbols from kFirstUserSymbol.
    computed.at(Entry(function.symbol - kFirstUserSymbol)) = static_cast<int64_t>(elements.heads.size());
    if (elements.failure && elements.failure->kind != NoHead::Kind::kOutOfEffort) {
      ProductivityAnswer answer =
          NeverComputed(program, function, static_cast<int64_t>(elements.heads.size()), *elements.failure);
      // The constants share one graph, so what is kept also covers those evaluated before this
      // one.
      KeepEvaluation(graph, answer.evidence);
      return answer;
    }
    // No failure was shown, so this is no verdict. Constants after this one keep a count of 0,
    // which claims nothing about them.
    if (elements.failure) return std::nullopt;  // the effort is spent
  }
  return std::nullopt;
}

// Evidence from evaluating each function on repeating streams and data.
std::optional<ProductivityAnswer> EvaluateFunctions(const StreamProgram& program, const ProductivityEffort& effort) {
  for (const Function& function : program.functions) {
    if (function.IsConstant()) continue;
    // Every choice of data and of repeating stream for each argument.
    std::vector<std::array<int64_t, 2>> choices{{0, 0}};
    // Builds the product one argument at a time: a data argument has 2 options and a stream
    // argument 3, so one of each gives 6 choices and two streams give 9. The arrays have two
    // places, so a larger arity would throw at at().
    for (int64_t p = 0; p < function.arity; ++p) {
      const int64_t options = function.data_position.at(Entry(p)) ? 2 : static_cast<int64_t>(RepeatingInputs().size());
      std::vector<std::array<int64_t, 2>> more;
      for (const auto& c : choices) {
        for (int64_t o = 0; o < options; ++o) {
          auto with = c;
          with.at(Entry(p)) = o;
          more.push_back(with);
        }
      }
      choices = more;
    }
    for (const auto& choice : choices) {
      // A fresh graph for each choice gives each its own allowance of steps and nodes, and the
      // evidence then covers this call alone.
      LazyGraph graph(program, effort.witness_steps, effort.nodes);
      // A data argument's link is the value kZero or kOne itself, a stream argument's is a node of
      // this graph, and a place beyond the arity stays -1.
      std::array<int32_t, 2> links{-1, -1};
      std::string text = Quoted(function) + "(";
      for (int64_t p = 0; p < function.arity; ++p) {
        const int64_t o = choice.at(Entry(p));
        text += p == 0 ? "" : ", ";
        if (function.data_position.at(Entry(p))) {
          links.at(Entry(p)) = static_cast<int32_t>(o == 0 ? kZero : kOne);
          text += o == 0 ? "0" : "1";
        } else {
          links.at(Entry(p)) = graph.RepeatingNode(RepeatingInputs().at(Entry(o)));
          text += RepeatingText(RepeatingInputs().at(Entry(o)));
        }
      }
      text += ")";
      const LazyGraph::Elements elements =
          graph.FirstElements(graph.CallNode(function.symbol, links), effort.witness_elements);
      // Running out of effort says nothing about the stream, so the next choice is tried; any
      // other failure refutes the function, since its stream arguments never run out.
      if (!elements.failure || elements.failure->kind == NoHead::Kind::kOutOfEffort) continue;
      const auto element = static_cast<int64_t>(elements.heads.size());
      ProductivityAnswer answer;
      answer.kind = Kind::kIllDefined;
      answer.symbol = function.symbol;
      answer.element = element;
      answer.evidence.failure = elements.failure;
      KeepEvaluation(graph, answer.evidence);
      answer.reason = text + " has no element " + std::to_string(element) + ": " +
                      NoHeadText(program, *elements.failure);
      answer.details.push_back("a stream that repeats for ever has every element, and evaluation in needed order "
                               "computed " + std::to_string(element) + " element" + (element == 1 ? "" : "s") +
                               " of " + text);
      return answer;
    }
  }
  return std::nullopt;
}

// Evidence from production tables that take the better rule.
std::optional<ProductivityAnswer> BoundFromAbove(const StreamProgram& program) {
  const std::optional<ProductionTables> tables = SolveProductionTables(program, TableBound::kUpper);
  // The solved tables count as evidence only once this check confirms them as upper bounds for the
  // program.
  if (!tables || !TablesBoundFromAbove(program, *tables)) return std::nullopt;
  for (const Function& function : program.functions) {
    // Asks with kMore for each stream argument, the most generous case, so a limit found here
    // holds for smaller arguments too.
    const std::vector<int32_t> more(Entry(function.StreamArity()), kMore);
    const int32_t most = tables->At(program, function.symbol, more);
    // Only a count below kMore is a real limit. If it is 2, elements 0 and 1 may exist but element
    // 2 cannot, hence the element number set below for a constant.
    if (most >= kMore) continue;
    ProductivityAnswer answer;
    answer.kind = Kind::kIllDefined;
    answer.symbol = function.symbol;
    answer.evidence.tables = tables;
    const std::string count = std::to_string(most) + " element" + (most == 1 ? "" : "s");
    if (function.IsConstant()) {
      answer.element = most;
      answer.reason = "element " + std::to_string(most) + " of " + Quoted(function) + " is never computed: " +
                      Quoted(function) + " has at most " + count + ", whatever its data";
    } else {
      answer.reason = Quoted(function) + " yields at most " + count + ", whatever its arguments";
    }
    answer.details.push_back("tables of the most elements each function yields for so many of each argument, "
                             "which no equation exceeds, give " + Quoted(function) + " at most " + count);
    return answer;
  }
  return std::nullopt;
}

// The first function of `program` among `wanted` without a bound that
// grants every element, if any.
std::optional<int64_t> Unproved(const StreamProgram& program, const LowerBoundProof& proof, std::size_t wanted) {
  // Takes bounds and functions by the same position, and looks at no function beyond the first
  // `wanted`.
  for (std::size_t f = 0; f < wanted; ++f) {
    const std::optional<LowerBound>& bound = proof.bounds.at(f);
    if (!bound || !bound->Unbounded()) return program.functions.at(f).symbol;
    // Passing Unbounded() is not enough: each term present must also have a positive rate, or more
    // elements of that argument would not raise it. An absent term sets no condition.
    for (const auto& term : bound->terms) {
      if (term && !term->rate.IsPositive()) return program.functions.at(f).symbol;
    }
  }
  return std::nullopt;
}

ProductivityAnswer WellDefined(const StreamProgram& program, const StreamProgram& proved, const LowerBoundProof& proof,
                               const LazyGraph& graph, std::optional<int64_t> unfolded_after) {
  ProductivityAnswer answer;
  answer.kind = Kind::kWellDefined;
  KeepEvaluation(graph, answer.evidence);
  answer.evidence.proved = proved;
  answer.evidence.proof = proof;
  answer.evidence.unfolded_after = unfolded_after;
  answer.reason = "every stream constant yields every element, and every function does when its stream arguments do";
  for (const Function& function : program.functions) {
    // Dereferenced without a test, so call this only after Unproved found nothing for the same
    // proof. The position comes from `program` even when the proof is of an unfolded one, so its
    // own functions must come first there, in the same order.
    const LowerBound& bound = *proof.bounds.at(Entry(function.symbol - kFirstUserSymbol));
    if (function.IsConstant()) {
      answer.details.push_back(Quoted(function) + " yields every element");
    } else {
      const int64_t k = function.StreamArity();
      // A function whose arguments are all data has no stream to count from, so its line ends
      // after the bound.
      const std::string from = k == 0   ? ""
                               : k == 1 ? " from n elements of its stream argument"
                                        : " from n1 and n2 elements of its stream arguments";
      answer.details.push_back(Quoted(function) + " yields at least " + bound.Text(k) + " elements" + from);
    }
  }
  if (unfolded_after) {
    answer.details.push_back("the stream constants were proved on their equations unfolded by computing " +
                             std::to_string(*unfolded_after) + " elements of each");
  }
  return answer;
}

}  // namespace

ProductivityAnswer AnalyseProductivity(const StreamProgram& program, const ProductivityEffort& effort) {
  // One count for each function, in program order; those with arguments stay at 0, as only
  // constants are evaluated into it.
  std::vector<int64_t> computed(program.functions.size(), 0);
  LazyGraph evaluated(program, effort.steps, effort.nodes);
  if (std::optional<ProductivityAnswer> answer = EvaluateConstants(program, evaluated, effort, computed)) {
    return *answer;
  }
  // An empty result from these steps means that no failure was found, not that there is none, so
  // the proof below is still needed.
  if (std::optional<ProductivityAnswer> answer = EvaluateFunctions(program, effort)) return *answer;
  if (std::optional<ProductivityAnswer> answer = BoundFromAbove(program)) return *answer;

  const std::size_t own = program.functions.size();
  LowerBoundProof proof = ProveLowerBounds(program, computed);
  std::optional<int64_t> missing = Unproved(program, proof, own);
  // The program was proved as it stands, so it serves as the proved program too, with no unfolding
  // noted.
  if (!missing) return WellDefined(program, program, proof, evaluated, std::nullopt);

  // The functions stand as they are; the constants may need their
  // equations unfolded by evaluation first.
  for (int64_t elements : effort.unfoldings) {
    // The constants share this graph because Unfold works from what was computed for all of them;
    // a new one for each count keeps the effort of earlier rounds from being charged again.
    LazyGraph graph(program, effort.steps, effort.nodes);
    bool spent = false;
    for (const Function& function : program.functions) {
      if (!function.IsConstant()) continue;
      const LazyGraph::Elements got = graph.FirstElements(graph.ConstantNode(function.symbol), elements);
      spent = spent || got.failure.has_value();
    }
    // A constant fell short of the count asked for, so the remaining counts are not tried and
    // `missing` stands from the last proof attempted.
    if (spent) break;
    const UnfoldedProgram unfolded = Unfold(program, graph);
    const LowerBoundProof tried = ProveLowerBounds(unfolded.program, unfolded.computed);
    // Only the program's own functions need a bound here; any that stand after them in the
    // unfolded program are not looked at.
    const std::optional<int64_t> still = Unproved(unfolded.program, tried, own);
    if (!still) return WellDefined(program, unfolded.program, tried, graph, elements);
    missing = still;
  }
  ProductivityAnswer answer;
  // The kind is left at its default, as neither a failure nor a proof was found. `missing` holds a
  // symbol here, since an empty result returns earlier.
  answer.symbol = *missing;
  const Function& function = program.Of(*missing);
  answer.reason = function.IsConstant()
                      ? "no lower bound on the elements of " + Quoted(function) + " was found"
                      : "no lower bound on the elements " + Quoted(function) + " yields was found that grants "
                        "every element";
  return answer;
}

}  // namespace stream2trs
