#include "trs2ari/ari_names.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trs2ari {
namespace {

using std::string_literals::operator""s;

// Each name as a message names it, which is how ARI writes it wherever a
// spelling of its own exists.
TEST(Trs2ari, WritesANameBareQuotedOrRenamed) {
  struct Row {
    std::string name;
    Spelling spelling;
    std::string shown;
  };
  const std::vector<Row> rows = {
      {"f", Spelling::kBare, "f"},
      {"Exists", Spelling::kBare, "Exists"},
      {"zZ09", Spelling::kBare, "zZ09"},
      {"f~!@$%^&*_-+=<>.?/9", Spelling::kBare, "f~!@$%^&*_-+=<>.?/9"},
      {"a->b", Spelling::kBare, "a->b"},
      {"TRSs", Spelling::kBare, "TRSs"},
      {"0", Spelling::kQuoted, "|0|"},
      {"1", Spelling::kQuoted, "|1|"},
      {"2x", Spelling::kQuoted, "|2x|"},
      {"_1", Spelling::kQuoted, "|_1|"},
      {"->", Spelling::kQuoted, "|->|"},
      {"~", Spelling::kQuoted, "|~|"},
      {"a\"b", Spelling::kQuoted, "|a\\\"b|"},
      {std::string(41, 'f'), Spelling::kBare, std::string(40, 'f') + "..."},
      {std::string(41, '0'), Spelling::kQuoted, "|" + std::string(40, '0') + "...|"},
      {"a#b", Spelling::kQuoted, "|a#b|"},
      {"fun", Spelling::kQuoted, "|fun|"},
      {"set-option", Spelling::kQuoted, "|set-option|"},
      {"TRS", Spelling::kQuoted, "|TRS|"},
      {"CTRS", Spelling::kQuoted, "|CTRS|"},
      {"ETRS", Spelling::kQuoted, "|ETRS|"},
      {"CSTRS", Spelling::kQuoted, "|CSTRS|"},
      {"oriented", Spelling::kQuoted, "|oriented|"},
      {"entrypoint", Spelling::kQuoted, "|entrypoint|"},
      {":", Spelling::kRenamed, "\":\""},
      {"a:b", Spelling::kRenamed, "\"a:b\""},
      {"a|b", Spelling::kRenamed, "\"a|b\""},
      {"a;b", Spelling::kRenamed, "\"a;b\""},
      {"a\\b", Spelling::kRenamed, "\"a\\\\b\""},
      {"a\tb", Spelling::kRenamed, "\"a\\tb\""},
      {"a\rb", Spelling::kRenamed, "\"a\\rb\""},
      {"a b", Spelling::kRenamed, "\"a b\""},
      {"a\0b"s, Spelling::kRenamed, "\"a\\x00b\""},
      {"\x7f", Spelling::kRenamed, "\"\\x7f\""},
      {"\xc3\xa9", Spelling::kRenamed, "\"\\xc3\\xa9\""},
      {"", Spelling::kRenamed, "\"\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("name \"" + row.name + "\"");
    EXPECT_EQ(SpellingOf(row.name), row.spelling);
    EXPECT_EQ(NameInMessage(row.name), row.shown);
  }
}

// Names one after the other in one text, as a table takes them.
struct Text {
  explicit Text(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) whole += part;
    std::size_t at = 0;
    for (const std::string& part : parts) {
      names.push_back(std::string_view(whole).substr(at, part.size()));
      at += part.size();
    }
  }
  std::string whole;
  std::vector<std::string_view> names;
};

TEST(Trs2ari, GivesANameWithoutSpellingANewOneThatNoOtherNameIsWrittenAs) {
  struct Row {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> written;  // for each name in turn
  };
  const std::vector<Row> rows = {
      {"the constructor is cons", {"hd", ":", "x"}, {"hd", "cons", "x"}},
      {"cons taken, by a name before or after",
       {"cons", ":", "cons1"}, {"cons", "cons2", "cons1"}},
      {"runs of other bytes become one _ each",
       {"a:b", "a||;b", "x\xc3\xbcy"}, {"a_b", "a_b1", "x_y"}},
      {"an s in front where a letter is not",
       {"\xc3\xbcn\xc3\xab", "2:x", "_:"}, {"s_n_", "s2_x", "s__"}},
      {"the empty name", {"", "empty"}, {"empty1", "empty"}},
      {"quoted and bare names keep their spelling beside new ones",
       {"0", "a;", "a_", "fun"}, {"|0|", "a_1", "a_", "|fun|"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Text text(row.names);
    plain::NameTable table(text.whole);
    std::vector<uint32_t> renamed;
    for (const std::string_view name : text.names) {
      const uint32_t id = table.Intern(name);
      if (SpellingOf(name) == Spelling::kRenamed) renamed.push_back(id);
    }
    const AriNames names(table, std::vector<bool>(table.size(), true), renamed);
    std::vector<std::pair<std::string, std::string>> want, got;
    for (std::size_t i = 0; i < row.names.size(); ++i) {
      std::string written;
      names.Write(table.Find(text.names[i]).value(), written);
      EXPECT_EQ(written, row.written[i]) << row.names[i];
      if (SpellingOf(row.names[i]) == Spelling::kRenamed) want.emplace_back(row.names[i], written);
    }
    for (std::size_t k = 0; k < names.renamings(); ++k) {
      got.emplace_back(std::string(names.renaming(k).original), std::string(names.renaming(k).written));
    }
    EXPECT_EQ(got, want);
  }
}

// What the manual says a new name is made of, before a number: "cons" for
// ":", "empty" for the empty name, else the name's letters, digits and
// symbol characters with "_" for each run of other bytes, behind an "s"
// where that would not start with a letter.
std::string BaseByTheManual(const std::string& name) {
  if (name == ":") return "cons";
  if (name.empty()) return "empty";
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const std::string kept = "0123456789~!@$%^&*_-+=<>.?/";
  std::string base;
  bool in_run = false;
  for (const char c : name) {
    const bool own = letter(c) || kept.find(c) != std::string::npos;
    if (own) base += c;
    if (!own && !in_run) base += '_';
    in_run = !own;
  }
  return letter(base[0]) ? base : "s" + base;
}

// Systems of many names of a few bytes, so that new names share their
// bases and meet the names of the system and each other: each name without
// a spelling gets the first of base, base1, base2, ... that no used name
// and no new name before it is, as a search from the start finds it.
TEST(Trs2ari, GivesTheFirstFreeCandidateOfEachBase) {
  const std::string alphabet = std::string("ab_1:;") + "\x80";
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> parts;
    std::set<std::string> seen;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      std::string name;
      if (random() % 4 == 0) {
        // A name that a new name may want: a base and a number.
        name = std::string(random() % 2 == 0 ? "s_" : "a_") + std::to_string(random() % 4);
      } else {
        for (std::size_t length = random() % 4; length > 0; --length) name += alphabet[random() % alphabet.size()];
      }
      if (seen.insert(name).second) parts.push_back(name);
    }
    const Text text(parts);
    plain::NameTable table(text.whole);
    std::vector<bool> used;
    std::vector<uint32_t> renamed;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const uint32_t id = table.Intern(text.names[i]);
      used.push_back(random() % 5 != 0);
      if (!used.back()) continue;
      if (SpellingOf(parts[i]) == Spelling::kRenamed) {
        renamed.push_back(id);
      } else {
        taken.insert(parts[i]);
      }
    }
    // Handed over in an order of their own, as first occurrence gives it.
    std::shuffle(renamed.begin(), renamed.end(), random);
    const AriNames names(table, used, renamed);
    ASSERT_EQ(names.renamings(), renamed.size());
    for (std::size_t k = 0; k < renamed.size(); ++k) {
      const std::string base = BaseByTheManual(parts.at(renamed[k]));
      std::string fresh = base;
      for (int number = 1; taken.count(fresh) > 0; ++number) fresh = base + std::to_string(number);
      taken.insert(fresh);
      EXPECT_EQ(names.renaming(k).original, parts.at(renamed[k]));
      EXPECT_EQ(names.renaming(k).written, fresh) << "for \"" << parts.at(renamed[k]) << "\"";
    }
  }
}

// A new name need not differ from a name that the rules do not use, such as
// a variable listed but never used, since that one is not written.
TEST(Trs2ari, GivesANewNameThatOnlyAnUnusedNameHas) {
  const Text text({"cons", ":"});
  plain::NameTable table(text.whole);
  const uint32_t unused = table.Intern(text.names[0]);
  const uint32_t colon = table.Intern(text.names[1]);
  std::vector<bool> used(table.size(), true);
  used[unused] = false;
  const AriNames names(table, used, {colon});
  std::string written;
  names.Write(colon, written);
  EXPECT_EQ(written, "cons");
}

TEST(Trs2ari, RefusesToWriteANameWithoutSpellingThatWasNotRenamed) {
  const std::string text = "a:b";
  plain::NameTable table(text);
  const uint32_t id = table.Intern(text);
  const AriNames names(table, {true}, {});
  std::string written;
  EXPECT_THROW(names.Write(id, written), std::logic_error);
}

}  // namespace
}  // namespace trs2ari
