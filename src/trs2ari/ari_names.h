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
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plain/name_table.h"
#include "trs2ari/new_name_store.h"

namespace trs2ari {

enum class Spelling : uint8_t {
  kBare,     // a simple symbol that starts with a letter and is no reserved word
  kQuoted,   // |name|: printable ASCII but the blank, ";", ":", "(", ")", "|" and "\"
  kRenamed,  // no spelling that every reader takes, such as ":" or the empty name
};

Spelling SpellingOf(std::string_view name);
// Whether SpellingOf(name) is kRenamed, at less cost.
bool NeedsNewName(std::string_view name);

// `name` in a message: as ARI writes it when it has a spelling of its own,
// otherwise in double quotes, shown as a message shows a token.
std::string NameInMessage(std::string_view name);

struct Renaming {
  std::string_view original;
  std::string_view written;
};

// The ARI names of one system: each name written bare, quoted or as a new
// bare name that no other name the rules use is written as.
class AriNames {
 public:
  // `names`: the system's names, which must outlive this; `used`: by name
  // number, whether the rules use it; `renamed`: the numbers of the used
  // names that have no spelling, in the order of first occurrence, which is
  // the order in which they get their new names.
  AriNames(const plain::NameTable& names, const std::vector<bool>& used, std::vector<uint32_t> renamed);

  // Hands how name `id` is written to `put`, as one or more pieces of text.
  template <typename Put>
  void Write(uint32_t id, const Put& put) const {
    const uint32_t form = forms_.at(id);
    if (form == kBare) {
      put(names_.Name(id));
    } else if (form == kQuoted) {
      put(std::string_view("|"));
      put(names_.Name(id));
      put(std::string_view("|"));
    } else if (form == kNotRenamed) {
      throw std::logic_error("a name without an ARI spelling");
    } else {
      put(new_names_.At(form));
    }
  }

  // Appends how name `id` is written to `out`.
  void Write(uint32_t id, std::string& out) const;

  // The renamed names, in the order given.
  std::size_t renamings() const { return renamed_.size(); }
  Renaming renaming(std::size_t k) const;

 private:
  // How a name is written: bare, quoted, or as the new name of this number
  // in new_names_.
  static constexpr uint32_t kBare = NewNameStore::kEnd;
  static constexpr uint32_t kQuoted = NewNameStore::kEnd + 1;
  static constexpr uint32_t kNotRenamed = NewNameStore::kEnd + 2;  // no spelling, and not handed over

  const plain::NameTable& names_;
  std::vector<uint32_t> forms_;  // by name number
  std::vector<uint32_t> renamed_;
  NewNameStore new_names_;
};

}  // namespace trs2ari
