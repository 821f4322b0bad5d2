/*
 * Turns the answer about a stream program into one JSON object, or the JSON literal null when the
 * answer is undecided. CertificateJson makes a Writer for a single Run, which returns the whole
 * text as a string. The graph part is written for each decided answer; after it comes at most one
 * kind of evidence: a failure, production tables or a proof of lower bounds. The parts are built
 * by hand from string pieces, so each method must return complete, balanced JSON that its caller
 * can splice in.
 */
#include "welldefined/certificate_json.h"

#include "prover/answer_json.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

using prover::JsonString;

std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }

// Data goes out as a quoted digit, which keeps it apart from node numbers, written bare. Any value
// other than kZero comes out as "1".
std::string DataText(int64_t value) { return value == kZero ? "\"0\"" : "\"1\""; }

// Holds only references, so the program and the answer must outlive it.
class Writer {
 public:
  Writer(const StreamProgram& program, const ProductivityAnswer& answer)
      : program_(program), answer_(answer), evidence_(answer.evidence) {}

  std::string Run() {
    std::string json = "{\"graph\":" + Graph();
    // The first evidence present wins: with a failure set, tables and proof are left out even if
    // they are there too. The proof needs the program it speaks of, so one without the other adds
    // nothing, and the object then holds the graph alone.
    if (evidence_.failure) {
      json += ",\"evidence\":" + Failure(*evidence_.failure);
    } else if (evidence_.tables) {
      json += ",\"evidence\":" + AtMost() + ",\"tables\":" + Tables(*evidence_.tables);
    } else if (evidence_.proof && evidence_.proved) {
      json += ",\"evidence\":" + Bounds(*evidence_.proved, *evidence_.proof);
    }
    return json + "}";
  }

 private:
  std::string Name(int64_t symbol) const { return JsonString(program_.Of(symbol).name); }

  // The links of a call: a node for a stream argument, "0" or "1" for data.
  std::string Links(const Function& function, const std::array<int32_t, 2>& links) const {
    // With arity 2, data only in the second position and links 3 and kZero, this gives [3,"0"].
    // The checked at() throws for an arity above the two links there is room for.
    std::string json = "[";
    for (int64_t p = 0; p < function.arity; ++p) {
      if (p > 0) json += ',';
      const int32_t link = links.at(Entry(p));
      json += function.data_position.at(Entry(p)) ? DataText(link) : std::to_string(link);
    }
    return json + "]";
  }

  // In constants the name comes before the number; in repeating and calls the number comes first.
  // A reader of the JSON relies on these positions, as the inner arrays carry no keys.
  std::string Graph() const {
    const DeclaredNodes& declared = evidence_.declared;
    std::string json = "{\"constants\":[";
    for (std::size_t i = 0; i < declared.constants.size(); ++i) {
      if (i > 0) json += ',';
      json += "[" + Name(declared.constants[i].first) + "," + std::to_string(declared.constants[i].second) + "]";
    }
    json += "],\"repeating\":[";
    for (std::size_t i = 0; i < declared.repeating.size(); ++i) {
      if (i > 0) json += ',';
      json += "[" + std::to_string(declared.repeating[i].first) + ",[";
      for (std::size_t h = 0; h < declared.repeating[i].second.size(); ++h) {
        if (h > 0) json += ',';
        json += DataText(declared.repeating[i].second[h]);
      }
      json += "]]";
    }
    json += "],\"calls\":[";
    for (std::size_t i = 0; i < declared.calls.size(); ++i) {
      if (i > 0) json += ',';
      const GraphNode& call = declared.calls[i].second;
      json += "[" + std::to_string(declared.calls[i].first) + "," + Name(call.symbol) + "," +
              Links(program_.Of(call.symbol), call.links) + "]";
    }
    json += "],\"events\":[";
    for (std::size_t i = 0; i < evidence_.events.size(); ++i) {
      const GraphEvent& event = evidence_.events[i];
      if (i > 0) json += ',';
      json += "[" + std::to_string(event.node) + "," + Name(event.function) + "," + std::to_string(event.rule) + ",[";
      for (std::size_t m = 0; m < event.made.size(); ++m) {
        if (m > 0) json += ',';
        json += std::to_string(event.made[m]);
      }
      json += "]]";
    }
    return json + "]}";
  }

  std::string Failure(const NoHead& failure) const {
    const char* kind = failure.kind == NoHead::Kind::kNeedsItself ? "needs itself"
                       : failure.kind == NoHead::Kind::kComesBack ? "comes back"
                                                                  : "no rule";
    std::string json = "{\"kind\":" + JsonString(kind) + ",\"element\":" + std::to_string(answer_.element.value_or(0)) +
                       ",\"of\":" + Name(answer_.symbol.value_or(kFirstUserSymbol)) + ",\"needs\":[";
    for (std::size_t i = 0; i < failure.needs.size(); ++i) {
      if (i > 0) json += ',';
      json += std::to_string(failure.needs[i]);
    }
    json += "]";
    // The key is present for this kind alone, so a reader must not expect it for the other two.
    if (failure.kind == NoHead::Kind::kComesBack) json += ",\"first event\":" + std::to_string(failure.first_event);
    return json + "}";
  }

  // Reads the bound from the tables with kMore for each stream argument. It dereferences the
  // tables unchecked, so it may be called only where Run has found them set.
  std::string AtMost() const {
    const int64_t symbol = answer_.symbol.value_or(kFirstUserSymbol);
    const std::vector<int32_t> more(Entry(program_.Of(symbol).StreamArity()), kMore);
    return "{\"kind\":\"at most\",\"of\":" + Name(symbol) +
           ",\"elements\":" + std::to_string(evidence_.tables->At(program_, symbol, more)) + "}";
  }

  std::string Tables(const ProductionTables& tables) const {
    std::string json = "{\"top\":" + std::to_string(kTableTop) + ",\"values\":{";
    for (std::size_t f = 0; f < program_.functions.size(); ++f) {
      if (f > 0) json += ',';
      json += JsonString(program_.functions[f].name) + ":[";
      const std::vector<int32_t>& values = tables.values.at(f);
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) json += ',';
        // kMore is a mark, not a count, so it is written as a word and cannot be mistaken for a
        // number.
        json += values[i] == kMore ? "\"more\"" : std::to_string(values[i]);
      }
      json += "]";
    }
    return json + "}}";
  }

  // Written as a string, since JSON has no fractions and a decimal could lose exactness.
  static std::string Fraction(const Rational& r) { return JsonString(r.Text()); }

  // Names and indices here come from the proved program, not from program_: the proof's bounds,
  // groups and ranks are looked up by position in that one.
  std::string Bounds(const StreamProgram& proved, const LowerBoundProof& proof) const {
    std::string json = "{\"kind\":\"lower bounds\",\"unfolded after\":" +
                       (evidence_.unfolded_after ? std::to_string(*evidence_.unfolded_after) : std::string("null")) +
                       ",\"bounds\":{";
    for (std::size_t f = 0; f < proved.functions.size(); ++f) {
      if (f > 0) json += ',';
      const std::optional<LowerBound>& bound = proof.bounds.at(f);
      json += JsonString(proved.functions[f].name) + ":";
      if (!bound) {
        // A function without a bound still gets its key, with null as the value.
        json += "null";
        continue;
      }
      json += "{\"constant\":" + (bound->constant ? Fraction(*bound->constant) : std::string("null")) + ",\"terms\":[";
      bool first = true;
      for (std::size_t i = 0; i < bound->terms.size(); ++i) {
        // Absent terms are skipped, so each entry carries its index i, and the comma hangs on
        // `first` rather than on i. If only term 1 is present, the list is one entry that starts
        // with 1.
        if (!bound->terms[i]) continue;
        if (!first) json += ',';
        first = false;
        json += "[" + std::to_string(i) + "," + Fraction(bound->terms[i]->rate) + "," +
                Fraction(bound->terms[i]->offset) + "]";
      }
      json += "]}";
    }
    json += "},\"groups\":[";
    int64_t groups = 0;
    // The count is the highest group number plus one: numbers 0, 2, 0 give three groups, the
    // middle one with no members. Each number below the count, gaps included, needs an entry in
    // proof.start, or at() throws.
    for (int64_t g : proof.group) groups = std::max(groups, g + 1);
    for (int64_t g = 0; g < groups; ++g) {
      if (g > 0) json += ',';
      json += "{\"members\":[";
      bool first = true;
      for (std::size_t f = 0; f < proved.functions.size(); ++f) {
        if (proof.group.at(f) != g) continue;
        if (!first) json += ',';
        first = false;
        json += JsonString(proved.functions[f].name);
      }
      json += "],\"start\":" + std::to_string(proof.start.at(Entry(g))) + "}";
    }
    json += "],\"ranks\":{";
    for (std::size_t f = 0; f < proved.functions.size(); ++f) {
      if (f > 0) json += ',';
      json += JsonString(proved.functions[f].name) + ":[";
      for (std::size_t r = 0; r < proof.rank.at(f).size(); ++r) {
        if (r > 0) json += ',';
        json += std::to_string(proof.rank.at(f)[r]);
      }
      json += "]";
    }
    return json + "}}";
  }

  const StreamProgram& program_;
  const ProductivityAnswer& answer_;
  const ProductivityEvidence& evidence_;
};

}  // namespace

std::string CertificateJson(const StreamProgram& program, const ProductivityAnswer& answer) {
  if (answer.kind == ProductivityAnswer::Kind::kUndecided) return "null";
  return Writer(program, answer).Run();
}

}  // namespace stream2trs
