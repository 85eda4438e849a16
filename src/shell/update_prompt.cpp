/*
 * Follows the update checker's signals and shows one dialog per stage. A start signal opens a busy
 * dialog through working(); the matching end signal closes it and shows the result. When a newer
 * version is available, the result box offers to install it, and that leads to the second pair of
 * signals. No dialog blocks: answers arrive through the event loop.
 */
#include "update_prompt.h"

#include "ui/translations.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

QMessageBox* message(QMessageBox::Icon icon, const QString& text)
{
    auto* box = new QMessageBox(icon, QStringLiteral("NORV Vault"), text);
    // The box deletes itself when closed, so callers only show it and keep no pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

UpdatePrompt::UpdatePrompt(PackageKitUpdates& updates, QObject* parent)
    : QObject(parent)
    , updates_(updates)
{
    // Comes before any signal can ask for a translated text.
    Translations::installOnce();
    connect(&updates_, &PackageKitUpdates::checkStarted, this, [this] { working("updates.checking"); });
    connect(&updates_, &PackageKitUpdates::checkEnded, this, &UpdatePrompt::checkEnded);
    connect(&updates_, &PackageKitUpdates::installStarted, this, [this] { working("updates.installing"); });
    connect(&updates_, &PackageKitUpdates::installEnded, this, &UpdatePrompt::installEnded);
}

UpdatePrompt::~UpdatePrompt()
{
    // The progress dialog has no parent to delete it, so it is closed here.
    doneWorking();
}

void UpdatePrompt::working(const char* key)
{
    // Closes a dialog still open from an earlier stage before progress_ is overwritten.
    doneWorking();
    // No range: a bar that shows activity, not progress. No cancel button: PackageKit finishes on its own.
    progress_ = new QProgressDialog(qtTrId(key), QString(), 0, 0);
    progress_->setWindowTitle(QStringLiteral("NORV Vault"));
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    // Shows the dialog without Qt's usual delay of four seconds.
    progress_->setMinimumDuration(0);
    progress_->show();
}

void UpdatePrompt::doneWorking()
{
    if (progress_) {
        // Closing also deletes the dialog, after which the QPointer reads as null; a second call
        // is harmless.
        progress_->close();
    }
}

void UpdatePrompt::checkEnded(PackageKitUpdates::Outcome outcome)
{
    doneWorking();
    switch (outcome) {
    case PackageKitUpdates::Outcome::upToDate:
        message(QMessageBox::Information, qtTrId("updates.upToDate").arg(updates_.installedVersion()))
            ->show();
        return;
    case PackageKitUpdates::Outcome::failed:
        message(QMessageBox::Warning, qtTrId("updates.failed"))->show();
        return;
    case PackageKitUpdates::Outcome::available:
        break;
    }
    // The text's lowest-numbered placeholder gets the available version, the next one the
    // installed version.
    QMessageBox* box =
        message(QMessageBox::Question,
                qtTrId("updates.available").arg(updates_.availableVersion(), updates_.installedVersion()));
    box->addButton(qtTrId("cancel"), QMessageBox::RejectRole);
    QAbstractButton* install = box->addButton(qtTrId("updates.install"), QMessageBox::AcceptRole);
    connect(box, &QMessageBox::buttonClicked, &updates_, [this, install](QAbstractButton* button) {
        // Any other button just closes the box.
        if (button == install) {
            updates_.install();
        }
    });
    // show() returns at once; the choice comes later through buttonClicked.
    box->show();
}

void UpdatePrompt::installEnded(bool installed)
{
    doneWorking();
    if (installed) {
        message(QMessageBox::Information, qtTrId("updates.done"))->show();
    } else {
        message(QMessageBox::Warning, qtTrId("updates.notInstalled"))->show();
    }
}
