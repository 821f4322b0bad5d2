#include "trs2ari/convert.h"

#include <utility>
#include <vector>

#include "trs2ari/ari_names.h"
#include "plain/escapes.h"

namespace trs2ari {
namespace {

// What the check learns of each name.
struct NameFacts {
  uint32_t arity = 0;         // of a function symbol, as first used
  uint32_t first_offset = 0;  // where it was first used
  uint32_t rule = 0;          // of a variable: the last rule (from 1) whose left-hand side holds it
  bool known = false;         // a function symbol met before
  bool first_as_list = false; // first used as f(), which may hold the empty name
};

// Checks that the rules form a system ARI can state, and gathers what the
// writer needs: which names the rules use, the function symbols in the
// order of first occurrence, and the names without a spelling in that order.
class SystemCheck {
 public:
  SystemCheck(std::string_view text, const plain::PlainSystem& system)
      : used(system.names.size()), text_(text), system_(system), facts_(system.names.size()) {}

  bool Run() {
    std::size_t at = 0;
    for (uint64_t rule = 1; rule <= system_.rules; ++rule) {
      const plain::PlainNode& root = system_.nodes.at(at);
      if (system_.IsVariable(root.name)) return Fail(root.offset, "the left-hand side is a variable");
      if (!Term(at, static_cast<uint32_t>(rule), true)) return false;
      if (!Term(at, static_cast<uint32_t>(rule), false)) return false;
    }
    return true;
  }

  plain::InputFault fault;
  std::vector<bool> used;
  std::vector<std::pair<uint32_t, uint32_t>> symbols;  // each with its arity
  std::vector<uint32_t> renamed;

 private:
  bool Fail(uint32_t offset, std::string what) {
    fault = {plain::PlaceOf(text_, offset), std::move(what)};
    return false;
  }

  // Checks the term whose nodes start at `at`, and moves `at` past it. On a
  // left-hand side each variable is noted as one of the rule's; on a
  // right-hand side each must have been.
  bool Term(std::size_t& at, uint32_t rule, bool left) {
    for (uint64_t pending = 1; pending > 0; --pending) {
      const plain::PlainNode& node = system_.nodes.at(at++);
      pending += node.arity();
      if (!Name(node, rule, left)) return false;
    }
    return true;
  }

  bool Name(const plain::PlainNode& node, uint32_t rule, bool left) {
    const std::string_view name = system_.names.Name(node.name);
    NameFacts& facts = facts_.at(node.name);
    if (!used[node.name]) {
      used[node.name] = true;
      if (SpellingOf(name) == Spelling::kRenamed) renamed.push_back(node.name);
    }
    if (system_.IsVariable(node.name)) {
      if (node.applied()) {
        return Fail(node.offset, "variable " + NameInMessage(name) + " is applied to arguments");
      }
      if (left) facts.rule = rule;
      if (!left && facts.rule != rule) {
        return Fail(node.offset, "variable " + NameInMessage(name) +
                                     " of the right-hand side is not in the left-hand side");
      }
      return true;
    }
    const bool as_list = node.applied() && node.arity() == 0;
    if (!facts.known) {
      facts = {node.arity(), node.offset, 0, true, as_list};
      symbols.emplace_back(node.name, node.arity());
      return true;
    }
    if (facts.arity == node.arity()) return true;
    const auto arguments = [](uint32_t n) {
      return std::to_string(n) + (n == 1 ? " argument" : " arguments");
    };
    const plain::Place before = plain::PlaceOf(text_, facts.first_offset);
    std::string what = "symbol " + NameInMessage(name) + " has " + arguments(node.arity()) +
                       " here but " + std::to_string(facts.arity) + " at " +
                       std::to_string(before.line) + ":" + std::to_string(before.column);
    // The plain format writes f applied to the empty name as f(), which it
    // reads as the constant f: the likeliest cause of such a clash.
    if ((as_list && facts.arity == 1) || (facts.first_as_list && node.arity() == 1)) {
      const std::string shown = NameInMessage(name);
      what += "; " + shown + "() may be " + shown + " of the empty name, which the plain format "
              "cannot tell from the constant " + shown + ", so ARI cannot be written";
    }
    return Fail(node.offset, std::move(what));
  }

  std::string_view text_;
  const plain::PlainSystem& system_;
  std::vector<NameFacts> facts_;
};

// Pieces of ARI go out in pieces of about this size.
constexpr std::size_t kChunk = 1 << 16;

class Writer {
 public:
  Writer(const plain::PlainSystem& system, const AriNames& names, TextSink& out)
      : system_(system), names_(names), out_(out) {}

  void Line(std::string_view text) {
    text_ += text;
    text_ += '\n';
    Flush(false);
  }

  void Declaration(uint32_t symbol, uint32_t arity) {
    text_ += "(fun ";
    names_.Write(symbol, text_);
    text_ += ' ';
    text_ += std::to_string(arity);
    text_ += ")\n";
    Flush(false);
  }

  void Rules() {
    std::size_t at = 0;
    for (uint64_t rule = 0; rule < system_.rules; ++rule) {
      text_ += "(rule ";
      Term(at);
      text_ += ' ';
      Term(at);
      text_ += ")\n";
      Flush(false);
    }
    Flush(true);
  }

 private:
  // Writes the term whose nodes start at `at`, and moves `at` past it.
  void Term(std::size_t& at) {
    std::vector<uint32_t> open;  // arguments still to come, per application begun
    do {
      const plain::PlainNode& node = system_.nodes.at(at++);
      if (!open.empty()) {
        text_ += ' ';
        --open.back();
      }
      if (node.arity() == 0) {
        names_.Write(node.name, text_);
        while (!open.empty() && open.back() == 0) {
          text_ += ')';
          open.pop_back();
        }
      } else {
        text_ += '(';
        names_.Write(node.name, text_);
        open.push_back(node.arity());
      }
      Flush(false);
    } while (!open.empty());
  }

  void Flush(bool all) {
    if (text_.size() >= kChunk || (all && !text_.empty())) {
      out_.Append(text_);
      text_.clear();
    }
  }

  const plain::PlainSystem& system_;
  const AriNames& names_;
  TextSink& out_;
  std::string text_;
};

class StringSink : public TextSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Append(std::string_view text) override { text_ += text; }

 private:
  std::string& text_;
};

}  // namespace

bool ConvertToAri(std::string_view input, TextSink& out, plain::InputFault& fault) {
  plain::PlainSystem system;
  if (!plain::ReadPlain(input, system, fault)) return false;
  SystemCheck check(input, system);
  if (!check.Run()) {
    fault = check.fault;
    return false;
  }
  const AriNames names(system.names, check.used, check.renamed);
  Writer writer(system, names, out);
  for (const Renaming& renaming : names.renamings()) {
    writer.Line("; renamed \"" + plain::ShownInComment(renaming.original) + "\" to " + renaming.written);
  }
  writer.Line("(format TRS)");
  for (const auto& [symbol, arity] : check.symbols) writer.Declaration(symbol, arity);
  writer.Rules();
  return true;
}

bool ConvertToAri(std::string_view input, std::string& ari, plain::InputFault& fault) {
  ari.clear();
  StringSink sink(ari);
  return ConvertToAri(input, sink, fault);
}

}  // namespace trs2ari
