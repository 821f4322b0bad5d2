/*
 * Builds the JSON text of an answer by joining strings, piece by piece. AnswerJson chooses the
 * members by verdict and closes the object with a tail that all verdicts share, while a Writer
 * turns terms, orders, proof steps and loops into fragments of text. Step calls itself on the
 * proof a step holds, so the objects nest as deeply as the proof does. Names, terms and messages
 * pass through JsonString, and only fixed text and numbers are written directly.
 */
#include "prover/answer_json.h"

#include <algorithm>

#include "prover/term_text.h"

namespace prover {

// Quote and backslash lie in the printable range, so they are tested first and get a backslash;
// other bytes are copied or written in hexadecimal.
std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 32 || byte > 126) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

// Some methods share their names with types of the namespace, which is why the types are written
// prover::Rule, prover::Step and so on in here. The methods are const and return their text, so
// the order of calls does not matter.
class Writer {
 public:
  explicit Writer(const Context& context) : context_(context) {}

  std::string Term(TermId t) const {
    return JsonString(TermText(context_.terms, context_.signature, t));
  }
  std::string Rule(const prover::Rule& rule) const {
    return JsonString(RuleText(context_.terms, context_.signature, rule));
  }
  std::string Rules(const std::vector<prover::Rule>& rules) const {
    std::string out = "[";
    for (std::size_t i = 0; i < rules.size(); ++i) {
      out += i == 0 ? "" : ", ";
      out += Rule(rules.at(i));
    }
    return out + "]";
  }
  // The arity goes with the name, so symbols that share a name but differ in arity stay apart.
  std::string Symbol(SymbolId symbol) const {
    const prover::Symbol& s = context_.signature.symbol(symbol);
    return "{\"name\": " + JsonString(s.name) + ", \"arity\": " + std::to_string(s.arity) + "}";
  }
  // An empty list gives [], and the values 1 and 2 give [1, 2].
  static std::string Numbers(const std::vector<int64_t>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      out += i == 0 ? "" : ", ";
      out += std::to_string(numbers.at(i));
    }
    return out + "]";
  }
  static std::string Position(const prover::Position& position) {
    return Numbers(std::vector<int64_t>(position.begin(), position.end()));
  }

  // An order that is not a path order must be a polynomial one, since std::get throws on any other
  // alternative.
  std::string Order(const prover::Order& order) const {
    if (const auto* path = std::get_if<PathOrder>(&order)) return Path(*path);
    const auto& polynomial = std::get<PolynomialOrder>(order);
    std::string out = "{\"kind\": \"polynomial\", \"interpretation\": [";
    for (std::size_t i = 0; i < polynomial.values.size(); ++i) {
      const SymbolValue& value = polynomial.values.at(i);
      out += i == 0 ? "" : ", ";
      out += std::string("{\"symbol\": ") + Symbol(value.symbol) + ", \"forms\": [";
      // Each form keeps its zero coefficients, so a coefficient's place tells its argument:
      // constant 1 with coefficients 2 and 0 gives {"constant": 1, "coefficients": [2, 0]}.
      for (std::size_t j = 0; j < value.forms.size(); ++j) {
        out += j == 0 ? "" : ", ";
        out += std::string("{\"constant\": ") + std::to_string(value.forms.at(j).constant) +
               ", \"coefficients\": " + Numbers(value.forms.at(j).coefficients) + "}";
      }
      out += "]}";
    }
    return out + "]}";
  }

  // The three lists are built apart and joined at the end; one without entries is still written,
  // as [].
  std::string Path(const PathOrder& order) const {
    std::string filter;
    for (const FilterEntry& entry : order.filter) {
      filter += filter.empty() ? "" : ", ";
      filter += std::string("{\"symbol\": ") + Symbol(entry.symbol);
      // The key tells the two cases apart: "argument" has one number for a symbol that collapses,
      // "arguments" a list, perhaps empty, of those kept.
      if (entry.collapse) {
        filter += ", \"argument\": " + std::to_string(entry.argument) + "}";
      } else {
        filter += ", \"arguments\": " +
                  Numbers(std::vector<int64_t>(entry.kept.begin(), entry.kept.end())) + "}";
      }
    }
    std::string precedence;
    for (const PrecedenceEntry& entry : order.precedence) {
      precedence += precedence.empty() ? "" : ", ";
      precedence += std::string("{\"symbol\": ") + Symbol(entry.symbol) +
                    ", \"level\": " + std::to_string(entry.level) + "}";
    }
    std::string status;
    for (const StatusEntry& entry : order.status) {
      status += status.empty() ? "" : ", ";
      status += std::string("{\"symbol\": ") + Symbol(entry.symbol);
      // An entry has either "multiset" or "lexicographic", so a reader tests which key is there;
      // "multiset": false is not written.
      if (entry.multiset) {
        status += ", \"multiset\": true}";
      } else {
        status += ", \"lexicographic\": " +
                  Numbers(std::vector<int64_t>(entry.order.begin(), entry.order.end())) + "}";
      }
    }
    return "{\"kind\": \"path order\", \"filter\": [" + filter + "], \"precedence\": [" +
           precedence + "], \"status\": [" + status + "]}";
  }

  // Each branch but "no pairs" writes the proofs below it by recursion. Those pointers are
  // followed without a test, so a step must hold its sub-proof. The recursion ends at "no pairs"
  // or at a dependency graph without components.
  std::string Step(const prover::Step& step) const {
    if (const auto* pairs = std::get_if<DependencyPairsStep>(&step.kind)) {
      std::string tuples;
      for (const TupleSymbol& tuple : pairs->tuples) {
        tuples += tuples.empty() ? "" : ", ";
        tuples += std::string("{\"symbol\": ") + Symbol(tuple.symbol) +
                  ", \"name\": " + JsonString(context_.signature.symbol(tuple.tuple).name) + "}";
      }
      return "{\"step\": \"dependency pairs\", \"tuple symbols\": [" + tuples +
             "], \"pairs\": " + Rules(pairs->pairs) + ", \"proof\": " + Step(*pairs->proof) + "}";
    }
    if (std::get_if<NoPairsStep>(&step.kind)) return "{\"step\": \"no pairs\"}";
    if (const auto* freezing = std::get_if<FreezingStep>(&step.kind)) {
      const Freezing& f = freezing->freezing;
      std::string entries;
      for (const FrozenEntry& entry : f.entries) {
        entries += entries.empty() ? "" : ", ";
        entries += std::string("{\"outer\": ") + Symbol(entry.outer) +
                   ", \"inner\": " + Symbol(entry.inner) +
                   ", \"name\": " + JsonString(context_.signature.symbol(entry.frozen).name) + "}";
      }
      std::string variables;
      // A term's text shows a variable as a bare name, just like a constant, so the variables are
      // listed by name for the reader.
      for (const VarId variable : f.variables) {
        variables += variables.empty() ? "" : ", ";
        variables += JsonString(context_.signature.variable_name(variable));
      }
      return "{\"step\": \"freezing\", \"frozen\": [" + entries + "], \"variables\": [" +
             variables + "], \"closure\": " + Rules(f.closure) + ", \"rules\": " + Rules(f.rules) +
             ", \"proof\": " + Step(*freezing->proof) + "}";
    }
    // Only the components and their proofs are written here, not the edges of the graph. With no
    // component the list is [] and this branch of the proof ends.
    if (const auto* graph = std::get_if<DependencyGraphStep>(&step.kind)) {
      std::string components;
      for (const Component& component : graph->components) {
        components += components.empty() ? "" : ", ";
        components += std::string("{\"pairs\": ") + Rules(component.pairs) +
                      ", \"proof\": " + Step(*component.proof) + "}";
      }
      return "{\"step\": \"dependency graph\", \"components\": [" + components + "]}";
    }
    if (const auto* subterm = std::get_if<SubtermCriterionStep>(&step.kind)) {
      std::string projection;
      for (const Projection& p : subterm->projection) {
        projection += projection.empty() ? "" : ", ";
        // The argument is written as it is held, whereas rule numbers elsewhere in this class are
        // raised by one.
        projection += std::string("{\"symbol\": ") + Symbol(p.symbol) +
                      ", \"argument\": " + std::to_string(p.argument) + "}";
      }
      return "{\"step\": \"subterm criterion\", \"projection\": [" + projection +
             "], \"removed\": " + Rules(subterm->removed) +
             ", \"proof\": " + Step(*subterm->proof) + "}";
    }
    if (const auto* pair = std::get_if<ReductionPairStep>(&step.kind)) {
      return "{\"step\": \"reduction pair\", \"order\": " + Order(pair->order) +
             ", \"usable rules\": " + Rules(pair->usable_rules) +
             ", \"c\": " + JsonString(context_.signature.symbol(pair->c).name) +
             ", \"removed\": " + Rules(pair->removed) + ", \"proof\": " + Step(*pair->proof) + "}";
    }
    // What is left must be a rule removal, or std::get throws. A new kind of step needs its own
    // branch above this line.
    const auto& removal = std::get<RuleRemovalStep>(step.kind);
    return "{\"step\": \"rule removal\", \"order\": " + Order(removal.order) +
           ", \"removed\": " + Rules(removal.removed) + ", \"proof\": " + Step(*removal.proof) +
           "}";
  }

  std::string Assignment(const Substitution& sigma) const {
    std::string out = "{";
    for (const auto& [variable, term] : sigma) {
      // A size of 1 means that only the opening brace is there, so no comma is due yet.
      out += out.size() == 1 ? "" : ", ";
      out += JsonString(context_.signature.variable_name(variable)) + ": " + Term(term);
    }
    return out + "}";
  }

  // Returns members that begin with a comma, not a whole object, so the text must follow at least
  // one other member. An undecided claim is null rather than false, which keeps it apart from a
  // proven failure.
  std::string Orthogonality(const OrthogonalityClaim& claim) const {
    switch (claim.kind) {
      case prover::Orthogonality::kUndecided:
        return ", \"orthogonal\": null";
      case prover::Orthogonality::kOrthogonal:
        return ", \"orthogonal\": true";
      case prover::Orthogonality::kNotLeftLinear:
        // Rules are counted from 0 inside and from 1 in the output, so claim.rule 1 is written as
        // 2.
        return ", \"orthogonal\": false, \"non-left-linear rule\": " + std::to_string(claim.rule + 1);
      case prover::Orthogonality::kOverlap:
        break;
    }
    const Overlap& overlap = claim.overlap;
    // The two lists run in opposite orders: "rules" has the inner rule first, "pair" the term made
    // by the outer rule first. For hd(zs) -> 0 and hd(:(x,xs)) -> x the rules are [1, 2] and the
    // pair is ["x", "0"], where x comes from rule 2.
    std::string out = ", \"orthogonal\": false, \"overlap\": {\"rules\": [" +
                      std::to_string(overlap.inner + 1) + ", " + std::to_string(overlap.outer + 1) +
                      "], \"position\": " + Position(overlap.position) + ", \"term\": " +
                      Term(overlap.term) + ", \"pair\": [" + Term(overlap.by_outer) + ", " +
                      Term(overlap.by_inner) + "]";
    // The normal forms are optional and stand in the order of "pair", the outer rule's first.
    if (overlap.normal_forms) {
      out += ", \"normal forms\": [" + Term(overlap.normal_forms->first) + ", " +
             Term(overlap.normal_forms->second) + "]";
    }
    return out + "}";
  }

  // The variables are gathered in three places: the first term, the terms in the steps' extra
  // bindings and those of the closing substitution. Their list can therefore be written only after
  // the steps have been walked, though it stands before them in the output.
  std::string Loop(const prover::Loop& loop) const {
    std::vector<VarId> variables = VariablesOf(context_.terms, loop.term);
    std::string steps;
    for (const LoopStep& step : loop.steps) {
      steps += steps.empty() ? "" : ", ";
      steps += std::string("{\"rule\": ") + std::to_string(step.rule + 1) +
               ", \"position\": " + Position(step.position);
      // The member is left out when the step has no extra bindings, so a reader must take its
      // absence as an empty assignment.
      if (!step.extra.empty()) steps += ", \"extra\": " + Assignment(step.extra);
      steps += "}";
      for (const auto& [variable, term] : step.extra) AddVariables(context_.terms, term, variables);
    }
    for (const auto& [variable, term] : loop.substitution)
      AddVariables(context_.terms, term, variables);
    std::string names;
    for (const VarId variable : variables) {
      names += names.empty() ? "" : ", ";
      names += JsonString(context_.signature.variable_name(variable));
    }
    return "{\"term\": " + Term(loop.term) + ", \"variables\": [" + names + "], \"steps\": [" +
           steps + "], \"position\": " + Position(loop.position) +
           ", \"substitution\": " + Assignment(loop.substitution) + "}";
  }

 private:
  const Context& context_;
};

}  // namespace

std::string AnswerJson(const Context& context, const Answer& answer) {
  const Writer writer(context);
  std::string notes;
  for (const std::string& note : answer.notes) {
    notes += notes.empty() ? "" : ", ";
    notes += JsonString(note);
  }
  // Holds the closing brace and the newline of the whole object, so the returns below must leave
  // the outer object open and add nothing after it.
  const std::string tail =
      ", \"notes\": [" + notes + "]" + writer.Orthogonality(answer.orthogonality) + "}\n";
  // The proof is followed only for YES and the loop read only for NO, so an answer needs just the
  // part that its verdict calls for.
  switch (answer.verdict) {
    case Verdict::kYes:
      return "{\"verdict\": \"YES\", \"proof\": " + writer.Step(*answer.proof) + tail;
    case Verdict::kNo:
      // The loop is wrapped as a proof with a "step" of its own, so "proof" is an object with that
      // key for both YES and NO.
      return "{\"verdict\": \"NO\", \"proof\": {\"step\": \"loop\", \"found by\": " +
             JsonString(answer.loop.found_by) + ", \"loop\": " + writer.Loop(answer.loop) + "}" +
             tail;
    case Verdict::kMaybe:
      break;
  }
  return "{\"verdict\": \"MAYBE\", \"proof\": null, \"reason\": " + JsonString(answer.reason) +
         tail;
}

}  // namespace prover
