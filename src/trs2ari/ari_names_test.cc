#include "trs2ari/ari_names.h"

#include <gtest/gtest.h>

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
    plain::NameTable table;
    std::vector<uint32_t> renamed;
    for (const std::string& name : row.names) {
      const uint32_t id = table.Intern(name);
      if (SpellingOf(name) == Spelling::kRenamed) renamed.push_back(id);
    }
    const AriNames names(table, std::vector<bool>(table.size(), true), renamed);
    std::vector<std::pair<std::string, std::string>> want, got;
    for (std::size_t i = 0; i < row.names.size(); ++i) {
      std::string written;
      names.Write(table.Find(row.names[i]).value(), written);
      EXPECT_EQ(written, row.written[i]) << row.names[i];
      if (SpellingOf(row.names[i]) == Spelling::kRenamed) want.emplace_back(row.names[i], written);
    }
    for (const Renaming& renaming : names.renamings()) {
      got.emplace_back(std::string(renaming.original), renaming.written);
    }
    EXPECT_EQ(got, want);
  }
}

// A new name need not differ from a name that the rules do not use, such as
// a variable listed but never used, since that one is not written.
TEST(Trs2ari, GivesANewNameThatOnlyAnUnusedNameHas) {
  plain::NameTable table;
  const uint32_t unused = table.Intern("cons");
  const uint32_t colon = table.Intern(":");
  std::vector<bool> used(table.size(), true);
  used[unused] = false;
  const AriNames names(table, used, {colon});
  std::string written;
  names.Write(colon, written);
  EXPECT_EQ(written, "cons");
}

TEST(Trs2ari, RefusesToWriteANameWithoutSpellingThatWasNotRenamed) {
  plain::NameTable table;
  const uint32_t id = table.Intern("a:b");
  const AriNames names(table, {true}, {});
  std::string written;
  EXPECT_THROW(names.Write(id, written), std::logic_error);
}

}  // namespace
}  // namespace trs2ari
