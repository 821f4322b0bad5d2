/*
 * Writes an answer as lines of English, the verdict alone on the first. Run adds the notes, then
 * the proof, the loop or the reason, and last the claim on orthogonality, all to one buffer. Proof
 * writes a step and calls itself on what the step leaves to show, handing down the numbers of the
 * rules still in play. Rules and pairs are listed once and then cited as R1, F1 or P1, so the
 * Writer keeps the pair numbers and the frozen rules as it goes, and the order of the output
 * matters.
 */
#include "prover/answer_text.h"

#include <algorithm>
#include <map>
#include <set>

#include "prover/term_text.h"

namespace prover {
namespace {

// Zero coefficients are skipped and a coefficient of 1 is not written. Constant 1 with
// coefficients 2, 0, 1 gives "1 + 2*x1 + x3"; with constant -1 the same form gives "2*x1 + x3 -
// 1".
std::string FormText(const LinearForm& form) {
  std::string text;
  for (std::size_t i = 0; i < form.coefficients.size(); ++i) {
    const int64_t a = form.coefficients.at(i);
    if (a == 0) continue;
    if (!text.empty()) text += " + ";
    if (a != 1) text += std::to_string(a) + "*";
    text += "x" + std::to_string(i + 1);
  }
  // Without a variable the constant is the whole text, and 0 must be written too, or the form
  // would come out empty.
  if (text.empty()) return std::to_string(form.constant);
  if (form.constant > 0) text = std::to_string(form.constant) + " + " + text;
  if (form.constant < 0) text += " - " + std::to_string(-form.constant);
  return text;
}

// A position without entries, the root, gives "[]"; the entries 1 and 2 give "[1,2]".
std::string Position(const prover::Position& position) {
  std::string text = "[";
  for (std::size_t i = 0; i < position.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(position.at(i));
  }
  return text + "]";
}

// 0, 1, ..., count - 1: the numbers of every rule of a list.
std::vector<uint32_t> FirstNumbers(std::size_t count) {
  std::vector<uint32_t> numbers(count);
  for (std::size_t i = 0; i < count; ++i) numbers.at(i) = static_cast<uint32_t>(i);
  return numbers;
}

// Serves a single answer: Run starts out_ afresh, but pair_numbers_ and frozen_ keep what an
// earlier proof put there.
class Writer {
 public:
  Writer(Context& context, const InputSystem& system) : context_(context), system_(system) {}

  std::string Run(const Answer& answer) {
    switch (answer.verdict) {
      case Verdict::kYes:
        // Assigned rather than appended, so this has to come before any call of Line.
        out_ = "YES\n";
        Notes(answer);
        Line(0, "The rules terminate.");
        Line(0, "The rules:");
        for (std::size_t i = 0; i < system_.rules.size(); ++i) {
          Line(1, "R" + std::to_string(i + 1) + ": " + RuleLine(system_.rules.at(i)));
        }
        // The proof starts with every rule of the input, under the numbers just listed, so that a
        // later "R2" can be looked up above.
        Proof(*answer.proof, 0, FirstNumbers(system_.rules.size()));
        break;
      case Verdict::kNo:
        out_ = "NO\n";
        Notes(answer);
        Loop(answer.loop);
        break;
      case Verdict::kMaybe:
        out_ = "MAYBE\n";
        Notes(answer);
        Line(0, "Neither termination nor a loop was shown: " + answer.reason + ".");
        break;
    }
    Orthogonality(answer.orthogonality);
    return out_;
  }

 private:
  // Each level of indent is two spaces. The indent must not be negative, since the cast would turn
  // it into a huge length.
  void Line(int indent, const std::string& text) {
    out_ += std::string(static_cast<std::size_t>(indent) * 2, ' ') + text + "\n";
  }
  std::string Term(TermId t) const { return TermText(context_.terms, context_.signature, t); }
  std::string RuleLine(const Rule& rule) const {
    return RuleText(context_.terms, context_.signature, rule);
  }
  std::string Symbol(SymbolId symbol) const { return SymbolText(context_.signature, symbol); }

  void Notes(const Answer& answer) {
    for (const std::string& note : answer.notes) Line(0, "Note: " + note + ".");
  }

  // Pairs are looked up by value. One that has no number is written out in full, so the text stays
  // readable without a list to refer to.
  std::string PairName(const Rule& pair) const {
    const auto found = pair_numbers_.find(pair);
    return found == pair_numbers_.end() ? RuleLine(pair) : "P" + std::to_string(found->second);
  }
  std::string PairList(const std::vector<Rule>& pairs) const {
    std::string text;
    for (const Rule& pair : pairs) {
      text += text.empty() ? "" : ", ";
      text += PairName(pair);
    }
    return text;
  }
  // The rules that names count in: the input's, or the frozen rules once a
  // freezing step has made them the rules.
  const std::vector<Rule>& Named() const { return frozen_ != nullptr ? *frozen_ : system_.rules; }
  // The letter depends on when this is called: number 0 is "R1" before a freezing step and "F1"
  // after it.
  std::string NumberName(uint32_t number) const {
    return (frozen_ != nullptr ? "F" : "R") + std::to_string(number + 1);
  }
  // Finds the first rule equal to this one, so a copy further down gets the number of the first.
  // RuleNames is the one to use when copies must be told apart.
  std::string RuleName(const Rule& rule) const {
    const auto found = std::find(Named().begin(), Named().end(), rule);
    if (found == Named().end()) return RuleLine(rule);
    return NumberName(static_cast<uint32_t>(found - Named().begin()));
  }
  // The names of `listed`, rules of the step whose rules are `numbers` (in
  // Named()), each by its own number: a rule given twice is two rules, so
  // its k-th listing names its k-th copy among them. A proof step holds
  // rules by value, and removes or uses every copy of a rule alike.
  std::string RuleNames(const std::vector<Rule>& listed, const std::vector<uint32_t>& numbers) const {
    // The copies of the rules listed only, so that a short list among many
    // rules costs one pass over them.
    std::map<Rule, std::vector<uint32_t>> copies;
    // A rule listed twice still has one entry, as emplace leaves an existing one alone.
    for (const Rule& rule : listed) copies.emplace(rule, std::vector<uint32_t>{});
    // The copies are collected in the order of `numbers`. If rules 0 and 2 are equal and both are
    // in play, a list that has the rule twice becomes "R1, R3".
    for (const uint32_t number : numbers) {
      const auto found = copies.find(Named().at(number));
      if (found != copies.end()) found->second.push_back(number);
    }
    std::map<Rule, std::size_t> named;
    std::string names;
    for (const Rule& rule : listed) {
      names += names.empty() ? "" : ", ";
      const std::vector<uint32_t>& found = copies.at(rule);
      // A reference, so that the increment below is still there when the same rule is listed
      // again.
      std::size_t& k = named[rule];
      // Once the copies are used up, or if the rule is not among `numbers`, the name falls back to
      // the first equal rule or to the rule's text.
      names += k < found.size() ? NumberName(found.at(k++)) : RuleName(rule);
    }
    return names;
  }

  // The left side names the arguments x1, x2 and so on, the names FormText uses, so a line reads
  // like "[f(x1,x2)] = 1 + x1". A symbol of arity 0 gets no parentheses.
  void Values(int indent, const PolynomialOrder& order) {
    for (const SymbolValue& value : order.values) {
      std::string line = "[";
      line += context_.signature.symbol(value.symbol).name;
      const uint32_t arity = context_.signature.symbol(value.symbol).arity;
      for (uint32_t i = 1; i <= arity; ++i) {
        line += i == 1 ? '(' : ',';
        line += 'x';
        line += std::to_string(i);
      }
      if (arity > 0) line += ')';
      line += "] = ";
      line += ValueText(value.forms);
      Line(indent, line);
    }
  }

  void Path(int indent, const PathOrder& order) {
    for (const FilterEntry& entry : order.filter) {
      std::string line = "filter: " + Symbol(entry.symbol);
      if (entry.collapse) {
        line += " collapses to argument " + std::to_string(entry.argument);
      } else {
        line += " keeps arguments [";
        for (std::size_t i = 0; i < entry.kept.size(); ++i) {
          if (i > 0) line += ',';
          line += std::to_string(entry.kept.at(i));
        }
        line += "]";
      }
      Line(indent, line);
    }
    std::string precedence;
    for (const PrecedenceEntry& entry : order.precedence) {
      precedence += precedence.empty() ? "" : ", ";
      precedence += Symbol(entry.symbol) + " " + std::to_string(entry.level);
    }
    // Written even when no symbol has a level, while filter and status give one line per entry and
    // none when they are empty.
    Line(indent, "precedence levels (others 0): " + (precedence.empty() ? std::string("none") : precedence));
    for (const StatusEntry& entry : order.status) {
      std::string line = "status: " + Symbol(entry.symbol);
      if (entry.multiset) {
        line += " multiset";
      } else {
        line += " lexicographic [";
        for (std::size_t i = 0; i < entry.order.size(); ++i) {
          if (i > 0) line += ',';
          line += std::to_string(entry.order.at(i));
        }
        line += "]";
      }
      Line(indent, line);
    }
  }

  // `rules` are those the step is about, or the rules of the pairs it is
  // about, by their numbers in Named().
  void Proof(const Step& step, int indent, const std::vector<uint32_t>& rules) {
    // The branches test the kind of step in turn. There is no final else, so a new kind of step
    // without a branch here would end the text of the proof silently.
    if (const auto* pairs = std::get_if<DependencyPairsStep>(&step.kind)) {
      std::string tuples;
      for (const TupleSymbol& tuple : pairs->tuples) {
        tuples += tuples.empty() ? "" : ", ";
        tuples += context_.signature.symbol(tuple.tuple).name + " for " + Symbol(tuple.symbol);
      }
      std::string names;
      for (const uint32_t number : rules) {
        names += names.empty() ? "" : ", ";
        names += NumberName(number);
      }
      // Rule removal may have come first, so the rules still in play are named again here; they
      // can have gaps, as in "R1, R3".
      Line(indent, "The rules left: " + (names.empty() ? std::string("none") : names) + ".");
      Line(indent,
           "Dependency pairs" +
               (tuples.empty() ? std::string()
                               : ", with the tuple symbol" +
                                     std::string(pairs->tuples.size() > 1 ? "s " : " ") + tuples) +
               ":");
      for (std::size_t i = 0; i < pairs->pairs.size(); ++i) {
        // Must be done before the recursion, whose steps cite pairs by these numbers. If a pair
        // occurs twice, emplace keeps the lower number and later lines cite that one, though each
        // copy has its own line here.
        pair_numbers_.emplace(pairs->pairs.at(i), i + 1);
        Line(indent + 1, "P" + std::to_string(i + 1) + ": " + RuleLine(pairs->pairs.at(i)));
      }
      if (pairs->pairs.empty()) Line(indent + 1, "none");
      Line(indent, "The rules terminate when no infinite chain of these pairs exists.");
      // The rules go along unchanged although the proof is now about pairs, because a reduction
      // pair further down names its usable rules by them.
      Proof(*pairs->proof, indent, rules);
    } else if (const auto* freezing = std::get_if<FreezingStep>(&step.kind)) {
      const Freezing& f = freezing->freezing;
      std::string entries;
      for (const FrozenEntry& entry : f.entries) {
        entries += entries.empty() ? "" : ", ";
        entries += context_.signature.symbol(entry.frozen).name + " for " +
                   context_.signature.symbol(entry.outer).name + "(" +
                   context_.signature.symbol(entry.inner).name + "(...))";
      }
      Line(indent, "Freezing reads " + entries + " as one symbol each.");
      if (f.closure.empty()) {
        Line(indent, "The closure adds no rule.");
      } else {
        Line(indent,
             "The closure adds the rules, each an instance of a rule, under a symbol or not:");
        for (const Rule& rule : f.closure) Line(indent + 1, RuleLine(rule));
      }
      Line(indent, "Every step of the rules is one or more steps of the frozen rules:");
      for (std::size_t i = 0; i < f.rules.size(); ++i) {
        Line(indent + 1, "F" + std::to_string(i + 1) + ": " + RuleLine(f.rules.at(i)));
      }
      Line(indent, "so the rules terminate when the frozen rules do.");
      // Set before the recursion, because the numbers handed down from here on count in f.rules
      // and Named() has to return that list. It points into the answer's own proof, which outlives
      // the Writer's run.
      frozen_ = &f.rules;
      Proof(*freezing->proof, indent, FirstNumbers(f.rules.size()));
    } else if (std::get_if<NoPairsStep>(&step.kind)) {
      Line(indent, "No pairs remain, so there is no infinite chain.");
    } else if (const auto* graph = std::get_if<DependencyGraphStep>(&step.kind)) {
      // edges holds one row for each pair, in the order of pairs, and a row's entries are indices
      // into the same list. A pair without successors is written with "none".
      Line(indent, "The dependency graph of " + PairList(graph->pairs) + " has the edges:");
      for (std::size_t i = 0; i < graph->pairs.size(); ++i) {
        std::string successors;
        for (const uint32_t to : graph->edges.at(i)) {
          successors += successors.empty() ? "" : ", ";
          successors += PairName(graph->pairs.at(to));
        }
        Line(indent + 1,
             PairName(graph->pairs.at(i)) + " -> " + (successors.empty() ? "none" : successors));
      }
      if (graph->components.empty()) {
        // Without a component nothing is left to prove, so this ends the branch as "No pairs
        // remain" does.
        Line(indent, "It has no cycle, so there is no infinite chain.");
        return;
      }
      std::string components;
      for (const Component& component : graph->components) {
        components += (components.empty() ? "{" : ", {") + PairList(component.pairs) + "}";
      }
      Line(indent, "Its strongly connected components with a cycle: " + components + ".");
      // Each component has a proof of its own, set one level deeper so that its end can be seen.
      // Steps with a single sub-proof go on at the same indent.
      for (const Component& component : graph->components) {
        Line(indent, "The component {" + PairList(component.pairs) + "}:");
        Proof(*component.proof, indent + 1, rules);
      }
    } else if (const auto* subterm = std::get_if<SubtermCriterionStep>(&step.kind)) {
      std::string projection;
      for (const Projection& p : subterm->projection) {
        projection += projection.empty() ? "" : ", ";
        projection +=
            context_.signature.symbol(p.symbol).name + " to argument " + std::to_string(p.argument);
      }
      Line(indent, "The subterm criterion, projecting " + projection + ", removes " +
                       PairList(subterm->removed) + ".");
      Proof(*subterm->proof, indent, rules);
    } else if (const auto* pair = std::get_if<ReductionPairStep>(&step.kind)) {
      if (const auto* path = std::get_if<PathOrder>(&pair->order)) {
        Line(indent, "A reduction pair, the recursive path order");
        Path(indent + 1, *path);
      } else {
        Line(indent, "A reduction pair, the polynomial interpretation over the natural numbers");
        Values(indent + 1, std::get<PolynomialOrder>(pair->order));
      }
      // Usable rules are cited by rule number, the removed pairs by pair number, so the two lists
      // go through different functions.
      const std::string usable = RuleNames(pair->usable_rules, rules);
      Line(indent, "orients the usable rules (" + (usable.empty() ? std::string("none") : usable) +
                       "), " + context_.signature.symbol(pair->c).name +
                       "(x,y) >= x, y and the pairs weakly, and removes " + PairList(pair->removed) +
                       ", which it orients strictly.");
      // A reduction pair removes pairs and not rules, so `rules` is passed on whole.
      Proof(*pair->proof, indent, rules);
    } else if (const auto* removal = std::get_if<RuleRemovalStep>(&step.kind)) {
      Line(indent, "A strictly monotone polynomial interpretation");
      // The order of a rule removal must be polynomial here, or std::get throws; the JSON writer
      // takes either kind.
      Values(indent + 1, std::get<PolynomialOrder>(removal->order));
      Line(indent, "orients every rule weakly and removes " + RuleNames(removal->removed, rules) + ".");
      // What the search goes on with: every rule but those removed.
      const std::set<Rule> removed(removal->removed.begin(), removal->removed.end());
      // The rules that stay keep their numbers. If 0, 1 and 2 are in play and rule 1 is removed,
      // rest is 0 and 2, which are still called R1 and R3. The set compares by value, so every
      // copy of a removed rule goes.
      std::vector<uint32_t> rest;
      for (const uint32_t number : rules) {
        if (removed.count(Named().at(number)) == 0) rest.push_back(number);
      }
      Proof(*removal->proof, indent, rest);
    }
  }

  // The claim is about the rules of the input, even when the proof went through frozen ones. The
  // names are therefore built with a plain "R" and not by NumberName, which would say "F" after a
  // freezing step.
  void Orthogonality(const OrthogonalityClaim& claim) {
    switch (claim.kind) {
      case prover::Orthogonality::kUndecided:
        Line(0, "Whether the rules are orthogonal was not decided.");
        return;
      case prover::Orthogonality::kOrthogonal:
        Line(0, "The rules are orthogonal: left-linear, and no two overlap.");
        return;
      case prover::Orthogonality::kNotLeftLinear:
        Line(0, "The rules are not orthogonal: R" + std::to_string(claim.rule + 1) + " is not left-linear.");
        return;
      case prover::Orthogonality::kOverlap:
        break;
    }
    // Each term of the critical pair named beside the rule that gives it:
    // the outer rule at the root, the inner one at the position.
    const Overlap& overlap = claim.overlap;
    const std::string inner = "R" + std::to_string(overlap.inner + 1);
    const std::string outer = "R" + std::to_string(overlap.outer + 1);
    // For hd(zs) -> 0 and hd(:(x,xs)) -> x this gives "R1 and R2 overlap at [] on hd(:(x,xs)): R2
    // rewrites it to x and R1 to 0".
    std::string line = "The rules are not orthogonal: " + inner + " and " + outer + " overlap at " +
                       Position(overlap.position) + " on " + Term(overlap.term) + ": " + outer + " rewrites it to " +
                       Term(overlap.by_outer) + " and " + inner + " to " + Term(overlap.by_inner);
    // Without normal forms the sentence stops at the critical pair and claims nothing about where
    // its terms lead.
    if (overlap.normal_forms) {
      const auto [outer_normal, inner_normal] = *overlap.normal_forms;
      // This compares ids, which amounts to comparing the terms as long as equal terms share one
      // id.
      if (outer_normal != inner_normal) {
        line += ", whose normal forms " + Term(outer_normal) + " and " + Term(inner_normal) +
                " differ, so a term may have two normal forms";
      } else {
        line += ", which have the same normal form " + Term(outer_normal);
      }
    }
    Line(0, line + ".");
  }

  // A loop stores its first term and, for each step, a rule, a position and extra bindings, but
  // not the terms reached. These are computed again here, so the steps have to be replayed in
  // order.
  void Loop(const prover::Loop& loop) {
    Line(0, "The rules do not terminate: a loop, found by " + loop.found_by + ".");
    Line(1, Term(loop.term));
    // The steps replayed once more, for the terms in between.
    Terms& terms = context_.terms;
    TermId current = loop.term;
    for (const LoopStep& step : loop.steps) {
      const Rule& rule = system_.rules.at(step.rule);
      // Starts from the step's extra bindings, so that Apply finds them beside those from matching
      // the left side. The result of Match is not looked at: each step must fit the term reached
      // so far.
      Substitution sigma = step.extra;
      Match(terms, rule.lhs, At(terms, current, step.position), sigma);
      // The position refers to the term before the step, so `current` is read by both At and
      // Replace before it takes its new value.
      current = Replace(terms, current, step.position, Apply(terms, rule.rhs, sigma));
      std::string extra;
      for (const auto& [variable, term] : step.extra) {
        extra += (extra.empty() ? ", with " : ", ") + context_.signature.variable_name(variable) +
                 " = " + TermText(terms, context_.signature, term);
      }
      Line(1, "-> " + TermText(terms, context_.signature, current) + "   by R" +
                  std::to_string(step.rule + 1) + " at " + Position(step.position) + extra);
    }
    // Tells why the steps repeat: a last term g(f(s(x))) holds the first term f(x) with x = s(x),
    // and the same steps apply to that part again. With no bindings the first term occurs as it
    // stands, and " with " is left out.
    std::string substitution;
    for (const auto& [variable, term] : loop.substitution) {
      substitution += substitution.empty() ? "" : ", ";
      substitution += context_.signature.variable_name(variable) + " = " +
                      TermText(terms, context_.signature, term);
    }
    Line(0, "At " + Position(loop.position) + " the last term holds the first" +
                (substitution.empty() ? std::string() : " with " + substitution) +
                ", so the steps repeat for ever.");
  }

  // Not const, since Loop works on context_.terms while it replays the steps; the JSON writer,
  // which replays nothing, holds a const reference.
  Context& context_;
  const InputSystem& system_;
  // Numbers from 1, by the value of the pair; filled at the dependency pairs step and read by
  // PairName in all that follows, across components too.
  std::map<Rule, std::size_t> pair_numbers_;
  // The frozen rules, once a freezing step has made them the rules.
  const std::vector<Rule>* frozen_ = nullptr;
  std::string out_;
};

}  // namespace

// A single form stands alone and several are read as their maximum: the forms x1 and 1 give
// "max(x1, 1)". The list should not be empty, as that would give "max()".
std::string ValueText(const std::vector<LinearForm>& forms) {
  if (forms.size() == 1) return FormText(forms.front());
  std::string text = "max(";
  for (std::size_t i = 0; i < forms.size(); ++i) {
    text += i == 0 ? "" : ", ";
    text += FormText(forms.at(i));
  }
  return text + ")";
}

// A new Writer for each call, so no pair numbers or frozen rules carry over from one answer to the
// next. `system` must be the input the answer is about, because its rule numbers index
// system.rules.
std::string AnswerText(Context& context, const InputSystem& system, const Answer& answer) {
  return Writer(context, system).Run(answer);
}

}  // namespace prover
