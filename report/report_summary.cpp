/*
 * Builds the lines of the report's cover from the files of a job. jobSummary first counts the
 * readable files by kind, then goes through all files once to find the newest release needed and
 * to add up what is missing, wrong or unreadable. Releases are known only by name there, so
 * ReleaseOrder turns each name into numbers that can be compared. Lines for preflight findings,
 * cut-short files and unreadable files appear only when there are some.
 */
#include "report_summary.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <paginox/kind_texts.h>
#include <paginox/opens_in.h>

#include <array>
#include <map>
#include <set>
#include <tuple>

namespace paginox {

namespace {

class ReportWords {
    Q_DECLARE_TR_FUNCTIONS(paginox::ReportWords)
};

// The order in which the cover names the kinds. A kind left out here would still count in the
// total but not be named.
constexpr std::array kindsInOrder{FileKind::Document, FileKind::Template, FileKind::Idml,
                                  FileKind::Snippet,  FileKind::InCopy,   FileKind::Inx,
                                  FileKind::Book,     FileKind::Library};

// A release's place among the releases, found from the name opensIn gives it: an interchange
// file opens in the release its instruction names, not in the one that wrote it.
class ReleaseOrder {
public:
    // The search behind a name runs once; after that its numbers come from known_. Tuples compare
    // the major number first, so 19.5 comes before 20.0.
    std::tuple<int, int> of(const std::string& name) {
        auto found = known_.find(name);
        if (found == known_.end())
            found = known_.emplace(name, numbersNamed(name)).first;
        return found->second;
    }

private:
    // Tries up to 990 releases, 1.0 to 99.9, until opensIn gives one the same name. A name that
    // none of them has becomes 0.0 and sorts before all others.
    static std::tuple<int, int> numbersNamed(const std::string& name) {
        constexpr int lastMajor = 99;
        for (int major = 1; major <= lastMajor; ++major)
            for (int minor = 0; minor <= 9; ++minor) {
                DocumentFacts release;
                release.isDocument = true;
                release.major = major;
                release.minor = minor;
                if (opensIn(release) == name)
                    return {major, minor};
            }
        return {0, 0};
    }

    std::map<std::string, std::tuple<int, int>> known_;
};

} // namespace

std::vector<SummaryLine> jobSummary(const std::vector<ReportFile>& files) {
    QStringList kinds;
    for (FileKind kind : kindsInOrder) {
        int count = 0;
        // An unreadable file has no facts to go by, so it is left out here: of 12 files with one
        // unreadable, the total says 12 and the kinds add up to 11 at most.
        for (const ReportFile& file : files)
            count += file.failure.isEmpty() && file.facts.kind == kind;
        if (count > 0)
            kinds += kindCountText(kind, count, QLocale().toString(count));
    }
    std::vector<SummaryLine> lines;
    const QString fileCount = ReportWords::tr("%n ファイル", nullptr, int(files.size()));
    lines.push_back({kinds.isEmpty() ? fileCount
                                     : ReportWords::tr("%1：%2").arg(
                                           fileCount, kinds.join(ReportWords::tr("、"))),
                     false});

    ReleaseOrder order;
    const ReportFile* newest = nullptr;
    // A family missing in several files is one family to find.
    std::vector<FontFamily> familiesMissing;
    std::set<std::string> familiesCounted;
    int linksMissing = 0;
    int unreadable = 0;
    int errors = 0;
    int warnings = 0;
    int cutShort = 0;
    for (const ReportFile& file : files) {
        if (!file.failure.isEmpty()) {
            ++unreadable;
            continue;
        }
        // Only a strictly later release replaces newest, so the first file wins a tie. newest is
        // set only to files that have opensIn, which makes the dereference valid.
        if (file.opensIn && (!newest || order.of(*newest->opensIn) < order.of(*file.opensIn)))
            newest = &file;
        for (const FontFamily& family : file.texts.familiesMissing)
            if (familiesCounted.insert(family.name).second)
                familiesMissing.push_back(family);
        // Links are added up file by file, unlike families, which count once per name.
        linksMissing += file.texts.linksMissing;
        cutShort += !file.texts.incomplete.isEmpty();
        errors += file.preflight.errors;
        warnings += file.preflight.warnings;
    }
    if (newest)
        lines.push_back({ReportWords::tr("%1で開けます").arg(opensInText(newest->opensIn)), false});
    // Present even when nothing is missing; only its warning mark depends on the counts.
    lines.push_back({missingSummary(familiesMissing, linksMissing),
                     !familiesMissing.empty() || linksMissing > 0});
    if (errors > 0 || warnings > 0)
        lines.push_back({preflightLine(preflightCountText(errors, warnings)), true});
    if (cutShort > 0)
        lines.push_back({ReportWords::tr("途中で切れたファイル %n 件", nullptr, cutShort), true});
    if (unreadable > 0)
        lines.push_back({ReportWords::tr("読み込めないファイル %n 件", nullptr, unreadable), true});
    return lines;
}

} // namespace paginox
