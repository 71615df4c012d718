#pragma once

#include "object_document.h"

#include <QSize>

#include <string>
#include <vector>

namespace paginox::testing {

// A packet with two fonts (DejaVu Sans, which the tests' machines have, and one no machine
// has), two links (file:///C:/Users/a/Pictures/photo%20one.psd, which a test may place in
// Links/ beside the document, and file:///Volumes/Work/gone.tif), two events and page previews
// of the given sizes, JPEGs of one colour.
std::string detailedPacket(const std::vector<QSize>& previews);

// An InDesign 2024 document, Windows build 19.0.1.205, with one object, then an object holding
// packet when it is not empty; not yet padded.
ObjectDocument document2024(const std::string& packet);

} // namespace paginox::testing
