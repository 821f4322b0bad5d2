#include "findings/missing_cases.h"

#include <algorithm>

#include "terms/symbols.h"

namespace stream2trs {
namespace {

bool IsConstant(int64_t s) { return s == kZero || s == kOne; }

std::size_t Index(int64_t position) { return static_cast<std::size_t>(position - 1); }

// Whether the case `values`, which has a constant wherever any left-hand
// side has one, is matched by `lhs`.
bool Matches(const CaseArguments& lhs, const CaseArguments& values, int64_t arity) {
  for (int64_t p = 1; p <= arity; ++p) {
    const int64_t argument = lhs.at(Index(p));
    if (IsConstant(argument) && argument != values.at(Index(p))) return false;
  }
  return true;
}

class Cases {
 public:
  Cases(const std::vector<CaseArguments>& lhs, int64_t arity) : lhs_(lhs), arity_(arity) {
    for (int64_t p = 1; p <= arity_; ++p) {
      split_.at(Index(p)) = std::any_of(lhs_.begin(), lhs_.end(),
                                        [&](const CaseArguments& a) { return IsConstant(a.at(Index(p))); });
    }
  }

  std::vector<MissingCase> Missing() const {
    std::vector<MissingCase> missing;
    ForEachInstance(CaseArguments{}, 1, [&](const CaseArguments& values) {
      if (Covered(values)) return;
      CaseArguments general = values;
      for (int64_t p = 1; p <= arity_; ++p) {
        CaseArguments wider = general;
        wider.at(Index(p)) = kAnyValue;
        if (NoneCovered(wider)) general = wider;
      }
      const bool known = std::any_of(missing.begin(), missing.end(),
                                     [&](const MissingCase& m) { return m.values == general; });
      if (!known) missing.push_back(Shown(general));
    });
    return missing;
  }

 private:
  // Calls `visit` with every case that `pattern` stands for: from argument
  // `from` on, each any value of a split argument taken as 0, then as 1.
  template <typename Visit>
  void ForEachInstance(const CaseArguments& pattern, int64_t from, const Visit& visit) const {
    if (from > arity_) return visit(pattern);
    if (!split_.at(Index(from)) || IsConstant(pattern.at(Index(from)))) {
      return ForEachInstance(pattern, from + 1, visit);
    }
    for (int64_t value : {kZero, kOne}) {
      CaseArguments instance = pattern;
      instance.at(Index(from)) = value;
      ForEachInstance(instance, from + 1, visit);
    }
  }

  bool Covered(const CaseArguments& values) const {
    return std::any_of(lhs_.begin(), lhs_.end(),
                       [&](const CaseArguments& a) { return Matches(a, values, arity_); });
  }

  bool NoneCovered(const CaseArguments& pattern) const {
    bool none = true;
    ForEachInstance(pattern, 1, [&](const CaseArguments& values) { none = none && !Covered(values); });
    return none;
  }

  // The last arguments first: the definition check splits on the first, so
  // an equation is read as the case of its first argument.
  MissingCase Shown(const CaseArguments& values) const {
    for (int64_t p = arity_; p >= 1; --p) {
      for (std::size_t e = 0; e < lhs_.size(); ++e) {
        const CaseArguments& a = lhs_.at(e);
        if (!IsConstant(a.at(Index(p))) || a.at(Index(p)) == values.at(Index(p))) continue;
        bool others_agree = true;
        for (int64_t q = 1; q <= arity_; ++q) {
          const int64_t mine = a.at(Index(q)), wanted = values.at(Index(q));
          if (q != p && IsConstant(mine) && wanted != kAnyValue && wanted != mine) others_agree = false;
        }
        if (others_agree) return MissingCase{values, e, p};
      }
    }
    return MissingCase{values, 0, 0};
  }

  const std::vector<CaseArguments>& lhs_;
  const int64_t arity_;
  // Entry p - 1: whether some left-hand side has a constant as argument p.
  std::array<bool, kMaxCaseArity> split_{};
};

}  // namespace

std::vector<MissingCase> MissingCases(const std::vector<CaseArguments>& lhs, int64_t arity) {
  if (lhs.empty()) return {};
  return Cases(lhs, arity).Missing();
}

}  // namespace stream2trs
