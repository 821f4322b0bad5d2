// How the names of a plain system are written in ARI, whose identifiers
// the readers of ARI do not agree on. One reader takes any run of printable
// characters but the blank, ";", ":", "(" and ")", and reads "|" as a
// character of the name; others want an identifier that does not start like
// a number, or strip the bars, or refuse words they reserve. So a name is
// written bare only where all of them read it alike, quoted with "|" where
// all of them take that, and otherwise given a new name of its own, which
// keeps every property of the system a prover looks at.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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
  std::string original;
  std::string written;
};

// The ARI names of one system: each name written bare, quoted or as a new
// bare name that no other name of the system is written as.
class AriNames {
 public:
  // `names`: every name the rules use, function symbols and variables, each
  // once, in the order of first occurrence, which is the order in which the
  // renamed ones get their new names.
  explicit AriNames(const std::vector<std::string>& names);

  // How `name`, one of the names given, is written.
  const std::string& Written(std::string_view name) const;

  // The renamed names, in the order given.
  const std::vector<Renaming>& renamings() const { return renamings_; }

 private:
  std::map<std::string, std::string, std::less<>> written_;
  std::vector<Renaming> renamings_;
};

}  // namespace trs2ari
