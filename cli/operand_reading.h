#pragma once

#include <paginox/document_details.h>
#include <paginox/inspection.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace paginox {

// Something the command line says about an operand on standard error without failing: a FILE
// that is not taken as a document, or a FOLDER that holds none.
struct OperandNote {
    std::string text;
};

// One place among the command line's operands: a document with its outcome, a note, or an
// operand or folder that could not be read (an InspectionFailure).
struct OperandResult {
    std::string path; // as given, or a folder operand joined with the names beneath it
    // The name --print shows: a FILE's name, or a document's path below its FOLDER operand, so
    // that same-named documents in different subfolders stay apart.
    std::string printedName;
    bool document = false; // a document that was read, not a note or an operand that failed
    std::variant<DocumentFacts, InspectionFailure, OperandNote> outcome;
    std::optional<DocumentDetails> details; // a document's, when they were asked for
};

// Reads the operands: a folder is walked (walkDocuments), a FILE is taken when
// isDocumentCandidate says so; an operand that does not exist is a failure.
// The documents are read on jobs threads at once (0: one per core), and each result is handed to
// report on the calling thread, in the order of the operands and of each walk, until report
// returns false. Before the first result, counted is told how many documents there are. With
// withDetails, each document's details are read too, on the same threads, with the previews'
// images where previews says so. report may move out of a result what it keeps.
void readOperands(const std::vector<std::string>& operands, int jobs, bool withDetails,
                  const std::function<void(std::size_t documents)>& counted,
                  const std::function<bool(OperandResult&)>& report,
                  PreviewImages previews = PreviewImages::LeftOut);

} // namespace paginox
