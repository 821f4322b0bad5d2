// The estimated dependency graph for full rewriting: an edge from s -> t to
// u -> v unless cap(t) and u do not unify, where cap replaces every subterm
// with a defined root, and every variable, by a fresh variable. Every chain
// of pairs follows edges of the graph, so an infinite one stays, from some
// point on, in one strongly connected component.
#pragma once

#include <vector>

#include "prover/budget.h"
#include "prover/input_system.h"

namespace prover {

// For each pair, the pairs it has an edge to, by number, in order. Once
// `deadline` has passed, every edge not yet looked at is taken to be there,
// which is still an estimate that holds every real edge.
std::vector<std::vector<uint32_t>> EstimatedGraph(Context& context, const std::vector<Rule>& pairs,
                                                  const std::vector<Rule>& rules,
                                                  const Deadline& deadline = {});

// The strongly connected components that have a cycle (more than one
// pair, or a pair with an edge to itself), each as sorted pair numbers,
// ordered by their smallest number.
std::vector<std::vector<uint32_t>> CyclicComponents(const std::vector<std::vector<uint32_t>>& edges);

}  // namespace prover
