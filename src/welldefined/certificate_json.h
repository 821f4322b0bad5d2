// The certificate of a productivity answer as JSON, which a checker that
// shares nothing with the analysis reads back: the evaluation the answer
// read, as the nodes it began with and each rewrite, and then the evidence
// of an element never computed, the tables that bound production from
// above, or the lower bounds with their groups, ranks and starts.
#pragma once

#include <string>

#include "productivity/analysis.h"

namespace stream2trs {

// One JSON object; null for an answer that rests on nothing.
std::string CertificateJson(const StreamProgram& program, const ProductivityAnswer& answer);

}  // namespace stream2trs
