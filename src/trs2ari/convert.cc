#include "trs2ari/convert.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "trs2ari/ari_names.h"
#include "plain/escapes.h"

namespace trs2ari {
namespace {

// What the check learns of each function symbol: its arity as first used,
// with marks of its own.
constexpr uint32_t kKnown = uint32_t{1} << 31;        // a function symbol met before
constexpr uint32_t kFirstAsList = uint32_t{1} << 30;  // first used as f(), which may hold the empty name
uint32_t ArityOf(uint32_t arity_and_marks) { return arity_and_marks & ~(kKnown | kFirstAsList); }

// Checks that the rules form a system ARI can state, and gathers what the
// writer needs: which names the rules use, the arity of each function
// symbol, and the names without a spelling in the order of first
// occurrence. It keeps 8 bytes a name, since a system may have a name for
// every few bytes of its input.
class SystemCheck {
 public:
  SystemCheck(std::string_view text, const plain::PlainSystem& system)
      : used(system.names.size()), arities(system.names.size()), text_(text), system_(system),
        where_(system.names.size()) {}

  bool Run() {
    plain::NodeList::Cursor nodes(system_.nodes);
    for (uint64_t rule = 1; rule <= system_.rules; ++rule) {
      bool root = true;
      for (const bool left : {true, false}) {
        for (uint64_t pending = 1; pending > 0; --pending) {
          const plain::PlainNode node = nodes.Next();
          if (root && system_.IsVariable(node.name)) {
            return Fail(node.offset, "the left-hand side is a variable");
          }
          root = false;
          pending += node.arity();
          if (!Name(node, static_cast<uint32_t>(rule), left)) return false;
        }
      }
    }
    return true;
  }

  plain::InputFault fault;
  std::vector<bool> used;
  // By name number: a function symbol's arity, with kKnown and kFirstAsList.
  std::vector<uint32_t> arities;
  std::vector<uint32_t> renamed;

 private:
  bool Fail(uint32_t offset, std::string what) {
    fault = {plain::PlaceOf(text_, offset), std::move(what)};
    return false;
  }

  // On a left-hand side each variable is noted as one of the rule's; on a
  // right-hand side each must have been.
  bool Name(const plain::PlainNode& node, uint32_t rule, bool left) {
    uint32_t& where = where_.at(node.name);
    if (!used.at(node.name)) {
      used.at(node.name) = true;
      if (NeedsNewName(system_.names.Name(node.name))) renamed.push_back(node.name);
    }
    if (system_.IsVariable(node.name)) {
      if (node.applied()) {
        return Fail(node.offset, "variable " + NameInMessage(system_.names.Name(node.name)) +
                                     " is applied to arguments");
      }
      if (left) where = rule;
      if (!left && where != rule) {
        return Fail(node.offset, "variable " + NameInMessage(system_.names.Name(node.name)) +
                                     " of the right-hand side is not in the left-hand side");
      }
      return true;
    }
    const bool as_list = node.applied() && node.arity() == 0;
    uint32_t& arity = arities.at(node.name);
    if ((arity & kKnown) == 0) {
      // An arity is below 2^30: each argument but the first takes a comma
      // of an input of at most 1 GiB.
      if (node.arity() >= kFirstAsList) throw std::logic_error("an arity of 2^30 or more");
      where = node.offset;
      arity = node.arity() | kKnown | (as_list ? kFirstAsList : 0);
      return true;
    }
    if (ArityOf(arity) == node.arity()) return true;
    const std::string_view name = system_.names.Name(node.name);
    const auto arguments = [](uint32_t n) {
      return std::to_string(n) + (n == 1 ? " argument" : " arguments");
    };
    const plain::Place before = plain::PlaceOf(text_, where);
    std::string what = "symbol " + NameInMessage(name) + " has " + arguments(node.arity()) +
                       " here but " + std::to_string(ArityOf(arity)) + " at " +
                       std::to_string(before.line) + ":" + std::to_string(before.column);
    // The plain format writes f applied to the empty name as f(), which it
    // reads as the constant f: the likeliest cause of such a clash.
    const bool first_as_list = (arity & kFirstAsList) != 0;
    if ((as_list && ArityOf(arity) == 1) || (first_as_list && node.arity() == 1)) {
      const std::string shown = NameInMessage(name);
      what += "; " + shown + "() may be " + shown + " of the empty name, which the plain format "
              "cannot tell from the constant " + shown + ", so ARI cannot be written";
    }
    return Fail(node.offset, std::move(what));
  }

  std::string_view text_;
  const plain::PlainSystem& system_;
  // By name number: of a function symbol, where it was first used; of a
  // variable, the last rule (from 1) whose left-hand side holds it.
  std::vector<uint32_t> where_;
};

// The text goes out in pieces of this size, the last one shorter.
constexpr std::size_t kChunk = 1 << 16;

// Gathers text into a buffer of a fixed size and hands each full one on.
class Output {
  static constexpr std::size_t kShort = 16;

 public:
  // The buffer is filled now, so that writing faults in no page of it.
  explicit Output(TextSink& out) : buffer_(std::make_unique<char[]>(kChunk)), out_(out) {}

  void Put(std::string_view text) {
    // Most pieces are a character or a short name.
    if (text.size() <= kShort && text.size() < kChunk - used_) {
      for (const char c : text) buffer_[used_++] = c;
      return;
    }
    while (!text.empty()) {
      const std::size_t piece = std::min(text.size(), kChunk - used_);
      std::memcpy(buffer_.get() + used_, text.data(), piece);
      used_ += piece;
      text.remove_prefix(piece);
      if (used_ == kChunk) HandOn();
    }
  }

  void PutNumber(uint32_t number) {
    char digits[10];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
    Put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
  }

  void Finish() {
    if (used_ > 0) HandOn();
  }

 private:
  void HandOn() {
    out_.Append(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  TextSink& out_;
};

// Writes the ARI text. Whatever it needs is taken when it is made, and
// writing takes no more memory: once a piece has gone out, running out of
// memory cannot cut the text short.
class Writer {
 public:
  Writer(const plain::PlainSystem& system, const AriNames& names, const std::vector<uint32_t>& arities,
         TextSink& out)
      : system_(system), names_(names), arities_(arities), out_(out) {
    // Room for the deepest term, and every page of it touched.
    open_.assign(plain::kMaxDepth + 1, 0);
    open_.clear();
  }

  void Write() {
    for (std::size_t k = 0; k < names_.renamings(); ++k) RenamingLine(names_.renaming(k));
    out_.Put("(format TRS)\n");
    Declarations();
    Rules();
    out_.Finish();
  }

 private:
  void Name(uint32_t id) {
    names_.Write(id, [this](std::string_view piece) { out_.Put(piece); });
  }

  // Shown byte by byte, so that a long name needs no copy of its own.
  void RenamingLine(const Renaming& renaming) {
    out_.Put("; renamed \"");
    for (const char c : renaming.original) out_.Put(plain::ShownByteInComment(static_cast<unsigned char>(c)).view());
    out_.Put("\" to ");
    out_.Put(renaming.written);
    out_.Put("\n");
  }

  // The function symbols in the order of their first occurrence, which is
  // the order of their numbers, each with the arity it has everywhere.
  void Declarations() {
    for (uint32_t id = 0; id < system_.names.size(); ++id) {
      if (system_.IsVariable(id)) continue;
      out_.Put("(fun ");
      Name(id);
      out_.Put(" ");
      out_.PutNumber(ArityOf(arities_.at(id)));
      out_.Put(")\n");
    }
  }

  void Rules() {
    plain::NodeList::Cursor nodes(system_.nodes);
    for (uint64_t rule = 0; rule < system_.rules; ++rule) {
      out_.Put("(rule ");
      Term(nodes);
      out_.Put(" ");
      Term(nodes);
      out_.Put(")\n");
    }
  }

  // Writes the term whose nodes come next.
  void Term(plain::NodeList::Cursor& nodes) {
    do {
      const plain::PlainNode node = nodes.Next();
      if (!open_.empty()) {
        out_.Put(" ");
        --open_.back();
      }
      if (node.arity() == 0) {
        Name(node.name);
        while (!open_.empty() && open_.back() == 0) {
          out_.Put(")");
          open_.pop_back();
        }
      } else {
        out_.Put("(");
        Name(node.name);
        // Never beyond what was reserved: the reader refuses deeper terms.
        if (open_.size() == open_.capacity()) throw std::logic_error("a term deeper than the reader allows");
        open_.push_back(node.arity());
      }
    } while (!open_.empty());
  }

  const plain::PlainSystem& system_;
  const AriNames& names_;
  const std::vector<uint32_t>& arities_;  // by name number, of the function symbols
  Output out_;
  std::vector<uint32_t> open_;  // arguments still to come, per application begun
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
  std::vector<bool> used;
  std::vector<uint32_t> arities;
  std::vector<uint32_t> renamed;
  {
    // Where each name was met is gone before the names are made.
    SystemCheck check(input, system);
    if (!check.Run()) {
      fault = check.fault;
      return false;
    }
    used = std::move(check.used);
    arities = std::move(check.arities);
    renamed = std::move(check.renamed);
  }
  const AriNames names(system.names, used, std::move(renamed));
  Writer writer(system, names, arities, out);
  writer.Write();
  return true;
}

bool ConvertToAri(std::string_view input, std::string& ari, plain::InputFault& fault) {
  ari.clear();
  StringSink sink(ari);
  return ConvertToAri(input, sink, fault);
}

}  // namespace trs2ari
