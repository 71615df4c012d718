#pragma once

#include <paginox/document_details.h>
#include <paginox/inspection.h>
#include <paginox/print_profile.h>

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <string>

namespace paginox {

// The edition's platform as --json writes it ("windows"), or null when the edition is not known.
QJsonValue platformOrNull(Edition edition);

// A document's line of --json, without its line feed: one compact object holding the result
// window's texts and the facts, with null for the facts a file that is no document lacks, and
// the document's details under "details" (with the profile's verdict) when there are any.
QByteArray jsonLine(const QString& path, const QString& name, const DocumentFacts& facts,
                    const DocumentDetails* details = nullptr, const PrintProfile& profile = {});

} // namespace paginox
