#include "Class1.h"

#include "Menu.h"

#include <paginox/PictureCache.h>
#include <paginox/Window1.h>
#include <paginox/file_reading.h>
#include <paginox/inspection.h>
#include <paginox/kind_texts.h>
#include <paginox/result_labels.h>
#include <paginox/result_texts.h>

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace paginox {

void Class1::VersionCheck(const QString& item) {
    const QFileInfo document(item);
    const QString fileName = document.fileName();
    if (!isDocumentCandidate(document.filesystemFilePath()))
        return;

    const QPointer<Window1> window = new Window1(Menu(), placement_);
    window->setWindowTitle(fileName);
    window->Label1()->setText(fileName);
    window->showReading();

    const InspectionOutcome outcome = inspectFile(document.filesystemFilePath(), [&] {
        QCoreApplication::processEvents();
        // Closing the window ends the reading here. So does Quit, which closes every window
        // before it ends the program.
        return window && window->isVisible();
    });
    if (std::holds_alternative<InspectionCancelled>(outcome))
        return;
    if (const auto* failure = std::get_if<InspectionFailure>(&outcome)) {
        QMessageBox box(
            QMessageBox::Critical, QString(),
            QCoreApplication::translate("paginox::Class1", "エラーが起こりましたので\n終了します"),
            QMessageBox::Ok);
        // Which document, and why, below the message.
        box.setInformativeText(fileName + QStringLiteral(": ") + displayedReason(failure->reason));
        box.exec();
        // The program ends on a failure, and says so in its exit status.
        QCoreApplication::exit(1);
        return;
    }
    const auto& facts = std::get<DocumentFacts>(outcome);
    offerDetails(window, document.filesystemFilePath(), facts);
    const ResultLabels labels = labelsFor(facts);
    showPicture(window->Canvas1(), QString::fromStdString(labels.picture));
    window->StaticText2()->setText(displayedResultText(labels.release));
    window->StaticText3()->setText(displayedResultText(labels.edition));
    window->StaticText5()->setText(buildWithKindText(facts, labels));
    if (facts.notWhatItsNameSays)
        window->showReason(displayedNotAsNamedReason(*facts.notWhatItsNameSays));
}

} // namespace paginox
