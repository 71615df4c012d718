#pragma once

#include <paginox/inspection.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace paginox {

// A file named on the command line whose name is not a document's.
struct SkippedName {};

// One place among the command line's operands: a document with its outcome, a file skipped by
// its name, or a folder that could not be listed (an InspectionFailure).
struct OperandResult {
    std::string path; // as given, or a folder operand joined with the names beneath it
    std::variant<DocumentFacts, InspectionFailure, SkippedName> outcome;
};

// Reads the operands: a folder is walked (walkDocuments), any other operand is taken as given.
// The documents are read on jobs threads at once (0: one per core), and each result is handed to
// report on the calling thread, in the order of the operands and of each walk.
void readOperands(const std::vector<std::string>& operands, int jobs,
                  const std::function<void(const OperandResult&)>& report);

} // namespace paginox
