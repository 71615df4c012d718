/*
 * Sends the same three form fields to two endpoints. The launch report ignores the reply, while
 * the update check turns it into text for showUpdateOutcome. Both take the version from the build
 * settings.
 */
#include "Class1.h"

#include <paginox/checkservice.h>
#include <paginox/updateoutcome.h>
#include <paginox/versiontext.h>

#include <build_settings.h>

namespace paginox {

namespace {

QString programVersionText() {
    return versionText(settings::versionMajor, settings::versionMinor, settings::versionBug);
}

FormFields serviceFields(const QString& app_id, const QString& ver, const QString& regi) {
    return {{QStringLiteral("app_id"), app_id},
            {QStringLiteral("ver"), ver},
            {QStringLiteral("regi"), regi}};
}

} // namespace

void Class1::Event_Open() {
    kcheck(QStringLiteral("3"), programVersionText(), QStringLiteral("Paginux"));
}

// The reply comes back as the return value, so the outcome is shown only once the post has
// returned.
bool Class1::_upchk_Action() {
    showUpdateOutcome(
        UpdateCheck(QStringLiteral("3"), programVersionText(), QStringLiteral("Paginox")));
    return false;
}

QString Class1::UpdateCheck(const QString& app_id, const QString& ver, const QString& regi) {
    // Latin-1 carries each byte of the reply as one character: nothing is decoded or lost.
    return QString::fromLatin1(
        postToService(updateEndpoint(), serviceFields(app_id, ver, regi), updateCheckLimits));
}

// The reply is dropped, so a failed report shows the user nothing from here.
void Class1::kcheck(const QString& app_id, const QString& ver, const QString& regi) {
    postToService(launchReportEndpoint(), serviceFields(app_id, ver, regi), launchReportLimits);
}

} // namespace paginox
