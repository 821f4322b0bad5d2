// How the names of a plain system are written in ARI, whose identifiers
// the readers of ARI do not agree on. One reader takes any run of printable
// characters but the blank, ";", ":", "(" and ")", and reads "|" as a
// character of the name; others want an identifier that does not start like
// a number, or strip the bars, or refuse words they reserve. So a name is
// written bare only where all of them read it alike, quoted with "|" where
// all of them take that, and otherwise given a new name of its own, which
// keeps every property of the system a prover looks at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plain/name_table.h"

namespace trs2ari {

enum class Spelling {
  kBare,     // a simple symbol that starts with a letter and is no reserved word
  kQuoted,   // |name|: printable ASCII but the blank, ";", ":", "(", ")", "|" and "\"
  kRenamed,  // no spelling that every reader takes, such as ":" or the empty name
};

Spelling SpellingOf(std::string_view name);

// `name` in a message: as ARI writes it when it has a spelling of its own,
// otherwise in double quotes, shown as a message shows a token.
std::string NameInMessage(std::string_view name);

struct Renaming {
  std::string_view original;
  std::string written;
};

// The ARI names of one system: each name written bare, quoted or as a new
// bare name that no other name the rules use is written as.
class AriNames {
 public:
  // `names`: the system's names; `used`: by name number, whether the rules
  // use it; `renamed`: the numbers of the used names that have no spelling,
  // in the order of first occurrence, which is the order in which they get
  // their new names.
  AriNames(const plain::NameTable& names, const std::vector<bool>& used,
           const std::vector<uint32_t>& renamed);

  // Appends how name `id` is written to `out`.
  void Write(uint32_t id, std::string& out) const;

  // The renamed names, in the order given.
  const std::vector<Renaming>& renamings() const { return renamings_; }

 private:
  const plain::NameTable& names_;
  std::vector<Spelling> spellings_;  // by name number
  std::vector<uint32_t> renaming_;   // by name number: the index in renamings_ of a renamed one
  std::vector<Renaming> renamings_;
};

}  // namespace trs2ari
